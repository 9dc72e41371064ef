// The product sort pages of InterFace: the list's type and parent cells (a parent that is gone
// leaves its cell empty), and the script data of the add and change forms: their blocks with and
// without fail codes or parents, the series left out of the parents, the change form's sort and
// configuration lines, and stored values that could break a script literal escaped.
#include "catalogue/product.h"
#include "frame/interface.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Finding two pieces in separate calls does not prove their order. Where neighbours matter, as
// with the cells of one row, the expected text is kept in a single piece.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class SortPagesTest : public testing::RecordTest {
 protected:
  // The parent comes first here, before name and type. Ids follow the order of insertion, and the
  // tests write them out as parents and in links, so seeds can't be reordered freely. A parent
  // without a row, such as 7, is accepted.
  void Sort(int parent, const char* name, int type, const char* remark = "") {
    seed.Sort({.name = name, .parent = parent, .type = type, .remark = remark});
  }
  // The fail codes and the term are the same for each configuration and come back in the
  // SortConfig line as "2|1" and 365.
  void Config(int sort, const char* items) {
    seed.SortConfig(
        {.sort = sort, .product_info = items, .order_info = "现象", .fail_codes = "2|1", .maintain_term = 365});
  }
  // The list is ids joined by "|", stored as text; the form hands it over unchanged as the last
  // field of an Arr_FC entry.
  void FailCode(const char* name, const char* coding, const char* list) {
    seed.FailCode({.name = name, .coding = coding, .maintain_ids = list});
  }
};

TEST_F(SortPagesTest, TheListShowsEachSortsTypeAndParentAndLinksToItsChangeAndCascadingDelete) {
  Sort(0, "电视", 1);
  Sort(1, "<青岚>&", 2, "a<b>");
  Sort(7, "孤儿系列", 3);  // its brand is gone
  InterFace page;
  page.ProductSort_List();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 产品分类</title>"));
  EXPECT_TRUE(Has(fake.Body(), "</head><Body >"));
  EXPECT_TRUE(Has(page.Html, ">管 理 产 品 类 别<"));
  EXPECT_TRUE(Has(page.Html, "<td>产品名称</td>\r\n    <td>产品类型</td>\r\n    <td>所属类型</td>\r\n    <td>备注</td>"));
  // A category has parent 0, and its parent cell repeats the type name 产品大类. An empty parent cell
  // therefore means that the parent's row is missing, as for 孤儿系列 below.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"ProductSort.asp?Action=Modifi&Id=1\">电视</a></td>\r\n"
                             "    <td>产品大类</td>\r\n    <td>产品大类</td>\r\n    <td></td>"));
  // The name is HTML-encoded in the link, while the parent cell shows the name looked up through
  // parent id 1.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"ProductSort.asp?Action=Modifi&Id=2\">&lt;青岚&gt;&amp;</a></td>\r\n"
                             "    <td>产品品牌</td>\r\n    <td>电视</td>\r\n    <td>a&lt;b&gt;</td>"));
  EXPECT_TRUE(Has(page.Html, ">孤儿系列</a></td>\r\n    <td>产品系列</td>\r\n    <td></td>\r\n    <td></td>"));
  // The encoded name also goes into the onclick attribute, where a raw < or & from a stored name
  // would damage the markup. The \n must reach the page as two characters for the confirm box.
  EXPECT_TRUE(Has(page.Html, "onclick=\"if(confirm('系统将删除该分类属下所有信息\\n确定要删除[&lt;青岚&gt;&amp;]？'))"
                             "{document.location.href='ProductSort.asp?Action=Del&ID=2'}\">删除</a></td>"));

  // A second page object on the same request starts with its own Html, so the checks below can't
  // be met by rows of the first list.
  Run("DELETE FROM [Product_Sort]");
  InterFace empty;
  empty.ProductSort_List();
  EXPECT_TRUE(Has(empty.Html, "<td colspan=\"5\" align=\"center\"><b>无产品分类</b></td>"));
  EXPECT_TRUE(Has(empty.Html, "<td colspan=\"5\" align=\"right\">页次：1/1"));
}

