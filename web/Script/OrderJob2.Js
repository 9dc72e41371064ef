// The job order show page's script. It fills the maintenance man, fail code and maintain code selects
// from the lookup texts the page hands over and marks the order's current choices, offers the steps
// the order's state allows, shows and edits the order's custom information, and posts the form
// ModifiOrder to the hosting page with the step's Action and the order's id: the contact button
// posts Contact (the contact time is now), the dispatch button Expedite (the dispatch time is now),
// the finish button Service, the carry-over button and the custom information's change button
// SaveBase (the order's base information: serial number, type, carry-over, opinion, remark and custom
// information; the carry-over button stamps the carry-over time with now); the close button goes
// back to the order list. Going back after a refused step shows what was chosen and typed. Leaving
// the page (the close button, or any other way) with an opinion or remark typed and not saved asks
// first; staying keeps the text.
// ASCII source: Chinese texts are written as \uXXXX escapes.
//
// The page lists this script alone: it loads Comman.Js and the helpers it shares with the add page's
// script (OrderJobShared.Js) itself. What the page hands over, records joined by "@@" and fields by "$"
// (a name may itself hold a "$": the fields around it are counted from both ends):
//   Str_Order       id@@state@@product id@@maintenance man id@@fail code id@@maintain code id
//   Str_MM          Id$Name (maintenance men)
//   Str_FC          Id$Name$Maintain_Id (fail codes; Maintain_Id: maintain code ids joined by "|")
//   Str_MMC         Id$Name (maintain codes)
//   Str_SortConfig  Id$SortId$Order_Info$FailCode_Id$MaintainTerm (brand configurations)
//   Str_Product     Id$Name$SortId, Str_Sort Id$Name$SortId$Type (to find the product's brand)

document.write('<script language="javascript" src="/Script/Comman.Js"></scr' + 'ipt>');
document.write('<script language="javascript" src="/Script/OrderJobShared.Js"></scr' + 'ipt>');

var JobState_Contacted = "1";
var JobState_Dispatched = "2";
var JobState_Closed = "3";

var Text_AppealDate = "\u8bf7\u6b63\u786e\u586b\u5199\u8981\u6c42\u65f6\u95f4!";
var Text_ChooseMan = "\u8bf7\u9009\u62e9\u7ef4\u4fee\u5458!";
var Text_ChooseFailCode = "\u8bf7\u9009\u62e9\u6545\u969c\u4ee3\u7801!";
var Text_ChooseMaintainCode = "\u8bf7\u9009\u62e9\u7ef4\u4fee\u4ee3\u7801!";
var Text_ServeDates = "\u8bf7\u6b63\u786e\u586b\u5199\u670d\u52a1\u5f00\u59cb\u65f6\u95f4\u548c\u670d\u52a1\u7ed3\u675f\u65f6\u95f4!";
var Text_Carryover = "\u8bf7\u586b\u5199\u9057\u7559\u63cf\u8ff0!";
var Text_Opinion = "\u8bf7\u586b\u5199\u5ba2\u6237\u610f\u89c1";
var Text_LeaveUnsaved = "\u5ba2\u6237\u610f\u89c1\u6216\u5de5\u5355\u5907\u6ce8\u5c1a\u672a\u4fdd\u5b58,\u786e\u5b9a\u79bb\u5f00\u5417?";

// The order's fields from Str_Order: id, state, product, maintenance man, fail code, maintain code.
var Order = [];

// True while the custom information is shown as fields to edit.
var EditingCustomInfo = false;

function Form() {
  return document.forms["ModifiOrder"];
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

function RecordOf(records, id) {
  for (var i = 0; i < records.length; i++) {
    if (records[i][0] == id) return records[i];
  }
  return null;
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

// The names of the custom information's lines: the brand's items, then "" for each value beyond them.
function CustomInfoLabels(count) {
  var labels = OrderItems();
  while (labels.length < count) labels.push("");
  return labels;
}

// The custom information: each item with its value, as text or as fields to edit (Comman.Js).
function ShowCustomInfo(editable) {
  var packed = Form().elements["CustomInfo"].value;
  var values = packed == "" ? [] : packed.split("|");
  var labels = CustomInfoLabels(values.length);
  if (labels.length == 0) return;
  var span = $("Span_Product");
  if (editable) {
    ShowItemFields(span, labels, packed);
  } else {
    while (span.firstChild) span.removeChild(span.firstChild);
    for (var i = 0; i < labels.length; i++) {
      var line = document.createElement("div");
      line.appendChild(document.createTextNode(labels[i] + ": " + (i < values.length ? values[i] : "")));
      span.appendChild(line);
    }
  }
  $("OrdNum").value = labels.length;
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

// True when the opinion or the remark differs from what the page was written with (the stored text).
function UnsavedText() {
  var form = Form();
  return form.elements["Opinion"].value != form.elements["Opinion"].defaultValue ||
    form.elements["Remark"].value != form.elements["Remark"].defaultValue;
}

// Set while the page is left on purpose (a step posted, or leaving confirmed): no second question.
var LeavingOnPurpose = false;

window.addEventListener("beforeunload", function (event) {
  if (LeavingOnPurpose || !UnsavedText()) return;
  event.preventDefault();
  event.returnValue = Text_LeaveUnsaved;
  return Text_LeaveUnsaved;
});

// Posts the form to the hosting page as the step (which saves the texts too, or refuses and comes
// back with them).
function PostStep(action) {
  var form = Form();
  LeavingOnPurpose = true;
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
    var count = Number($("OrdNum").value);
    var packed = PackItemFields(CustomInfoLabels(count), count);
    if (packed == null) return;
    Form().elements["CustomInfo"].value = packed;
  }
  SaveBase();
}

function CloseOrder() {
  if (UnsavedText() && !window.confirm(Text_LeaveUnsaved)) return;
  LeavingOnPurpose = true;
  window.location.href = "JobOrder.asp";
}
