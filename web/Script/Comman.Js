// Shared helpers of the system's pages. ASCII source: Chinese texts are written as \uXXXX escapes.

// The element with the id, or null.
function $(id) {
  return document.getElementById(id);
}

// Asks for confirmation, then goes to the address (a delete link).
function ConfirmDel(url) {
  if (window.confirm("\u786e\u5b9a\u8981\u5220\u9664\u5417\uff1f")) {
    window.location.href = url;
  }
  return false;
}

// The submit check of the statistics page's form "config": both bounds must have been picked from
// the calendar (the inputs start with their prompt texts).
function SubmitFrom() {
  var form = document.forms["config"];
  var picked = /^\d{4}-\d{1,2}-\d{1,2}/;
  if (!picked.test(form.elements["StartDate"].value) || !picked.test(form.elements["EndDate"].value)) {
    alert("\u8bf7\u9009\u62e9\u8d77\u59cb\u65f6\u95f4\u548c\u7ed3\u675f\u65f6\u95f4!");
    return false;
  }
  return true;
}

// The sort types of the product sort tree.
var SortType_Category = "1";
var SortType_Brand = "2";
var SortType_Series = "3";

function TrimText(text) {
  return String(text).replace(/^\s+|\s+$/g, "");
}

// An item name of the packed catalogue lists may hold none of the list separators and none of the
// characters the server refuses in names.
function IsItemText(text) {
  return !/[|#$'"\-!=;:()@%*+\/\\]/.test(text);
}

// An item value (a product's or an order's custom information) may hold anything but the separators
// of the packings that carry it: "|" between the values, "##" and "$" between the fields of the
// pages' script data. A date "2027-01-02" or a colour "\u767d/\u7070" is a value.
function IsItemValue(text) {
  return !/[|#$]/.test(text);
}

// The records of a script data array ("##"-joined fields) the page may not have declared (the page's
// var is a window property).
function Records(array) {
  var records = [];
  if (!array) return records;
  for (var i = 0; i < array.length; i++) records.push(String(array[i]).split("##"));
  return records;
}

// The pager writes its back and forward arrows as "7" and "8" in a symbol font that current browsers
// do not carry; show them as arrows.
window.addEventListener("load", function () {
  var marks = document.querySelectorAll('font[face="webdings"]');
  for (var i = 0; i < marks.length; i++) {
    marks[i].textContent = marks[i].textContent.replace("7", "\u00ab").replace("8", "\u00bb");
  }
});

// Fills the span with one line per custom item: its name and a field "CustomValue<i>" holding the
// item's value in the "|"-packed text so far.
function ShowItemFields(span, items, packed) {
  var values = packed == "" ? [] : packed.split("|");
  while (span.firstChild) span.removeChild(span.firstChild);
  for (var i = 0; i < items.length; i++) {
    var line = document.createElement("div");
    line.appendChild(document.createTextNode(items[i] + ": "));
    var input = document.createElement("input");
    input.type = "text";
    input.name = "CustomValue" + i;
    input.id = "CustomValue" + i;
    input.size = 20;
    input.value = i < values.length ? values[i] : "";
    line.appendChild(input);
    span.appendChild(line);
  }
}

// The values of the first `count` item fields packed with "|"; null, after the page's alert
// (Text_FillItem with the item's name, or Text_BadValue), when one is empty or refused. The fields
// are found by id: fields a script adds to a form inside a table belong to no form.
function PackItemFields(items, count) {
  var values = [];
  for (var i = 0; i < count; i++) {
    var value = TrimText($("CustomValue" + i).value);
    if (value == "") {
      alert(Text_FillItem + items[i]);
      return null;
    }
    if (!IsItemValue(value)) {
      alert(Text_BadValue);
      return null;
    }
    values.push(value);
  }
  return values.join("|");
}