TEST_F(SortPagesTest, TheAddFormHandsOverTheFailCodesAndTheSortsThatCanBeParents) {
  // Fail codes and sorts are numbered separately, so both tables start at id 1.
  FailCode("黑屏", "F1", "1|2");
  FailCode("花屏", "F2", "3");
  Sort(0, "电视", 1);
  // The remark holds a real line break and double quotes, either of which would end the script
  // literal early if it went out unescaped.
  Sort(1, "青岚", 2, "第一行\r\n\"引号\"");
  Sort(2, "S1", 3);
  InterFace page;
  page.ProductSort_Add();
  EXPECT_TRUE(Has(fake.Body(), "<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>\r\n"
                               "<script language=\"javascript\" src=\"/Script/ProductSort_Add.Js\"></script>"));
  // Two script blocks are expected, fail codes first. L_Sort is 2 although three sorts are stored:
  // the count has to match the entries left after the series is dropped. Each entry carries the
  // remark as a fifth field, which the product form's tree does not have, so "1##0##电视##1##" ends
  // with an empty remark.
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\n"
                            " var L_FC = 2;\r\n"
                            " var Arr_FC = new Array(L_FC);\r\n"
                            "     Arr_FC[0] = \"1##黑屏##F1##1|2\";\r\n"
                            "     Arr_FC[1] = \"2##花屏##F2##3\";\r\n"
                            "</Script>\r\n"
                            "<Script Language=\"JavaScript\">\r\n"
                            "var L_Sort = 2;\r\n"
                            "var Arr_Sort = new Array(L_Sort);\r\n"
                            "Arr_Sort[0] = \"1##0##电视##1##\";\r\n"
                            "Arr_Sort[1] = \"2##1##青岚##2##第一行\\r\\n\\\"引号\\\"\";\r\n"
                            "</Script>\r\n",
                            0),
            0u);
  // Searches the entire form, so the series must not turn up as an option or in a later script
  // either.
  EXPECT_FALSE(Has(page.Html, "S1"));
  EXPECT_TRUE(Has(page.Html, "<form action=\"ProductSort.asp?Action=SaveAdd\" method=\"post\" name=\"AddSort\" id=\"AddSort\">"));
  EXPECT_TRUE(Has(page.Html, ">添 加 产 品 类 别<"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"SortType\" id=\"SortType\" onChange=\"ShowConfig();\">"));
  // The parent list starts disabled, as do the configuration inputs with their placeholder text;
  // the change form renders the same controls enabled.
  EXPECT_TRUE(Has(page.Html, "<select name=\"SortID\" id=\"SortID\" disabled><option value=\"0\">请选择所属分类</option>"));
  EXPECT_TRUE(Has(page.Html, "<input name=\"ProductInfo\" type=\"text\" id=\"ProductInfo\" value=\"此项目当前无效!\" "
                             "size=\"60\" readonly disabled> <input type=\"button\" name=\"Info\" id=\"Info\" "
                             "value=\" 定义产品信息 \" onClick=\"Button_Product();\" disabled>"));
  EXPECT_TRUE(Has(page.Html, "id=\"MaintainTerm\" value=\"此项目当前无效!\" size=\"10\" disabled> 天"));
  for (const char* panel : {"<div id=\"Div_Product\" name=\"Div_Product\" style=\"display:none;\">",
                            "<div id=\"Div_Order\" name=\"Div_Order\" style=\"display:none;\">",
                            "<div id=\"Div_MC\" name=\"Div_MC\" style=\"display:none;\">",
                            "<span id=\"Span_Order\">无信息</span>", "onClick=\"Button_ModifiMC();\""}) {
    // Streaming the piece names the panel that is missing when one pass of the loop fails.
    EXPECT_TRUE(Has(page.Html, panel)) << panel;
  }
}

TEST_F(SortPagesTest, WithoutFailCodesOrParentsTheAddFormAlertsAndDeclaresAnEmptyParentList) {
  InterFace page;
  page.ProductSort_Add();
  // The cue is sent with CueURL_Continue, so the alert does not end the page: the form is still
  // drawn, as the last check shows.
  EXPECT_TRUE(Has(fake.Body(), text_rules::CueBoxScript("请先添加故障代码", Variant(CueURL_Continue))));
  // The fail code block is left out altogether when there are no codes, while the parent list is
  // still declared with a count of 0.
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\nvar L_Sort = 0;\r\n"
                            "var Arr_Sort = new Array(L_Sort);\r\n</Script>\r\n<table",
                            0),
            0u);
  EXPECT_TRUE(Has(page.Html, "name=\"AddSort\""));
}

