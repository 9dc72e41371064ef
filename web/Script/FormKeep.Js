// Keeps what was typed into a script-driven form across a refusal. The server answers a refused post
// with an alert and a step back in the history; the browser then loads the form anew and restores
// the fields of its markup, but not the rows and options that scripts built. So, when the page is
// left, the value of every field with an id is kept in the tab's sessionStorage under the page's
// address, with what the page's script says about its own state (the rows it built); when the page
// comes back through the history, the script rebuilds that state and the values are put back, so the
// form shows, and posts, what was typed. A page opened anew starts empty. ASCII source.

function FormKeep_Key() {
  return "FormKeep:" + window.location.pathname.toLowerCase() + window.location.search;
}

// True when this page was reached by going back or forward in the history.
function FormKeep_CameBack() {
  var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
  return entries.length > 0 && entries[0].type == "back_forward";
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
  window.addEventListener("pagehide", function () {
    try {
      sessionStorage.setItem(FormKeep_Key(), JSON.stringify({ state: describe(), fields: FormKeep_Fields() }));
    } catch (e) {
      // No storage (a private window that refuses it): the form simply starts empty next time.
    }
  });
  var kept = null;
  try {
    kept = FormKeep_CameBack() ? JSON.parse(sessionStorage.getItem(FormKeep_Key()) || "null") : null;
  } catch (e) {
    kept = null;
  }
  if (!kept || !kept.fields) return false;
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
