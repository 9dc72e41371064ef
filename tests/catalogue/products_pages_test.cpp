// The product pages of InterFace: the script data of the add and change forms (the whole sort tree
// without remarks, each brand's product items, and the product being changed, with "##" handed over
// as it is and line breaks escaped), their forms, and the list with its sort cell, which stays empty
// for a product whose sort is gone and which closes the window while there is no sort at all.
#include "catalogue/product.h"
#include "frame/interface.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// A plain substring search: a hit says nothing about where the piece stands or how often it
// occurs. Tests that care about position use rfind(text, 0) == 0 instead, which can match only at
// the very start.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class ProductPagesTest : public testing::RecordTest {
 protected:
  // The seeds rely on ids being handed out as 1, 2, 3 in insertion order: 青岚 names 1 as its
  // parent, S1 names 2, and the configuration belongs to sort 2. The expected scripts spell these
  // ids out, so the order must stay. The remark on 电视 is there to break the exact match if remarks
  // were ever written into the script.
  void Tree() {
    seed.Sort({.name = "电视", .parent = 0, .type = 1, .remark = "不交出"});
    seed.Sort({.name = "青岚", .parent = 1, .type = 2});
    seed.Sort({.name = "S1", .parent = 2, .type = 3});
    seed.SortConfig(
        {.sort = 2, .product_info = "型号|颜色", .order_info = "现象", .fail_codes = "1", .maintain_term = 365});
  }
  // The sort id goes in unchecked, so a test can store a product under a sort that has no row,
  // such as 42.
  void AddProduct(const char* name, int sort, const char* custom_info, const char* remark) {
    seed.Product({.name = name, .sort = sort, .provider = "华通", .custom_info = custom_info, .remark = remark});
  }
};

TEST_F(ProductPagesTest, TheAddFormHandsOverTheSortTreeAndTheBrandsItemsAfterWhatHtmlHolds) {
  Tree();
  InterFace page;
  // Text already in Html must survive in front of the script block, which shows that the form
  // appends instead of replacing.
  page.Html = "ahead|";
  page.Product_Add();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 产品添加</title>"));
  EXPECT_TRUE(Has(fake.Body(), "</head><Body onLoad=\"LoadInfo();\">\r\n"
                               "<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>\r\n"
                               "<script language=\"javascript\" src=\"/Script/Product.Js\"></script>"));
  // Compares the whole block exactly, from the preset text up to the table that follows it. A tree
  // entry is id##parent##name##type, so "3##2##S1##3" is series 3 under brand 2; a configuration
  // entry is the brand's id and its packed items.
  EXPECT_EQ(page.Html.rfind("ahead|<Script Language=\"JavaScript\">\r\n"
                            "var L_Sort = 3;\r\nvar Arr_Sort = new Array(L_Sort);\r\n"
                            "Arr_Sort[0] = \"1##0##电视##1\";\r\nArr_Sort[1] = \"2##1##青岚##2\";\r\n"
                            "Arr_Sort[2] = \"3##2##S1##3\";\r\n"
                            "var L_ConfigSort = 1;\r\nvar Arr_ConfigSort = new Array(L_ConfigSort);\r\n"
                            "Arr_ConfigSort[0] = \"2##型号|颜色\";\r\n</Script>\r\n<table",
                            0),
            0u);
  EXPECT_TRUE(Has(page.Html, "<form action=\"Product.asp?Action=SaveAdd\" method=\"post\" name=\"AddProduct\" id=\"AddProduct\">"));
  EXPECT_TRUE(Has(page.Html, ">添 加 产 品<"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"BigSort\" id=\"BigSort\" onChange=\"Sel_BigSort();\"><option value=\"0\">请选择大类</option></select> "
                             "<select name=\"BrandSort\" id=\"BrandSort\" onChange=\"Sel_BrandSort();\"><option value=\"0\">请选择品牌</option></select> "
                             "<select name=\"SeriesSort\" id=\"SeriesSort\"><option value=\"0\">请选择系列</option></select>"));
  EXPECT_TRUE(Has(page.Html, "<input name=\"CustomInfo\" type=\"text\" id=\"CustomInfo\" value=\"\" size=\"80\" readonly> "
                             "<input type=\"button\" name=\"Order\" id=\"Order\" value=\" 定义产品信息 \" onClick=\"Button_CustomInfo();\">"));
  EXPECT_TRUE(Has(page.Html, "value=\" 修 改 \""));
  EXPECT_TRUE(Has(page.Html, "<div id=\"Div_CustomInfo\" name=\"Div_CustomInfo\" style=\"display:none;\">"));
  EXPECT_TRUE(Has(page.Html, "<span id=\"Span_Product\">无信息</span>"));
}

TEST_F(ProductPagesTest, TheAddFormOfEmptyTablesDeclaresZeroCountsAndEmptyArrays) {
  InterFace page;
  page.Product_Add();
  // The counts and arrays are still declared when both tables are empty, so a script reading
  // L_Sort or L_ConfigSort finds 0 and not an undefined name.
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\nvar L_Sort = 0;\r\nvar Arr_Sort = new Array(L_Sort);\r\n"
                            "var L_ConfigSort = 0;\r\nvar Arr_ConfigSort = new Array(L_ConfigSort);\r\n</Script>\r\n",
                            0),
            0u);
  // Having no sorts is not an error for the add form, while the product list stops with an alert
  // in the same state.
  EXPECT_FALSE(Has(fake.Body(), "alert("));
}

