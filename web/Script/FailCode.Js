// The maintain-code chooser of the fail code pages. ASCII source: Chinese texts are \uXXXX escapes.
//
// What the pages hand this script: the maintain codes as L_MC, Arr_MCId, Arr_MCName and Arr_MCCoding
// (absent on a change page when no maintain code exists), and the hidden panel MC_List holding the
// form AddMC with the select Maintain (the codes not chosen) and the select SelectCode (the chosen
// ones). The add and change pages keep the fail code's list in the read-only field SelectMC of their
// form AddFailCode; the list page keeps it in each row's ModifiFC call and saves it through the
// hidden field SelectMC of AddMC into the hidden frame SaveMCList.
//
// A maintain-code list is the chosen maintain code ids in their order, joined by "|". Going back to
// the add or change form after a refusal shows the list that was chosen (FormKeep.Js keeps SelectMC).

var MC_Separator = "|";
var MC_NoChoiceText = "\u8bf7\u9009\u62e9\u7ef4\u4fee\u5217\u8868";  // the server's own refusal
var MC_FailCodeId = "";  // the fail code whose list the list page's chooser edits

(function () {
  var keep = document.createElement("script");
  keep.src = "/Script/FormKeep.Js";
  document.getElementsByTagName("head")[0].appendChild(keep);
})();

window.addEventListener("load", function () {
  if (!MC_FormField()) return;
  FormKeep(function () {
    return null;
  }, function () {});
});

function MC_Count() {
  return typeof L_MC == "undefined" ? 0 : L_MC;
}

function MC_ChooserForm() {
  return document.forms["AddMC"];
}

// The add or change form's field that holds the list; null on the list page.
function MC_FormField() {
  var form = document.forms["AddFailCode"];
  return form ? form.elements["SelectMC"] : null;
}

function MC_Contains(ids, id) {
  for (var i = 0; i < ids.length; i++) {
    if (ids[i] == id) return true;
  }
  return false;
}

function MC_Option(i) {
  return new Option(Arr_MCCoding[i] + " " + Arr_MCName[i], Arr_MCId[i]);
}

// Fills SelectCode with the maintain codes of the list, in its order, and Maintain with the others.
// Ids that name no maintain code (deleted since) are left out.
function MC_Fill(list) {
  var form = MC_ChooserForm();
  var all = form.elements["Maintain"];
  var chosen = form.elements["SelectCode"];
  var ids = list ? String(list).split(MC_Separator) : [];
  var taken = [];
  var i, j;
  all.options.length = 0;
  chosen.options.length = 0;
  for (j = 0; j < ids.length; j++) {
    for (i = 0; i < MC_Count(); i++) {
      if (Arr_MCId[i] == ids[j] && !MC_Contains(taken, ids[j])) {
        chosen.options.add(MC_Option(i));
        taken.push(ids[j]);
      }
    }
  }
  for (i = 0; i < MC_Count(); i++) {
    if (!MC_Contains(taken, Arr_MCId[i])) all.options.add(MC_Option(i));
  }
}

// The chosen ids joined by the separator; "" when none is chosen.
function MC_Packed() {
  var chosen = MC_ChooserForm().elements["SelectCode"];
  var ids = [];
  for (var i = 0; i < chosen.options.length; i++) ids.push(chosen.options[i].value);
  return ids.join(MC_Separator);
}

// The name in the chooser's title: the span is "Mc_Name" on the add and change pages, "MC_Name" on
// the list page.
function MC_Title(text) {
  var span = document.getElementById("Mc_Name") || document.getElementById("MC_Name");
  if (span) span.textContent = text ? "[" + text + "]" : "";
}

function MC_Show(visible) {
  var panel = document.getElementById("MC_List");
  panel.style.display = visible ? "" : "none";
  if (visible && panel.scrollIntoView) panel.scrollIntoView();
}

// Moves the selected options of one select to the end of the other.
function MC_Move(fromName, toName) {
  var form = MC_ChooserForm();
  var from = form.elements[fromName];
  var to = form.elements[toName];
  for (var i = 0; i < from.options.length; ) {
    if (from.options[i].selected) {
      var option = from.options[i];
      from.remove(i);
      option.selected = false;
      to.options.add(option);
    } else {
      i++;
    }
  }
}

// Add and change pages: opens the chooser on the list the form holds. The pages pass the name of the
// fail code's name and a mode; the form's own fields give both, so the arguments are not needed.
function ShowMC_List() {
  var form = document.forms["AddFailCode"];
  MC_Title(form && form.elements["Name"] ? form.elements["Name"].value : "");
  var field = MC_FormField();
  MC_Fill(field ? field.value : "");
  MC_Show(true);
}

// List page: opens the chooser on one fail code's list.
function ModifiFC(coding, list, id) {
  MC_FailCodeId = id;
  MC_Title(coding);
  MC_Fill(list);
  MC_Show(true);
}

function Adds() {
  MC_Move("Maintain", "SelectCode");
}

function Dels() {
  MC_Move("SelectCode", "Maintain");
}

// The chosen list; "" after the refusal's alert when nothing is chosen.
function MC_ChosenList() {
  var list = MC_Packed();
  if (list == "") alert(MC_NoChoiceText);
  return list;
}

// Add and change pages: writes the chosen list into the form's field and closes the chooser.
function checkform() {
  var list = MC_ChosenList();
  if (list == "") return false;
  MC_FormField().value = list;
  MC_Show(false);
  return true;
}

// List page: saves the chosen list of the fail code into the hidden frame, whose answer alerts the
// outcome, and closes the chooser. The list shows the new list once it is reloaded.
function SubmitForm() {
  var list = MC_ChosenList();
  if (list == "") return false;
  var form = MC_ChooserForm();
  form.elements["SelectMC"].value = list;
  form.action = "FailCode.asp?Action=SaveMCList&Id=" + encodeURIComponent(MC_FailCodeId);
  form.target = "SaveMCList";
  form.submit();
  MC_Show(false);
  return true;
}
