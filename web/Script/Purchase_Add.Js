// The product rows of the purchase add form: priced rows (ProductRows.Js) posted with "AddPurchase",
// one empty row when the page loads (or, after going back from a refusal, the rows as they were).
var ProductRows_Form = "AddPurchase";
document.write('<script language="javascript" src="/Script/ProductRows.Js"></scr' + 'ipt>');

function Load() {
  ProductRows_Start(AddProductTable);
}
