// The product sort change page's script. The page loads only this script and Comman.Js, so this file
// brings in the add page's script, which sets the form up by type and runs the three panels, and adds
// LoadInfo, which fills the form from the sort and configuration the page hands over (or, after going
// back from a refusal, as it was posted), and ChangeType. ASCII source.
//
// What the page hands over: SortInfo, "Id##SortId##Name##Type##Remark"; SortConfig, for a brand
// "Id##SortId##Product_Info##Order_Info##FailCode_Id##MaintainTerm" (empty fields when the brand has
// no configuration yet), else ""; and, when they exist, L_FC/Arr_FC and L_Sort/Arr_Sort as on the
// add page. The inserted script runs before the page's load event, which calls LoadInfo.
(function () {
  var shared = document.createElement("script");
  shared.src = "/Script/ProductSort_Add.Js";
  document.getElementsByTagName("head")[0].appendChild(shared);
})();

function FillConfig() {
  if (SortConfig == "") return;
  var config = SortConfig.split("##");
  $("ProductInfo").value = config[2];
  $("OrderInfo").value = config[3];
  $("FailCode").value = config[4];
  $("MaintainTerm").value = config[5];
}

// Fills the form from the stored sort, or, when the user has come back after a refusal, sets it up
// again as it was posted.
function LoadInfo() {
  var sort = SortInfo.split("##");
  SortSelf = sort[0];
  if (KeptFormState()) {
    RebuildForm(document.forms["ModifiSort"]);
    return;
  }
  document.forms["ModifiSort"].addEventListener("submit", KeepFormState);
  $("Name").value = sort[2];
  $("SortType").value = sort[3];
  ApplyType(sort[3], sort[1]);
  // A remark holding "##" was split with it.
  $("Remark").value = sort.slice(4).join("##");
  if (sort[3] == SortType_Brand) FillConfig();
}

// Keeps the chosen parent where the new type allows it, and a brand's configuration as loaded.
function ChangeType() {
  var type = $("SortType").value;
  ApplyType(type, $("SortID").value);
  if (type == SortType_Brand) FillConfig();
}
