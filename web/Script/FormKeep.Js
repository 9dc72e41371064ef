// Keeps what was typed into a script-driven form across a refusal. The server answers a refused post
// with an alert and a step back in the history; the browser then loads the form anew and restores
// the fields of its markup, but not the rows and options that scripts built. So, when the page is
// left, the value of every field with an id is kept in the tab's sessionStorage under the page's
// address, with what the page's script says about its own state (the rows it built); when the page
// comes back through the history, the script rebuilds that state and the values are put back, so the
// form shows, and posts, what was typed. A page opened anew starts empty.
//
// A save that went through must not come back: its answer leaves a mark in the tab's sessionStorage
// ("FormKeep:Saved", written by the server's answer before its alert). Values kept before the latest
// mark are dropped, and the form shows fresh: what the page wrote (a trade form's new document number
// included), the browser restoring none of the saved values by itself. ASCII source.

var FormKeep_SavedKey = "FormKeep:Saved";

function FormKeep_Key() {
  return "FormKeep:" + window.location.pathname.toLowerCase() + window.location.search;
}

// The mark of the latest save that went through in this tab; "" when there was none.
function FormKeep_SavedMark() {
  try {
    return sessionStorage.getItem(FormKeep_SavedKey) || "";
  } catch (e) {
    return "";
  }
}

// True when this page was reached by going back or forward in the history.
function FormKeep_CameBack() {
  var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
  return entries.length > 0 && entries[0].type == "back_forward";
}

// What was kept when the page was left, if it came back through the history and no save went
// through since; else null.
function FormKeep_KeptSinceLastSave() {
  if (!FormKeep_CameBack()) return null;
  try {
    var kept = JSON.parse(sessionStorage.getItem(FormKeep_Key()) || "null");
    return kept && kept.fields && kept.saved == FormKeep_SavedMark() ? kept : null;
  } catch (e) {
    return null;
  }
}

// Every form of the page back to what the page wrote, and kept from the browser's own restoring,
// which comes once the page has loaded, until then.
function FormKeep_ShowFresh() {
  var forms = [];
  for (var i = 0; i < document.forms.length; i++) {
    if (document.forms[i].hasAttribute("autocomplete")) continue;
    document.forms[i].setAttribute("autocomplete", "off");
    forms.push(document.forms[i]);
  }
  for (i = 0; i < document.forms.length; i++) document.forms[i].reset();
  window.addEventListener("load", function () {
    setTimeout(function () {
      for (var j = 0; j < forms.length; j++) forms[j].removeAttribute("autocomplete");
    }, 0);
  });
}

var FormKeep_Kept = FormKeep_KeptSinceLastSave();
// Came back after a save (or with nothing kept): the form shows fresh, from the markup's parse on,
// before the page's load handler fills it.
if (FormKeep_CameBack() && !FormKeep_Kept) {
  if (document.readyState == "loading") {
    document.addEventListener("DOMContentLoaded", FormKeep_ShowFresh);
  } else {
    FormKeep_ShowFresh();
  }
}

// Every field with an id but buttons and passwords, as [id, value, checked].
function FormKeep_Fields() {
  var fields = [];
  var elements = document.querySelectorAll("input[id], select[id], textarea[id]");
  for (var i = 0; i < elements.length; i++) {
    var type = elements[i].type;
    if (type == "button" || type == "submit" || type == "reset" || type == "password" || type == "file") continue;
    fields.push([elements[i].id, elements[i].value, elements[i].checked]);
  }
  return fields;
}

// Puts the kept value back into the field with the id, if the page has it; a select keeps its choice
// only when it offers that value.
function FormKeep_Put(fields, id) {
  for (var i = 0; i < fields.length; i++) {
    if (fields[i][0] != id) continue;
    var element = document.getElementById(id);
    if (!element) return;
    if (element.type == "checkbox" || element.type == "radio") {
      element.checked = fields[i][2];
    } else {
      element.value = fields[i][1];
      if (element.tagName == "SELECT" && element.selectedIndex < 0) element.selectedIndex = 0;
    }
    return;
  }
}

// Called from the page's load handler. `describe()` returns what the page's script needs to rebuild
// its own state; `rebuild(state, put)` rebuilds it when the page came back, calling put(id) to set a
// kept field before a step that depends on it (a select whose choice fills the next one). Then every
// other kept field is set. Returns true when the page came back with kept values.
function FormKeep(describe, rebuild) {
  var savedWhenShown = FormKeep_SavedMark();
  window.addEventListener("pagehide", function () {
    try {
      sessionStorage.setItem(FormKeep_Key(),
        JSON.stringify({ state: describe(), fields: FormKeep_Fields(), saved: savedWhenShown }));
    } catch (e) {
      // No storage (a private window that refuses it): the form simply starts empty next time.
    }
  });
  // Shown again from the browser's page cache after a save went through: loaded anew instead.
  window.addEventListener("pageshow", function (event) {
    if (event.persisted && FormKeep_SavedMark() != savedWhenShown) window.location.reload();
  });
  var kept = FormKeep_Kept;
  if (!kept) return false;
  var done = {};
  rebuild(kept.state, function (id) {
    FormKeep_Put(kept.fields, id);
    done[id] = true;
  });
  for (var i = 0; i < kept.fields.length; i++) {
    if (!done[kept.fields[i][0]]) FormKeep_Put(kept.fields, kept.fields[i][0]);
  }
  return true;
}