TEST_F(ProductPagesTest, TheChangeFormHandsOverTheProductAsStoredButEscapedForTheScript) {
  Tree();
  // The name contains the field separator itself, and the remark ends in one real backslash after
  // a real line break; together they cover what is passed through and what has to be escaped.
  AddProduct("彩##电", 3, "29寸|黑色", "第一行\r\n第二行\\");
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.Product_Modifi();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 产品修改</title>"));
  EXPECT_TRUE(Has(fake.Body(), "<script language=\"javascript\" src=\"/Script/Product_Modifi.Js\"></script>"));
  // The fields are name, sort, provider, custom info and remark. The stored line break must arrive
  // as the four characters \r\n and the single backslash as two, since a raw line break would end
  // the JavaScript string literal with a syntax error. The "##" in the name stays, so splitting
  // this line gives one part more than there are fields.
  EXPECT_TRUE(Has(page.Html, "Arr_ConfigSort[0] = \"2##型号|颜色\";\r\n"
                             "var Product = \"彩##电##3##华通##29寸|黑色##第一行\\r\\n第二行\\\\\";\r\n</Script>\r\n"));
  EXPECT_TRUE(Has(page.Html, "<form action=\"Product.asp?Action=ModifiSave&Id=1\" method=\"post\" name=\"AddProduct\""));
  EXPECT_TRUE(Has(page.Html, ">添 加 产 品<"));
  // The input is written empty although the product has a name; the name is handed over in the
  // Product line checked above.
  EXPECT_TRUE(Has(page.Html, "<input name=\"Name\" type=\"text\" id=\"Name\" value=\"\" size=\"80\">"));
}

TEST_F(ProductPagesTest, TheChangeFormDeclaresOnlyTheTablesThatHaveRowsAndGoesBackForAMissingProduct) {
  // Tree() is left out on purpose: with no sorts and no configurations the block holds just the
  // Product line, where the add form would declare zero counts.
  AddProduct("彩电", 3, "", "");
  fake.request().AddQuery("Id", "1");
  {
    InterFace page;
    page.Product_Modifi();
    // Empty custom info and an empty remark still keep their separators, hence the four # at the
    // end: the line always splits into the same fields.
    EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\nvar Product = \"彩电##3##华通####\";\r\n</Script>\r\n", 0),
              0u);
  }
  // A null id means the query has no Id at all, which is answered differently from a well-formed
  // id without a row.
  const struct {
    const char* id;
    const char* message;
  } cases[] = {{nullptr, "产品无效!"}, {"9", "该产品不存在!"}};
  for (const auto& c : cases) {
    // Each case gets its own request, so the body searched below holds that case's answer alone.
    // The new request brings its own application object, to which temp must be published before
    // the page is built.
    testing::FakeRequest request;
    temp.Publish(request.application());
    if (c.id) request.request().AddQuery("Id", c.id);
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.Product_Modifi(); }));
    EXPECT_TRUE(Has(request.Body(), Back(c.message))) << c.message;
    // The page must stop before it draws anything, so no empty change form follows the alert.
    EXPECT_FALSE(Has(request.Body(), "<form"));
  }
}

TEST_F(ProductPagesTest, TheListShowsTheSortNameOrNothingWhenTheSortIsGone) {
  Tree();
  AddProduct("彩电", 3, "", "<b>新</b>");
  AddProduct("旧款", 42, "", "");
  InterFace page;
  page.Product_List();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 产品分类</title>"));
  EXPECT_TRUE(Has(page.Html, ">管 理 产 品 信 息<"));
  EXPECT_TRUE(Has(page.Html, "<td>名称</td>\r\n    <td>产品类别</td>\r\n    <td>备注</td>\r\n    <td>删除</td>"));
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"Product.asp?Action=Modifi&Id=1\">彩电</a></td>\r\n"
                             "    <td>S1</td>\r\n    <td>&lt;b&gt;新&lt;/b&gt;</td>"));
  // The second product points at sort 42, which Tree() does not create. Its row must still be
  // listed, with an empty sort cell; the second empty cell is its remark.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"Product.asp?Action=Modifi&Id=2\">旧款</a></td>\r\n    <td></td>\r\n    <td></td>"));
  // The doubled backslash in the C++ literal puts \n as two characters into the page, and the
  // browser's script turns them into a line break inside the confirm box.
  EXPECT_TRUE(Has(page.Html, "confirm('系统将删除该分类属下所有信息\\n确定要删除[彩电]？')){document.location.href="
                             "'Product.asp?Action=Del&ID=1'}\">删除</a>"));

  // Only the products go; the sorts stay, so the list gets past its check for sorts and reaches
  // the row for an empty list. That row spans the four columns, and the pager still says page 1 of
  // 1.
  Run("DELETE FROM [Product_Product]");
  InterFace empty;
  empty.Product_List();
  EXPECT_TRUE(Has(empty.Html, "<td colspan=\"4\" align=\"center\"><b>无产品信息</b></td>"));
  EXPECT_TRUE(Has(empty.Html, "<td colspan=\"4\" align=\"right\">页次：1/1"));
}

TEST_F(ProductPagesTest, TheListClosesTheWindowWhileThereIsNoSortEvenWithProducts) {
  // The product is there to show that the check looks at the sorts: a list with something to show
  // is refused all the same.
  AddProduct("彩电", 3, "", "");
  InterFace page;
  page.Html = "kept";
  EXPECT_TRUE(testing::Stops([&] { page.Product_List(); }));
  // Matching the end of the body shows that nothing is written after the closing script.
  EXPECT_TRUE(fake.Body().ends_with(text_rules::CueBoxScript("请先添加产品分类", Variant(CueURL_Close))));
  EXPECT_EQ(page.Html, "kept");
}

}  // namespace
}  // namespace qv
