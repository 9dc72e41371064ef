// The job order show page's script. It fills the maintenance man, fail code and maintain code selects
// from the lookup texts the page hands over and marks the order's current choices, offers the steps
// the order's state allows, shows and edits the order's custom information, and posts the form
// ModifiOrder to the hosting page with the step's Action and the order's id: the contact button
// posts Contact (the contact time is now), the dispatch button Expedite (the dispatch time is now),
// the finish button Service, the carry-over button and the custom information's change button
// SaveBase (the order's base information: serial number, type, carry-over, opinion, remark and custom
// information; the carry-over button stamps the carry-over time with now); the close button goes
// back to the order list. Going back after a refused step shows what was chosen and typed.
// ASCII source: Chinese texts are written as \uXXXX escapes.
//
// What the page hands over, records joined by "@@" and fields by "$" (a name may itself hold a "$":
// the fields around it are counted from both ends):
//   Str_Order       id@@state@@product id@@maintenance man id@@fail code id@@maintain code id
//   Str_MM          Id$Name (maintenance men)
//   Str_FC          Id$Name$Maintain_Id (fail codes; Maintain_Id: maintain code ids joined by "|")
//   Str_MMC         Id$Name (maintain codes)
//   Str_SortConfig  Id$SortId$Order_Info$FailCode_Id$MaintainTerm (brand configurations)
//   Str_Product     Id$Name$SortId, Str_Sort Id$Name$SortId$Type (to find the product's brand)

var JobState_Contacted = "1";
var JobState_Dispatched = "2";
var JobState_Closed = "3";
var SortType_Brand = "2";

var Text_AppealDate = "\u8bf7\u6b63\u786e\u586b\u5199\u8981\u6c42\u65f6\u95f4!";
var Text_ChooseMan = "\u8bf7\u9009\u62e9\u7ef4\u4fee\u5458!";
var Text_ChooseFailCode = "\u8bf7\u9009\u62e9\u6545\u969c\u4ee3\u7801!";
var Text_ChooseMaintainCode = "\u8bf7\u9009\u62e9\u7ef4\u4fee\u4ee3\u7801!";
var Text_ServeDates = "\u8bf7\u6b63\u786e\u586b\u5199\u670d\u52a1\u5f00\u59cb\u65f6\u95f4\u548c\u670d\u52a1\u7ed3\u675f\u65f6\u95f4!";
var Text_Carryover = "\u8bf7\u586b\u5199\u9057\u7559\u63cf\u8ff0!";
var Text_Opinion = "\u8bf7\u586b\u5199\u5ba2\u6237\u610f\u89c1";
var Text_NoOrderItems = "\u8be5\u54c1\u724c\u6ca1\u6709\u5b9a\u4e49\u5de5\u5355\u4fe1\u606f!";
var Text_FillItem = "\u8bf7\u586b\u5199\u5de5\u5355\u4fe1\u606f:";
var Text_BadValue = "\u5de5\u5355\u4fe1\u606f\u4e0d\u80fd\u542b\u6709|#$'\"-!=;:()@%*+/\\\u7b49\u5b57\u7b26!";

// The order's fields from Str_Order: id, state, product, maintenance man, fail code, maintain code.
var Order = [];

(function () {
  var keep = document.createElement("script");
  keep.src = "/Script/FormKeep.Js";
  document.getElementsByTagName("head")[0].appendChild(keep);
})();
// True while the custom information is shown as fields to edit.
var EditingCustomInfo = false;

function $(id) {
  return document.getElementById(id);
}

function Form() {
  return document.forms["ModifiOrder"];
}

function TrimText(text) {
  return String(text).replace(/^\s+|\s+$/g, "");
}

