// The product sort add page's script, also run on the change page (ProductSort_Modifi.Js loads it).
// It fills the parent list for the chosen type, turns the brand configuration fields on for a brand
// and off otherwise, and runs the three panels in which the user composes a brand's product custom
// items, job order custom items and offered fail codes. Each finished list goes into its read-only
// field as entries joined by "|". When the user goes back to the form after a refusal, it is set up
// again as it was posted. ASCII source: Chinese texts are written as \uXXXX escapes.
//
// What the page hands over (either pair may be missing): L_FC and Arr_FC, the fail codes as
// "Id##Name##Coding##Maintain_Id"; L_Sort and Arr_Sort, the sorts that can be parents as
// "Id##SortId##Name##Type##Remark".

var Text_NotInUse = "\u6b64\u9879\u76ee\u5f53\u524d\u65e0\u6548!";
var Text_NoItems = "\u65e0\u4fe1\u606f";
var Text_Remove = "\u5220\u9664";
var Text_EmptyItem = "\u8bf7\u586b\u5199\u9879\u76ee\u540d\u79f0!";
var Text_BadItem = "\u9879\u76ee\u540d\u79f0\u4e0d\u80fd\u542b\u6709|#$'\"-!=;:()@%*+/\\\u7b49\u5b57\u7b26!";
var Text_DuplicateItem = "\u8be5\u9879\u76ee\u5df2\u7ecf\u5b58\u5728!";

// The fields of a brand's configuration and the buttons that open their panels.
var ConfigFields = ["ProductInfo", "OrderInfo", "FailCode", "MaintainTerm"];
var ConfigButtons = ["Info", "Order", "Fail"];
// The sort the change page shows: never offered as its own parent.
var SortSelf = "";

// The two panels of item names, with the item names of the one open.
var ItemPanels = {
  Product: { div: "Div_Product", form: "Form_Product", span: "Span_Product", input: "AddProductInfo",
             counter: "ProNum", field: "ProductInfo", items: [] },
  Order: { div: "Div_Order", form: "Form_Order", span: "Span_Order", input: "AddOrderInfo",
           counter: "OrdNum", field: "OrderInfo", items: [] }
};
var PanelDivs = ["Div_Product", "Div_Order", "Div_MC"];

function PackedList(field) {
  var packed = $(field).value;
  return packed == "" || packed == Text_NotInUse ? [] : packed.split("|");
}

// The parent list of a sort of the type: nothing for a category, the categories for a brand, the
// brands for a series.
function FillParents(type, chosen) {
  var select = $("SortID");
  var parentType = type == SortType_Brand ? SortType_Category : type == SortType_Series ? SortType_Brand : "";
  select.options.length = 1;
  var sorts = Records(window.Arr_Sort);
  for (var i = 0; i < sorts.length; i++) {
    if (sorts[i][3] == parentType && sorts[i][0] != SortSelf) select.options.add(new Option(sorts[i][2], sorts[i][0]));
  }
  select.value = chosen;
  if (select.selectedIndex < 0) select.selectedIndex = 0;
  select.disabled = parentType == "";
}

// Sets the form up for the type. Disabled fields are not posted, so the fields of a brand's
// configuration are only posted for a brand.
function ApplyType(type, parent) {
  FillParents(type, parent);
  var brand = type == SortType_Brand;
  for (var i = 0; i < ConfigFields.length; i++) {
    var field = $(ConfigFields[i]);
    field.disabled = !brand;
    if (!brand) field.value = Text_NotInUse;
    else if (field.value == Text_NotInUse) field.value = "";
  }
  for (var j = 0; j < ConfigButtons.length; j++) $(ConfigButtons[j]).disabled = !brand;
  $("Remark").disabled = type == "0";
  HidePanels();
}

function ShowConfig() {
  ApplyType($("SortType").value, "0");
}

// Going back after a refusal, the browser shows the type and the texts as they were posted, but not
// the parent (its options are the script's) nor which fields the type turned on. So the form's state
// is kept in its history entry when it is posted, and the form is set up again from it: it then
// shows, and posts, the fields of the type it shows, with the parent and configuration as left.
var KeptFields = ["Name", "Remark"].concat(ConfigFields);

function KeepFormState() {
  var state = { type: $("SortType").value, parent: $("SortID").value, fields: {} };
  for (var i = 0; i < KeptFields.length; i++) state.fields[KeptFields[i]] = $(KeptFields[i]).value;
  history.replaceState({ sortForm: state }, "");
}

// The state kept when this form was last posted from this history entry, or null.
function KeptFormState() {
  return history.state && history.state.sortForm ? history.state.sortForm : null;
}

