// The product rows of the purchase add form: priced rows (ProductRows.Js) posted with "AddPurchase",
// one empty row when the page loads.
var ProductRows_Form = "AddPurchase";
document.write('<script language="javascript" src="/Script/ProductRows.Js"></scr' + 'ipt>');

function Load() {
  AddProductTable();
}
