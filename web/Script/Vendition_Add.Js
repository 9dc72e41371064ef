// The product rows of the sales order form: priced rows (ProductRows.Js) posted with "AddVendition",
// offering the names in stock, one empty row when the page loads (or, after going back from a
// refusal, the rows as they were).
var ProductRows_Form = "AddVendition";
document.write('<script language="javascript" src="/Script/ProductRows.Js"></scr' + 'ipt>');

function Load() {
  ProductRows_Start(AddProductTable);
}
