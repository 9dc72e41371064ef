// The product add page's script, also run on the change page (Product_Modifi.Js loads it). It fills
// the three chained selects (category, brand, series) from the sort tree the page hands over, and
// runs the panel in which the user enters the product's values for its brand's custom items; the
// values go into the read-only field CustomInfo as entries joined by "|", in the order of the items.
// Going back after a refusal shows the sorts, the values and the custom information as they were.
// ASCII source: Chinese texts are written as \uXXXX escapes.
//
// What the page hands over (on the change page either pair may be missing): L_Sort/Arr_Sort, every
// sort as "Id##SortId##Name##Type"; L_ConfigSort/Arr_ConfigSort, every brand's configuration as
// "SortId##Product_Info", its item names joined by "|".

var Text_ChooseBrand = "\u8bf7\u5148\u9009\u62e9\u4ea7\u54c1\u54c1\u724c!";
var Text_NoCustomItems = "\u8be5\u54c1\u724c\u6ca1\u6709\u5b9a\u4e49\u4ea7\u54c1\u4fe1\u606f!";
var Text_FillItem = "\u8bf7\u586b\u5199\u4ea7\u54c1\u4fe1\u606f:";
var Text_BadValue = "\u4ea7\u54c1\u4fe1\u606f\u4e0d\u80fd\u542b\u6709|#$\u7b49\u5b57\u7b26!";

// The brand whose items the values in CustomInfo belong to.
var CustomInfoBrand = "0";

(function () {
  var keep = document.createElement("script");
  keep.src = "/Script/FormKeep.Js";
  document.getElementsByTagName("head")[0].appendChild(keep);
})();

function Sorts() {
  return Records(window.Arr_Sort);
}

// The select's first option, then the sorts of the type under the parent (categories: all of them).
function FillSorts(select, type, parent) {
  select.options.length = 1;
  if (parent == "0") return;
  var sorts = Sorts();
  for (var i = 0; i < sorts.length; i++) {
    if (sorts[i][3] == type && (parent == null || sorts[i][1] == parent)) {
      select.options.add(new Option(sorts[i][2], sorts[i][0]));
    }
  }
}

// Fills the selects (on the change page, with the product's values); after going back from a
// refusal, with the choices and the values that were typed instead (FormKeep.Js).
function LoadInfo() {
  FillSorts($("BigSort"), SortType_Category, null);
  if (typeof RestoreProduct == "function") RestoreProduct();
  FormKeep(function () {
    return null;
  }, function (state, put) {
    put("BigSort");
    Sel_BigSort();
    put("BrandSort");
    Sel_BrandSort();
    put("SeriesSort");
    put("CustomInfo");
    CustomInfoBrand = $("BrandSort").value;
  });
}

function Sel_BigSort() {
  FillSorts($("BrandSort"), SortType_Brand, $("BigSort").value);
  FillSorts($("SeriesSort"), SortType_Series, "0");
  BrandChanged();
}

function Sel_BrandSort() {
  FillSorts($("SeriesSort"), SortType_Series, $("BrandSort").value);
  BrandChanged();
}

// Values entered for one brand's items mean nothing for another brand's.
function BrandChanged() {
  var brand = $("BrandSort").value;
  if (brand == CustomInfoBrand) return;
  CustomInfoBrand = brand;
  $("CustomInfo").value = "";
  $("Div_CustomInfo").style.display = "none";
}

function BrandItems(brand) {
  var configs = Records(window.Arr_ConfigSort);
  for (var i = 0; i < configs.length; i++) {
    if (configs[i][0] == brand) return configs[i][1] == "" ? [] : configs[i][1].split("|");
  }
  return [];
}

// One line per item of the brand: its name and a field holding its value so far.
function Button_CustomInfo() {
  var brand = $("BrandSort").value;
  var items = BrandItems(brand);
  if (brand == "0" || items.length == 0) {
    alert(brand == "0" ? Text_ChooseBrand : Text_NoCustomItems);
    return;
  }
  ShowItemFields($("Span_Product"), items, $("CustomInfo").value);
  document.forms["Form_Product"].elements["ProNum"].value = items.length;
  $("Div_CustomInfo").style.display = "block";
}

// Every item needs its value.
function Button_ModifiProduct() {
  var count = Number(document.forms["Form_Product"].elements["ProNum"].value);
  var packed = PackItemFields(BrandItems($("BrandSort").value), count);
  if (packed == null) return;
  $("CustomInfo").value = packed;
  $("Div_CustomInfo").style.display = "none";
}
