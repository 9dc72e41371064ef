// What the job order add and show pages' scripts share (OrderJob.Js and OrderJob2.Js load it): the
// texts of the custom information panel, the reading of the packed lookup texts the pages hand over,
// and the filling of their selects. It also loads FormKeep.Js, with which both pages restore their
// forms after going back from a refusal. ASCII source: Chinese texts are written as \uXXXX escapes.
//
// A packed lookup text joins its records by "@@" and a record's fields by "$"; a name may itself hold
// a "$", so the fields around it are counted from both ends.

var Text_NoOrderItems = "\u8be5\u54c1\u724c\u6ca1\u6709\u5b9a\u4e49\u5de5\u5355\u4fe1\u606f!";
var Text_FillItem = "\u8bf7\u586b\u5199\u5de5\u5355\u4fe1\u606f:";
var Text_BadValue = "\u5de5\u5355\u4fe1\u606f\u4e0d\u80fd\u542b\u6709|#$\u7b49\u5b57\u7b26!";

(function () {
  var keep = document.createElement("script");
  keep.src = "/Script/FormKeep.Js";
  document.getElementsByTagName("head")[0].appendChild(keep);
})();

// The records of the packed text in the page variable `name` (none when the page did not declare it),
// each as its fields: `lead` fields from the start, the name (what lies between, "$" included),
// `trail` fields from the end.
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

// The select's first option, then one option per [id, name]; the option of `chosen`, if given, is
// selected.
function FillSelect(select, entries, chosen) {
  select.options.length = 1;
  for (var i = 0; i < entries.length; i++) {
    var option = new Option(entries[i][1], entries[i][0]);
    if (entries[i][0] == chosen) option.selected = true;
    select.options.add(option);
  }
}
