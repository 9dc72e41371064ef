// The product rows of the trade add forms (purchase, sale, transfer). Each row is a small table in
// "Product_Content" under the form's headings, with the inputs ProductName_<n> (offering the names of
// the page variable Product_AutoStr through the autocomplete script), the form's own fields and
// Remark_<n>, and a link that removes the row. The hidden "Product_Num" holds the highest row number
// given so far; on priced forms the read-only "OrderTotal" holds the sum of the rows' amounts. The
// page's own script sets ProductRows_Form, the form the row inputs post with, and loads this one.
// The server checks every posted field. Going back after a refusal rebuilds the rows that were
// there, with what was typed in them (FormKeep.Js). ASCII source: Chinese texts are \uXXXX escapes.

var ProductRows_Count = 0;
// True while the kept rows are rebuilt: no row takes the focus then.
var ProductRows_Rebuilding = false;

(function () {
  var keep = document.createElement("script");
  keep.src = "/Script/FormKeep.Js";
  document.getElementsByTagName("head")[0].appendChild(keep);
})();

// A text input of the rows. The form stands inside the page's table, where the browser leaves it
// empty, so the input names its form to be posted with it.
function ProductRows_Input(name, size) {
  var input = document.createElement("input");
  input.setAttribute("form", ProductRows_Form);
  input.type = "text";
  input.name = name;
  input.id = name;
  input.size = size;
  input.className = "l_input";
  return input;
}

function ProductRows_Cell(row, width, className, content) {
  var cell = row.insertCell(-1);
  if (width) cell.width = width;
  cell.className = className;
  cell.appendChild(content);
  return cell;
}

// A number typed in a field as an exact decimal: its digits as a BigInt and how many of them are
// decimals; null when the field holds no number.
function ProductRows_Decimal(value) {
  var match = /^([+-]?)(\d*)\.?(\d*)$/.exec(value.replace(/^\s+|\s+$/g, ""));
  if (!match || match[2] + match[3] === "") return null;
  var digits = BigInt(match[2] + match[3]);
  return { digits: match[1] === "-" ? -digits : digits, decimals: match[3].length };
}

// Price times quantity in whole cents, computed exactly; a half cent is rounded up, as Math.round
// rounds it.
function ProductRows_Cents(price, number) {
  var product = price.digits * number.digits;
  var decimals = price.decimals + number.decimals;
  if (decimals <= 2) return product * 10n ** BigInt(2 - decimals);
  var divisor = 2n * 10n ** BigInt(decimals - 2);
  var twice = 2n * product + divisor / 2n;
  var cents = twice / divisor;
  if (twice % divisor < 0n) cents -= 1n;  // BigInt division truncates toward zero; this floors
  return cents;
}

// Cents as the amount text: no trailing zeros after the point, no exponent.
function ProductRows_Money(cents) {
  var digits = (cents < 0n ? -cents : cents).toString();
  while (digits.length < 3) digits = "0" + digits;
  var fraction = digits.slice(-2).replace(/0+$/, "");
  return (cents < 0n ? "-" : "") + digits.slice(0, -2) + (fraction ? "." + fraction : "");
}

// Each row's amount from its price and quantity, rounded to cents, and the order's total as the sum
// of the rounded amounts that the rows show.
function ProductRows_UpdateTotals() {
  var total = 0n;
  for (var n = 1; n <= ProductRows_Count; n++) {
    var amount = document.getElementById("Total_" + n);
    if (!amount) continue;
    var price = ProductRows_Decimal(document.getElementById("Price_" + n).value);
    var number = ProductRows_Decimal(document.getElementById("Number_" + n).value);
    if (!price || !number) {
      amount.value = "";
    } else {
      var cents = ProductRows_Cents(price, number);
      amount.value = ProductRows_Money(cents);
      total += cents;
    }
  }
  document.getElementById("OrderTotal").value = ProductRows_Money(total);
}

function ProductRows_RemoveRow(n) {
  var table = document.getElementById("ProductRow_" + n);
  if (table) table.parentNode.removeChild(table);
  if (document.getElementById("OrderTotal")) ProductRows_UpdateTotals();
  return false;
}

// Adds an empty row under the others: the product name, then what addFields(row, n) puts in the row,
// then the remark of the given width and the link that removes the row.
function ProductRows_Add(addFields, remarkSize) {
  var n = ++ProductRows_Count;
  var table = document.createElement("table");
  table.id = "ProductRow_" + n;
  table.width = "100%";
  table.border = "0";
  table.cellPadding = "0";
  table.cellSpacing = "0";
  table.className = "border_Small";
  var row = table.insertRow(-1);

  var name = ProductRows_Input("ProductName_" + n, 24);
  name.setAttribute("autolist", typeof Product_AutoStr == "string" ? Product_AutoStr : "");
  name.setAttribute("autocomplete", "off");
  ProductRows_Cell(row, "200", "Td_Small", name);
  addFields(row, n);

  var last = ProductRows_Cell(row, "", "Td_RightSmall", ProductRows_Input("Remark_" + n, remarkSize));
  var remove = document.createElement("a");
  remove.href = "#";
  remove.onclick = function () { return ProductRows_RemoveRow(n); };
  remove.appendChild(document.createTextNode(" \u5220\u9664"));
  last.appendChild(remove);

  document.getElementById("Product_Content").appendChild(table);
  document.getElementById("Product_Num").value = String(n);
  if (!ProductRows_Rebuilding) name.focus();
  return false;
}

// The numbers of the rows there are, in their order.
function ProductRows_Numbers() {
  var numbers = [];
  var tables = document.getElementById("Product_Content").getElementsByTagName("table");
  for (var i = 0; i < tables.length; i++) {
    var match = /^ProductRow_(\d+)$/.exec(tables[i].id);
    if (match) numbers.push(Number(match[1]));
  }
  return numbers;
}

// Called when the page loads, with the function that adds the form's kind of row: rebuilds the
// rows kept when the user comes back after a refusal (each under its own number, so that its kept
// values find it), or else gives one empty row.
function ProductRows_Start(addRow) {
  var rebuilt = FormKeep(function () {
    return { rows: ProductRows_Numbers(), count: ProductRows_Count };
  }, function (state) {
    ProductRows_Rebuilding = true;
    for (var i = 0; i < state.rows.length; i++) {
      ProductRows_Count = state.rows[i] - 1;
      addRow();
    }
    ProductRows_Count = state.count;
    ProductRows_Rebuilding = false;
  });
  if (!rebuilt) return addRow();
  if (document.getElementById("OrderTotal")) ProductRows_UpdateTotals();
  return false;
}

// Adds a priced row: unit price, quantity and the amount (price times quantity, read-only).
function AddProductTable() {
  return ProductRows_Add(function (row, n) {
    var price = ProductRows_Input("Price_" + n, 8);
    price.oninput = ProductRows_UpdateTotals;
    ProductRows_Cell(row, "100", "Td_Small", price);
    var number = ProductRows_Input("Number_" + n, 6);
    number.oninput = ProductRows_UpdateTotals;
    ProductRows_Cell(row, "100", "Td_Small", number);
    var amount = ProductRows_Input("Total_" + n, 8);
    amount.readOnly = true;
    ProductRows_Cell(row, "100", "Td_Small", amount);
  }, 30);
}
