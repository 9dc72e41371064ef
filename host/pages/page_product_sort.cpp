// ProductSort.asp: the sort list (no Action), the add form (Add), the change form (Modifi), and the
// sort writes: SaveAdd, ModifiSave (the id from the query key "Id") and Del (the id from "ID"), which
// takes the sort's branches with it. A disabled field of the form is not posted: an absent parent is
// stored as 0, absent configuration fields as empty.
#include "catalogue/product.h"
#include "host/pages/pages.h"
#include "host/pages/record_actions.h"

namespace qv::host {

namespace {
constexpr const char* kPage = "ProductSort.asp";

void AssignSortForm(const Request& request, Product& sort) {
  AssignPostedFields(request, {{"Name", [&](const Variant& v) { sort.Sort_Name(v); }},
                               {"SortType", [&](const Variant& v) { sort.Sort_Type(v); }},
                               {"SortID", [&](const Variant& v) { sort.Sort_SortId(v); }},
                               {"ProductInfo", [&](const Variant& v) { sort.SortConfig_ProInfo(v); }},
                               {"OrderInfo", [&](const Variant& v) { sort.SortConfig_OrdInfo(v); }},
                               {"FailCode", [&](const Variant& v) { sort.SortConfig_FailCode(v); }},
                               {"MaintainTerm", [&](const Variant& v) { sort.SortConfig_MaintainTerm(v); }},
                               {"Remark", [&](const Variant& v) { sort.Sort_Remark(v); }}});
}

void AddProductSort(Request& request, Response&) {
  auto sort = CreateRecord<Product>("Quelvintorad.Product", kPage);
  AssignSortForm(request, *sort);
  sort->AddSort();
}

void ChangeProductSort(Request& request, Response&) {
  auto sort = CreateRecord<Product>("Quelvintorad.Product", kPage);
  sort->Sort_ID(request.QueryString("Id"));
  AssignSortForm(request, *sort);
  sort->ProductSortModifi();
}

void DeleteProductSort(Request& request, Response&) {
  auto sort = CreateRecord<Product>("Quelvintorad.Product", kPage);
  sort->Sort_ID(request.QueryString("ID"));
  sort->DelProductSort();
}
}  // namespace

PageActions ProductSortActions() {
  return {Shows(&InterFace::ProductSort_List),
          {{"Add", Shows(&InterFace::ProductSort_Add), kShows},
           {"SaveAdd", AddProductSort, kWrites},
           {"Modifi", Shows(&InterFace::ProductSort_Modifi), kShows},
           {"ModifiSave", ChangeProductSort, kWrites},
           {"Del", DeleteProductSort, kWrites}}};
}

}  // namespace qv::host