TEST_F(SortPagesTest, TheChangeFormHandsOverTheSortAndForABrandItsConfiguration) {
  FailCode("黑屏", "F1", "1");
  Sort(0, "电视", 1);
  Sort(1, "青##岚", 2);  // "##" is handed over as it is
  // The configuration row gets its own id, 1, although it belongs to sort 2; both numbers appear
  // in the SortConfig line.
  Config(2, "型号|颜色");
  fake.request().AddQuery("Id", "2");
  InterFace page;
  page.ProductSort_Modifi();
  EXPECT_TRUE(Has(fake.Body(), "</head><Body onLoad=\"LoadInfo();\">\r\n"
                               "<script language=\"javascript\" src=\"/Script/ProductSort_Modifi.Js\"></script>\r\n"
                               "<script language=\"javascript\" src=\"/Script/Comman.Js\"></script>"));
  // Everything from the fail codes to SortConfig shares one script block here. The sort being
  // changed is itself among the possible parents, as Arr_Sort[1]. SortConfig lists the row's id,
  // the sort's id, product items, order items, fail codes and term, so "1##2##" is row 1 of sort
  // 2.
  EXPECT_TRUE(Has(page.Html, "     Arr_FC[0] = \"1##黑屏##F1##1\";\r\n"
                             "var L_Sort = 2;\r\nvar Arr_Sort = new Array(L_Sort);\r\n"
                             "Arr_Sort[0] = \"1##0##电视##1##\";\r\nArr_Sort[1] = \"2##1##青##岚##2##\";\r\n"
                             " var SortInfo = \"2##1##青##岚##2##\";\r\n"
                             " var SortConfig = \"1##2##型号|颜色##现象##2|1##365\";\r\n</Script>\r\n"));
  EXPECT_TRUE(Has(page.Html, "<form action=\"ProductSort.asp?Action=ModifiSave&Id=2\" method=\"post\" "
                             "name=\"ModifiSort\" id=\"ModifiSort\">"));
  EXPECT_TRUE(Has(page.Html, ">修 改 产 品 类 别<"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"SortType\" id=\"SortType\" onChange=\"ChangeType();\">"));
  // Unlike in the add form, the parent list is enabled from the start.
  EXPECT_TRUE(Has(page.Html, "<select name=\"SortID\" id=\"SortID\"><option value=\"0\">请选择所属分类</option>"));
  EXPECT_TRUE(Has(page.Html, "<input name=\"Name\" type=\"text\" id=\"Name\" value=\"\" size=\"80\">"));
  EXPECT_TRUE(Has(page.Html, "id=\"FailCode\" value=\"\" size=\"60\" readonly> <input"));
}

TEST_F(SortPagesTest, TheChangeFormOfACategoryWithoutFailCodesHasOneWellFormedBlock) {
  Sort(0, "电视", 1);
  // A series directly below a category is unusual but accepted by the seed. It gets id 2 and is
  // what the second half of the test opens.
  Sort(1, "S1", 3);
  fake.request().AddQuery("Id", "1");
  InterFace page;
  page.ProductSort_Modifi();
  EXPECT_TRUE(Has(fake.Body(), "alert('请先添加故障代码');</Script>"));
  // With no fail codes the script tag has to be opened by the next part, or the block would lack
  // its start. A category has no configuration, yet SortConfig is still declared, as an empty
  // text.
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\nvar L_Sort = 1;\r\n"
                            "var Arr_Sort = new Array(L_Sort);\r\nArr_Sort[0] = \"1##0##电视##1##\";\r\n"
                            " var SortInfo = \"1##0##电视##1##\";\r\n var SortConfig = \"\";\r\n</Script>\r\n<table",
                            0),
            0u);

  // A series, with no sort left that can be a parent: no L_Sort at all.
  Run("DELETE FROM [Product_Sort] WHERE [Id] = 1");
  // The first request already carries Id=1, so the series is opened through a new request, with
  // temp published to its application.
  testing::FakeRequest request;
  temp.Publish(request.application());
  request.request().AddQuery("Id", "2");
  InterFace series;
  series.ProductSort_Modifi();
  // The SortInfo line keeps parent 1 although that row has just been deleted. Where the add form
  // declares L_Sort = 0, this form declares nothing for an empty parent list.
  EXPECT_EQ(series.Html.rfind("<Script Language=\"JavaScript\">\r\n var SortInfo = \"2##1##S1##3##\";\r\n"
                              " var SortConfig = \"\";\r\n</Script>\r\n",
                              0),
            0u);
}

TEST_F(SortPagesTest, TheChangeFormGoesBackForAMissingOrUnknownSort) {
  // A missing Id and one that is not a number get the same answer; 9 is well formed but has no row
  // and gets its own.
  const struct {
    const char* id;
    const char* message;
  } cases[] = {{nullptr, "无效分类!"}, {"abc", "无效分类!"}, {"9", "无此产品分类"}};
  for (const auto& c : cases) {
    // A request per case keeps the answers apart, since each page writes its alert into the
    // request's body.
    testing::FakeRequest request;
    temp.Publish(request.application());
    if (c.id) request.request().AddQuery("Id", c.id);
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.ProductSort_Modifi(); }));
    EXPECT_TRUE(Has(request.Body(), Back(c.message))) << c.message;
    // Nothing of the form may follow the alert.
    EXPECT_FALSE(Has(request.Body(), "<form"));
  }
}

}  // namespace
}  // namespace qv
