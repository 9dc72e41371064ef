// The product rows of the same-price transfer form (ProductRows.Js) posted with "Prepare": the product
// name offering the names in stock, its quantity and a remark; a transfer has no price and no total.
// One empty row when the page loads (or, after going back from a refusal, the rows as they were).
var ProductRows_Form = "Prepare";
document.write('<script language="javascript" src="/Script/ProductRows.Js"></scr' + 'ipt>');

function Load() {
  ProductRows_Start(AddPrepare);
}

// Adds an empty product row under the others.
function AddPrepare() {
  return ProductRows_Add(function (row, n) {
    ProductRows_Cell(row, "100", "Td_Small", ProductRows_Input("Number_" + n, 6));
  }, 60);
}
