// The product pages of InterFace: the add and change forms, and the paged list. The forms hand
// /Script/Product.Js and /Script/Product_Modifi.Js the whole sort tree and every brand's product
// custom item names as script data, with which the scripts fill the three chained sort selects and
// the hidden panel where the user enters the product's custom values; the change form's values reach
// its fields only through the script variable Product.
#include <string>

#include "catalogue/product.h"
#include "catalogue/product_sorts_page_parts.h"
#include "frame/entity_page.h"
#include "frame/interface.h"
#include "frame/markup.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

namespace {
constexpr const char* kListedPage = "Product.Asp";

// Sorts: Id, SortId, Name, Type (no remark). Brand configurations: SortId, Product_Info.
const ScriptArray kSortLines{"L_Sort", "Arr_Sort", {0, 1, 2, 3}};
const ScriptArray kConfigLines{"L_ConfigSort", "Arr_ConfigSort", {1, 2}};

std::string ProductForm(std::string action) {
  const std::string sorts = PlaceholderSelect("BigSort", "请选择大类", "Sel_BigSort();") + " " +
                            PlaceholderSelect("BrandSort", "请选择品牌", "Sel_BrandSort();") + " " +
                            PlaceholderSelect("SeriesSort", "请选择系列");
  const std::string custom_info =
      "<input name=\"CustomInfo\" type=\"text\" id=\"CustomInfo\" value=\"\" size=\"80\" readonly> "
      "<input type=\"button\" name=\"Order\" id=\"Order\" value=\" 定义产品信息 \" onClick=\"Button_CustomInfo();\">";
  return FormTable({.action = std::move(action),
                    .name = "AddProduct",
                    .title = "添 加 产 品",
                    .rows = {{"产品名称:", true, TextInput("Name", Variant(""))},
                             {"所属分类:", true, sorts},
                             {"供应商:", true, TextInput("Provider", Variant(""))},
                             {"自定义信息:", false, custom_info},
                             {"产品备注:", false, TextArea("Remark", Variant(""))}},
                    .submit = " 修 改 "});
}

// The hidden panel where the script lays out the brand's items for the product's values.
std::string CustomInfoPanel() {
  return "<div id=\"Div_CustomInfo\" name=\"Div_CustomInfo\" style=\"display:none;\">\r\n"
         "<form name=\"Form_Product\">\r\n" +
         TableStart(250) +
         "  <tr class=\"topbg\">\r\n    <td align=\"center\">产 品 信 息</td>\r\n  </tr>\r\n"
         "  <tr class=\"tdbg\">\r\n    <td><span id=\"Span_Product\">无信息</span></td>\r\n  </tr>\r\n"
         "  <tr class=\"tdbg\">\r\n    <td align=\"center\"><input name=\"ProNum\" type=\"hidden\" value=\"0\">"
         "<input type=\"button\" name=\"Submit2\" id=\"Submit2\" value=\" 修 改 \" onClick=\"Button_ModifiProduct();\">"
         "</td>\r\n  </tr>\r\n"
         "</table>\r\n</form>\r\n</div>\r\n";
}
}  // namespace

void InterFace::Product_Add() {
  WriteCataloguePageHead(fun(), "产品添加", "onLoad=\"LoadInfo();\"", {kCommonScript, "/Script/Product.Js"});
  const Variant sorts = db().Execute("Select * From [Product_Sort]", "", StrType_Arr);
  const Variant configs = db().Execute("Select * From [Product_SortConfig]", "", StrType_Arr);
  Html += kScriptBlockStart + ScriptArrayLines(kSortLines, sorts) + ScriptArrayLines(kConfigLines, configs) +
          kScriptBlockEnd;
  Html += ProductForm("Product.asp?Action=SaveAdd") + CustomInfoPanel();
}

void InterFace::Product_Modifi() {
  WriteCataloguePageHead(fun(), "产品修改", "onLoad=\"LoadInfo();\"", {kCommonScript, "/Script/Product_Modifi.Js"});
  Html += kScriptBlockStart;
  const Variant sorts = db().Execute("Select * From [Product_Sort]", "", StrType_Arr);
  if (sorts.IsRows()) Html += ScriptArrayLines(kSortLines, sorts);
  const Variant configs = db().Execute("Select * From [Product_SortConfig]", "", StrType_Arr);
  if (configs.IsRows()) Html += ScriptArrayLines(kConfigLines, configs);

  Product& product = Owned(product_);
  product.FileNames(Variant(kListedPage));
  product.Product_ID(fun().RequestID("Id"));
  product.ProductOne();
  Html += "var Product = " +
          ScriptRecord({product.Product_Name(), product.Product_SortID(), product.Product_Provider(),
                        product.Product_CustomInfo(), product.Product_Remark()}) +
          ";\r\n";
  Html += kScriptBlockEnd;
  Html += ProductForm("Product.asp?Action=ModifiSave&Id=" + HtmlEscape(product.Product_ID().Text())) +
          CustomInfoPanel();
}

void InterFace::Product_List() {
  WriteCataloguePageHead(fun(), "产品分类", "", {kCommonScript});
  Product& product = Owned(product_);
  product.FileNames(Variant(kListedPage));
  product.ProductList();
  const Variant sorts = db().Execute("Select * From [Product_Sort]", "", StrType_Arr);
  if (!sorts.IsRows()) fun().CueBox(Variant("请先添加产品分类"), Variant(CueURL_Close));
  // The names of the sorts whose id is the product's sort id: none when its sort is gone. The sorts
  // come in the order of their ids, Longs: a Long sort id is then found by halving; otherwise each
  // sort is compared.
  const RowArray& all = sorts.Rows();
  bool ascending_longs = true;
  for (int s = 0; s < all.RowCount() && ascending_longs; ++s) {
    ascending_longs = all.At(0, s).type() == VarType::Long && (s == 0 || all.At(0, s - 1).CLng() < all.At(0, s).CLng());
  }
  auto sort_name = [&](const RowArray& rows, int row) {
    const Variant& sort_id = rows.At(2, row);
    std::string names;
    if (ascending_longs && sort_id.type() == VarType::Long) {
      int low = 0, high = all.RowCount();
      while (low < high) {
        const int middle = low + (high - low) / 2;
        if (all.At(0, middle).CLng() < sort_id.CLng()) low = middle + 1;
        else high = middle;
      }
      if (low < all.RowCount() && all.At(0, low).CLng() == sort_id.CLng()) names = HtmlEscape(all.At(2, low).Text());
      return names;
    }
    for (int s = 0; s < all.RowCount(); ++s) {
      if (all.At(0, s).Equals(sort_id)) names += HtmlEscape(all.At(2, s).Text());
    }
    return names;
  };
  Html = ListTable(fun(),
                   {.title = "管 理 产 品 信 息",
                    .columns = {{"名称"}, {"产品类别"}, {"备注"}, {"删除"}},
                    .name_column = 1,
                    .cells = {{.column = 2, .markup = sort_name}, {5}},
                    .change_link = "Product.asp?Action=Modifi&Id=",
                    .delete_link = "Product.asp?Action=Del&ID=",
                    .confirm_prefix = "系统将删除该分类属下所有信息\\n",
                    .no_record = "无产品信息",
                    .pager_base = "Product.asp?J=1"},
                   product.Arr_ProductList);
}

}  // namespace qv