function IsItemText(text) {
  return !/[|#$'"\-!=;:()@%*+\/\\]/.test(text);
}

// A date, or a date and a time, as the server reads them.
function IsDateText(text) {
  return /^\d{4}[-\/]\d{1,2}[-\/]\d{1,2}( \d{1,2}:\d{1,2}(:\d{1,2})?)?$/.test(TrimText(text));
}

function Two(n) {
  return (n < 10 ? "0" : "") + n;
}

// The present moment as the server writes a date and time.
function NowText() {
  var d = new Date();
  return d.getFullYear() + "-" + Two(d.getMonth() + 1) + "-" + Two(d.getDate()) + " " + Two(d.getHours()) +
    ":" + Two(d.getMinutes()) + ":" + Two(d.getSeconds());
}

// The records of a packed text, each as its fields: `lead` fields from the start, the name (what lies
// between, "$" included), `trail` fields from the end.
function PackedRecords(name, lead, trail) {
  var records = [];
  var text = typeof window[name] == "undefined" ? "" : String(window[name]);
  if (text == "") return records;
  var parts = text.split("@@");
  for (var i = 0; i < parts.length; i++) {
    var fields = parts[i].split("$");
    var record = fields.slice(0, lead);
    record.push(fields.slice(lead, fields.length - trail).join("$"));
    records.push(record.concat(fields.slice(fields.length - trail)));
  }
  return records;
}

function RecordOf(records, id) {
  for (var i = 0; i < records.length; i++) {
    if (records[i][0] == id) return records[i];
  }
  return null;
}

// The select's first option, then one option per [id, name]; the option of `chosen` is selected.
function FillSelect(select, entries, chosen) {
  select.options.length = 1;
  for (var i = 0; i < entries.length; i++) {
    var option = new Option(entries[i][1], entries[i][0]);
    if (entries[i][0] == chosen) option.selected = true;
    select.options.add(option);
  }
}

// The configuration of the brand the order's product belongs to (through its series), or null.
function BrandConfig() {
  var product = RecordOf(PackedRecords("Str_Product", 1, 1), Order[2]);
  if (!product) return null;
  var sorts = PackedRecords("Str_Sort", 1, 2);
  var sort = RecordOf(sorts, product[2]);
  for (var depth = 0; sort && depth < 3 && sort[3] != SortType_Brand; depth++) sort = RecordOf(sorts, sort[2]);
  if (!sort || sort[3] != SortType_Brand) return null;
  var configs = PackedRecords("Str_SortConfig", 2, 2);
  for (var i = 0; i < configs.length; i++) {
    if (configs[i][1] == sort[0]) return configs[i];
  }
  return null;
}

// The fail codes the brand offers (all of them when it names none), and the order's own.
function OfferedFailCodes() {
  var all = PackedRecords("Str_FC", 1, 1);
  var config = BrandConfig();
  if (!config || config[3] == "") return all;
  var offered = ("|" + config[3] + "|");
  var found = [];
  for (var i = 0; i < all.length; i++) {
    if (offered.indexOf("|" + all[i][0] + "|") >= 0 || all[i][0] == Order[4]) found.push(all[i]);
  }
  return found;
}

function OrderItems() {
  var config = BrandConfig();
  return !config || config[2] == "" ? [] : config[2].split("|");
}

// The maintain codes that repair the chosen fail code.
function FCChange() {
  var failCode = RecordOf(PackedRecords("Str_FC", 1, 1), Form().elements["FailCode"].value);
  var codes = PackedRecords("Str_MMC", 1, 0);
  var found = [];
  if (failCode && failCode[2] != "") {
    var ids = failCode[2].split("|");
    for (var i = 0; i < ids.length; i++) {
      var code = RecordOf(codes, ids[i]);
      if (code) found.push(code);
    }
  }
  FillSelect(Form().elements["MaintainCode"], found, Order[5]);
}

// The steps the state allows: contact until closed, dispatch once contacted, closing once dispatched.
function OfferSteps() {
  var state = Order[1];
  var open = state != JobState_Closed;
  $("Button_Contact").disabled = !open;
  $("Button_Expedite").disabled = !(open && (state == JobState_Contacted || state == JobState_Dispatched));
  $("Botton_Serve").disabled = !(open && state == JobState_Dispatched);
}

// The custom information: each item with its value, as text or as fields to edit.
function ShowCustomInfo(editable) {
  var items = OrderItems();
  var packed = Form().elements["CustomInfo"].value;
  var values = packed == "" ? [] : packed.split("|");
  var count = Math.max(items.length, values.length);
  if (count == 0) return;
  var span = $("Span_Product");
  while (span.firstChild) span.removeChild(span.firstChild);
  for (var i = 0; i < count; i++) {
    var line = document.createElement("div");
    var value = i < values.length ? values[i] : "";
    line.appendChild(document.createTextNode((i < items.length ? items[i] : "") + ": "));
    if (editable) {
      var input = document.createElement("input");
      input.type = "text";
      input.name = "CustomValue" + i;
      input.id = "CustomValue" + i;
      input.size = 20;
      input.value = value;
      line.appendChild(input);
    } else {
      line.appendChild(document.createTextNode(value));
    }
    span.appendChild(line);
  }
  $("OrdNum").value = count;
  EditingCustomInfo = editable;
}

function LoadInfo() {
  Order = (typeof Str_Order == "undefined" ? "" : Str_Order).split("@@");
  var form = Form();
  FillSelect(form.elements["MaintenanceMan"], PackedRecords("Str_MM", 1, 0), Order[3]);
  FillSelect(form.elements["FailCode"], OfferedFailCodes(), Order[4]);
  FCChange();
  OfferSteps();
  // After going back from a refused step: the choices and texts as they were typed.
  FormKeep(function () {
    return null;
  }, function (state, put) {
    put("FailCode");
    FCChange();
    put("CustomInfo");
  });
  ShowCustomInfo(false);
}

function Button_CustomInfo() {
  if (OrderItems().length == 0 && Form().elements["CustomInfo"].value == "") return alert(Text_NoOrderItems);
  ShowCustomInfo(true);
}

// Posts the form to the hosting page as the step.
function PostStep(action) {
  var form = Form();
  form.action = "JobOrder.asp?Action=" + action + "&Id=" + encodeURIComponent(Order[0]);
  form.submit();
}

function Submit_Contact() {
  var form = Form();
  if (!IsDateText(form.elements["AppealDate"].value)) return alert(Text_AppealDate);
  form.elements["ContactDate"].value = NowText();
  PostStep("Contact");
}

function Submit_Expedite() {
  var form = Form();
  if (form.elements["MaintenanceMan"].value == "0") return alert(Text_ChooseMan);
  form.elements["ExpediteDate"].value = NowText();
  PostStep("Expedite");
}

function Submit_Service() {
  var form = Form();
  if (form.elements["FailCode"].value == "0") return alert(Text_ChooseFailCode);
  if (form.elements["MaintainCode"].value == "0") return alert(Text_ChooseMaintainCode);
  if (!IsDateText(form.elements["ServeStateDate"].value) || !IsDateText(form.elements["ServeEndDate"].value)) {
    return alert(Text_ServeDates);
  }
  PostStep("Service");
}

// Saves the base information; the carry-over time is now unless one is set.
function SaveBase() {
  var form = Form();
  if (TrimText(form.elements["Opinion"].value) == "") return alert(Text_Opinion);
  if (form.elements["CarryOverDate"].value == "") form.elements["CarryOverDate"].value = NowText();
  PostStep("SaveBase");
}

function Submit_Carryover() {
  var form = Form();
  if (TrimText(form.elements["Carryover"].value) == "") return alert(Text_Carryover);
  if (TrimText(form.elements["Opinion"].value) == "") return alert(Text_Opinion);
  form.elements["CarryOverDate"].value = NowText();
  SaveBase();
}

// The edited values (each one needed) go into the form's CustomInfo, then the base information is saved.
function Button_ModifiOrder() {
  if (EditingCustomInfo) {
    var items = OrderItems();
    var count = Number($("OrdNum").value);
    var values = [];
    for (var i = 0; i < count; i++) {
      var value = TrimText($("CustomValue" + i).value);
      if (value == "") return alert(Text_FillItem + (i < items.length ? items[i] : ""));
      if (!IsItemText(value)) return alert(Text_BadValue);
      values.push(value);
    }
    Form().elements["CustomInfo"].value = values.join("|");
  }
  SaveBase();
}

function CloseOrder() {
  window.location.href = "JobOrder.asp";
}