function RestoreFormState(kept) {
  $("SortType").value = kept.type;
  ApplyType(kept.type, kept.parent);
  for (var i = 0; i < KeptFields.length; i++) {
    var field = $(KeptFields[i]);
    if (!field.disabled) field.value = kept.fields[KeptFields[i]];
  }
}

// Sets the form up for what it shows: the kept state, else the type the browser brought back.
function RebuildForm(form) {
  form.addEventListener("submit", KeepFormState);
  var kept = KeptFormState();
  if (kept) RestoreFormState(kept);
  else ApplyType($("SortType").value, "0");
}

// The add form is set up on load; the change page does it in LoadInfo.
window.addEventListener("load", function () {
  if (document.forms["AddSort"]) RebuildForm(document.forms["AddSort"]);
});

function HidePanels() {
  for (var i = 0; i < PanelDivs.length; i++) $(PanelDivs[i]).style.display = "none";
}

function ShowPanel(div) {
  HidePanels();
  $(div).style.display = "block";
}

// The panel's items, each with a button that takes it out of the list.
function ShowItems(panel) {
  var span = $(panel.span);
  while (span.firstChild) span.removeChild(span.firstChild);
  if (panel.items.length == 0) span.appendChild(document.createTextNode(Text_NoItems));
  for (var i = 0; i < panel.items.length; i++) {
    var line = document.createElement("div");
    line.appendChild(document.createTextNode((i + 1) + ". " + panel.items[i] + " "));
    var remove = document.createElement("input");
    remove.type = "button";
    remove.value = Text_Remove;
    remove.onclick = RemoveItem(panel, i);
    line.appendChild(remove);
    span.appendChild(line);
  }
  document.forms[panel.form].elements[panel.counter].value = panel.items.length;
}

function RemoveItem(panel, index) {
  return function () {
    panel.items.splice(index, 1);
    ShowItems(panel);
  };
}

function OpenItemPanel(panel) {
  panel.items = PackedList(panel.field);
  ShowItems(panel);
  ShowPanel(panel.div);
}

function AddItem(panel) {
  var input = document.forms[panel.form].elements[panel.input];
  var name = TrimText(input.value);
  var refusal = name == "" ? Text_EmptyItem : !IsItemText(name) ? Text_BadItem
      : panel.items.indexOf(name) >= 0 ? Text_DuplicateItem : "";
  if (refusal != "") {
    alert(refusal);
    return;
  }
  panel.items.push(name);
  input.value = "";
  ShowItems(panel);
}

function WriteItems(panel) {
  $(panel.field).value = panel.items.join("|");
  HidePanels();
}

function Button_Product() { OpenItemPanel(ItemPanels.Product); }
function Product_Add() { AddItem(ItemPanels.Product); }
function Button_ModifiProduct() { WriteItems(ItemPanels.Product); }
function Button_Order() { OpenItemPanel(ItemPanels.Order); }
function Order_Add() { AddItem(ItemPanels.Order); }
function Button_ModifiOrder() { WriteItems(ItemPanels.Order); }

function FailCodeOption(code) {
  return new Option(code[2] + " " + code[1], code[0]);
}

// All fail codes on the left, the brand's on the right in their order. An id whose fail code is
// gone is dropped: it can no longer be offered.
function Button_MC() {
  var all = $("Maintain"), chosen = $("SelectCode");
  all.options.length = 0;
  chosen.options.length = 0;
  var codes = Records(window.Arr_FC);
  var ids = PackedList("FailCode");
  for (var i = 0; i < ids.length; i++) {
    for (var j = 0; j < codes.length; j++) {
      if (codes[j][0] == ids[i]) chosen.options.add(FailCodeOption(codes[j]));
    }
  }
  for (var k = 0; k < codes.length; k++) {
    if (ids.indexOf(codes[k][0]) < 0) all.options.add(FailCodeOption(codes[k]));
  }
  ShowPanel("Div_MC");
}

function MoveChosen(from, to) {
  for (var i = 0; i < from.options.length;) {
    var option = from.options[i];
    if (option.selected) {
      option.selected = false;
      to.appendChild(option);
    } else {
      i++;
    }
  }
}

function Adds() { MoveChosen($("Maintain"), $("SelectCode")); }
function Dels() { MoveChosen($("SelectCode"), $("Maintain")); }

function Button_ModifiMC() {
  var ids = [];
  var chosen = $("SelectCode").options;
  for (var i = 0; i < chosen.length; i++) ids.push(chosen[i].value);
  $("FailCode").value = ids.join("|");
  HidePanels();
}
