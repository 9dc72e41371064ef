// The product change page's script. The page loads only this script and Comman.Js, so this file
// brings in the add page's script, whose LoadInfo fills the selects and then calls RestoreProduct
// below, which fills the form from the product the page hands over. ASCII source.
//
// What the page hands over: Product, "Name##SortID##Provider##CustomInfo##Remark", and, when they
// exist, L_Sort/Arr_Sort and L_ConfigSort/Arr_ConfigSort as on the add page. The inserted script runs
// before the page's load event.
(function () {
  var shared = document.createElement("script");
  shared.src = "/Script/Product.Js";
  document.getElementsByTagName("head")[0].appendChild(shared);
})();

// The product's sort and the sorts above it, up to the category (none when its sort is gone).
function SortChain(id) {
  var sorts = Sorts(), chain = [];
  while (id != "0" && chain.length < 3) {
    var found = null;
    for (var i = 0; i < sorts.length; i++) {
      if (sorts[i][0] == id) found = sorts[i];
    }
    if (found == null) break;
    chain.unshift(found);
    id = found[1];
  }
  return chain;
}

function SelectSort(select, id) {
  select.value = id;
  if (select.selectedIndex < 0) select.selectedIndex = 0;
}

function RestoreProduct() {
  var product = Product.split("##");
  $("Name").value = product[0];
  $("Provider").value = product[2];
  // A remark holding "##" was split with it.
  $("Remark").value = product.slice(4).join("##");
  var chain = SortChain(product[1]);
  for (var i = 0; i < chain.length; i++) {
    if (chain[i][3] == SortType_Category) {
      SelectSort($("BigSort"), chain[i][0]);
      Sel_BigSort();
    } else if (chain[i][3] == SortType_Brand) {
      SelectSort($("BrandSort"), chain[i][0]);
      Sel_BrandSort();
    } else if (chain[i][3] == SortType_Series) {
      SelectSort($("SeriesSort"), chain[i][0]);
    }
  }
  $("CustomInfo").value = product[3];
  CustomInfoBrand = $("BrandSort").value;
}
