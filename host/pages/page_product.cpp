// Product.asp: the product list (no Action), the add form (Add), the change form (Modifi), and the
// product writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID").
// The form's three chained selects name the product's sort: the deepest one chosen.
#include "catalogue/product.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "Product.asp";

// Numerically 0 ("0", "00", " 0.0 "), told from the digits, so that a number of any length is tested.
bool IsZero(const Variant& value) {
  return IsNumeric(value) && value.Text().find_first_of("123456789") == std::string::npos;
}

// The series, else the brand, else the category: the first of them that names a sort (anything but
// empty or 0, so that a value that is no number still meets the setter's test). None: the category's
// value, which the setter refuses.
Variant ChosenSort(const Request& request) {
  for (const char* select : {"SeriesSort", "BrandSort"}) {
    const Variant value = request.Form(select);
    if (!value.IsBlank() && !IsZero(value)) return value;
  }
  return request.Form("BigSort");
}

void AssignProductForm(const Request& request, Product& product) {
  product.Product_Name(request.Form("Name"));
  product.Product_SortID(ChosenSort(request));
  AssignPostedFields(request, {{"Provider", [&](const Variant& v) { product.Product_Provider(v); }},
                               {"CustomInfo", [&](const Variant& v) { product.Product_CustomInfo(v); }},
                               {"Remark", [&](const Variant& v) { product.Product_Remark(v); }}});
}

void AddProduct(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  AssignProductForm(request, *product);
  product->AddProdcut();
}

void ChangeProduct(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->Product_ID(request.QueryString("Id"));
  AssignProductForm(request, *product);
  product->ModifiProduct();
}

void DeleteProduct(Request& request, Response&) {
  auto product = CreateRecord<Product>("Quelvintorad.Product", kPage);
  product->Product_ID(request.QueryString("ID"));
  product->DelProduct();
}
}  // namespace

PageActions ProductActions() {
  return {Shows(&InterFace::Product_List),
          {{"Add", Shows(&InterFace::Product_Add), kShows},
           {"SaveAdd", AddProduct, kWrites},
           {"Modifi", Shows(&InterFace::Product_Modifi), kShows},
           {"ModifiSave", ChangeProduct, kWrites},
           {"Del", DeleteProduct, kWrites}}};
}

}  // namespace qv::host
