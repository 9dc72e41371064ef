// The job order add page's script. It fills the chained product selects (category, brand, series,
// product) and the seller select from the lookup texts the page hands over, and runs the panel in
// which the user enters the order's values for its brand's custom order items; the values go into
// the hidden field CustomInfo as entries joined by "|", in the order of the items. Going back after
// a refusal shows the form as it was.
// ASCII source: Chinese texts are written as \uXXXX escapes.
//
// What the page hands over, records joined by "@@" and fields by "$" (a name may itself hold a "$":
// the fields around it are counted from both ends):
//   Str_Sort        Id$Name$SortId$Type   (SortId: the parent sort, 0 for a category)
//   Str_Product     Id$Name$SortId        (SortId: the deepest sort the product belongs to)
//   Str_SortConfig  Id$SortId$Order_Info$FailCode_Id$MaintainTerm (Order_Info: item names joined by "|")
//   Str_Seller      Id$Name
//   Str_Client      the clients' names joined by "|" (the ClientName input's autolist; Autocomplete.Js)

document.write('<script language="javascript" src="/Script/OrderJobShared.Js"></scr' + 'ipt>');

var Text_ChooseBrand = "\u8bf7\u5148\u9009\u62e9\u4ea7\u54c1\u54c1\u724c!";

// The brand whose items the values in CustomInfo belong to.
var CustomInfoBrand = "0";

function Sorts() {
  return PackedRecords("Str_Sort", 1, 2);
}

function Products() {
  return PackedRecords("Str_Product", 1, 1);
}

// The sorts of the type under the parent (categories: all of them); none while no parent is chosen.
function SortsOf(type, parent) {
  var found = [];
  if (parent == "0") return found;
  var sorts = Sorts();
  for (var i = 0; i < sorts.length; i++) {
    if (sorts[i][3] == type && (parent == null || sorts[i][2] == parent)) found.push(sorts[i]);
  }
  return found;
}

// The ids of the sort and of every sort below it.
function SortSubtree(root) {
  var ids = {};
  ids[root] = true;
  var sorts = Sorts();
  for (var grew = true; grew;) {
    grew = false;
    for (var i = 0; i < sorts.length; i++) {
      if (!ids[sorts[i][0]] && ids[sorts[i][2]]) {
        ids[sorts[i][0]] = true;
        grew = true;
      }
    }
  }
  return ids;
}

// The deepest sort chosen, "0" for none.
function ChosenSort() {
  var selects = ["SeriesSort", "BrandSort", "BigSort"];
  for (var i = 0; i < selects.length; i++) {
    if ($(selects[i]).value != "0") return $(selects[i]).value;
  }
  return "0";
}

// The products of the chosen sort and of the sorts below it.
function FillProducts() {
  var chosen = ChosenSort();
  var found = [];
  if (chosen != "0") {
    var ids = SortSubtree(chosen);
    var products = Products();
    for (var i = 0; i < products.length; i++) {
      if (ids[products[i][2]]) found.push(products[i]);
    }
  }
  FillSelect($("Product"), found);
}

// Fills the category and seller selects; after going back from a refusal, the sorts, the product,
// the custom information and the other fields as they were (FormKeep.Js).
function LoadInfo() {
  FillSelect($("BigSort"), SortsOf(SortType_Category, null));
  FillSelect($("Seller"), PackedRecords("Str_Seller", 1, 0));
  FormKeep(function () {
    return null;
  }, function (state, put) {
    put("BigSort");
    BigSortChange();
    put("BrandSort");
    BrandSortChange();
    put("SeriesSort");
    SeriesSortChange();
    put("Product");
    put("CustomInfo");
    CustomInfoBrand = $("BrandSort").value;
  });
}

function BigSortChange() {
  FillSelect($("BrandSort"), SortsOf(SortType_Brand, $("BigSort").value));
  FillSelect($("SeriesSort"), []);
  FillProducts();
  BrandChanged();
}

function BrandSortChange() {
  FillSelect($("SeriesSort"), SortsOf(SortType_Series, $("BrandSort").value));
  FillProducts();
  BrandChanged();
}

function SeriesSortChange() {
  FillProducts();
}

// Values entered for one brand's items mean nothing for another brand's.
function BrandChanged() {
  var brand = $("BrandSort").value;
  if (brand == CustomInfoBrand) return;
  CustomInfoBrand = brand;
  document.forms["AddOrder"].elements["CustomInfo"].value = "";
  $("Div_CustomInfo").style.display = "none";
}

// The names of the brand's custom order items.
function OrderItems(brand) {
  var configs = PackedRecords("Str_SortConfig", 2, 2);
  for (var i = 0; i < configs.length; i++) {
    if (configs[i][1] == brand) return configs[i][2] == "" ? [] : configs[i][2].split("|");
  }
  return [];
}

// One line per item of the brand: its name and a field holding its value so far.
function Button_CustomInfo() {
  var brand = $("BrandSort").value;
  if (brand == "0") return alert(Text_ChooseBrand);
  var items = OrderItems(brand);
  if (items.length == 0) return alert(Text_NoOrderItems);
  ShowItemFields($("Span_Product"), items, document.forms["AddOrder"].elements["CustomInfo"].value);
  $("OrdNum").value = items.length;
  $("Div_CustomInfo").style.display = "block";
}

// Every item needs its value; the values go into the order form's CustomInfo.
function Button_ModifiOrder() {
  var packed = PackItemFields(OrderItems($("BrandSort").value), Number($("OrdNum").value));
  if (packed == null) return;
  document.forms["AddOrder"].elements["CustomInfo"].value = packed;
  $("Div_CustomInfo").style.display = "none";
}
