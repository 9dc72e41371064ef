// The maintain code and fail code pages of InterFace: the fragments that matter (page head, form
// action and names, values shown back, list cells and links, the maintain-code script data and the
// chooser variants, no-record rows, the refusals before any body is built).
#include "catalogue/product.h"
#include "frame/interface.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Renders the maintain code and fail code pages against seeded rows and a fake request, then looks
// for exact pieces of markup. The page head with its script tags is looked for in the response
// body, the form or list in page.Html. A refused page makes testing::Stops return true, and its
// alert script is the tail of the body. Seeded rows get their ids in order of insertion, and the
// literal ids in the expectations rest on that. Has is a plain substring search: it is
// case-sensitive, and line breaks and spaces inside a piece count.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class CodePagesTest : public testing::RecordTest {
 protected:
  // Goes into the fixture's one request, so the value must be added before the page method runs
  // and is still there for later pages of the same test.
  void Query(const char* key, const char* value) { fake.request().AddQuery(key, value); }
  // Sets only the ordinary price. The VipPrice stays unset and shows as 0, so the two price
  // columns can be told apart: 0, then 12.5.
  void AddMaintainCode(const std::string& coding, const std::string& name) {
    seed.MaintainCode({.name = name, .coding = coding, .price = 12.5});
  }
  // The list holds maintain code ids joined by '|', such as "1|2". It is stored as given, so a
  // test can also seed text that is no such list.
  void AddFailCode(const char* coding, const char* name, const char* list) {
    seed.FailCode({.name = name, .coding = coding, .maintain_ids = list});
  }
};

TEST_F(CodePagesTest, MaintainCodeAddFormPostsToTheHostingPageWithItsRedLabels) {
  InterFace page;
  page.MaintainCode_Add();
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 维修代码</title>"));
  EXPECT_TRUE(Has(fake.Body(), "src=\"/Script/Comman.Js\""));
  // The form action is spelled MainTainCode.asp, the links of the list MaintainCode.asp. As the
  // search is case-sensitive, changing either spelling fails a test.
  EXPECT_TRUE(Has(page.Html, "<form action=\"MainTainCode.asp?Action=SaveAdd\" method=\"post\" "
                             "name=\"AddMaintainCode\" id=\"AddMaintainCode\">"));
  EXPECT_TRUE(Has(page.Html, ">添 加 维 修 代 码<"));
  // Label and input are one piece across the line break, which ties the red label to this very
  // field and not just to some field on the page.
  EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">编&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;号</font></td>\r\n"
                             "    <td><input name=\"Coding\" type=\"text\" id=\"Coding\" title=\"只能是数字和字母\" "
                             "value=\"\" size=\"80\">"));
  EXPECT_TRUE(Has(page.Html, "<font color=\"#FF0000\">名&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;称</font>"));
  EXPECT_TRUE(Has(page.Html, ">维修价格(保内)</td>\r\n    <td><input name=\"VipPrice\" type=\"text\" id=\"VipPrice\" "
                             "value=\"0\" size=\"80\">元</td>"));
  // Beginning the piece at id=" keeps it from matching the VipPrice input, whose id also ends in
  // Price.
  EXPECT_TRUE(Has(page.Html, "id=\"Price\" value=\"0\" size=\"80\">元</td>"));
  EXPECT_TRUE(Has(page.Html, "value=\" 添 加 \""));
}

TEST_F(CodePagesTest, MaintainCodeListShowsCodeNameAndBothPricesWithItsLinksOrTheNoRecordRow) {
  {
    // The inner block ends this page before the row is added and the next page is created.
    InterFace page;
    page.MaintainCode_List();
    EXPECT_TRUE(Has(page.Html, "<td colspan=\"5\" align=\"right\"><b>无维修代码!</b></td>"));
    // An empty list still shows its pager, as page 1 of 1 and not 1 of 0.
    EXPECT_TRUE(Has(page.Html, "<td colspan=\"5\" align=\"right\">页次：1/1"));
  }
  AddMaintainCode("A1", "换<屏>");
  InterFace page;
  page.MaintainCode_List();
  EXPECT_TRUE(Has(page.Html, ">维 修 代 码<"));
  EXPECT_TRUE(Has(page.Html, "<td width=\"150\">代码编号</td>"));
  // All four cells are in one piece, so their order is checked too: code, name, VipPrice 0, price
  // 12.5. The stored name 换<屏> must come out with &lt; and &gt;, or the browser would read a tag.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"MaintainCode.asp?Action=Modifi&Id=1\">A1</a></td>\r\n"
                             "    <td>换&lt;屏&gt;</td>\r\n    <td>0</td>\r\n    <td>12.5</td>"));
  // The question names the code the user knows, A1, while the address carries the row's id, 1.
  EXPECT_TRUE(Has(page.Html, "confirm('确定要删除[A1]？')){document.location.href='MaintainCode.asp?Action=Del&ID=1'}"));
  EXPECT_TRUE(Has(page.Html, "共有1"));
}

TEST_F(CodePagesTest, MaintainCodeChangeFormShowsTheCodeOrGoesBackWithoutAnId) {
  {
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.MaintainCode_Modifi(); }));
    EXPECT_TRUE(fake.Body().ends_with(Back("代码ID无效!")));
    // Html still being empty shows that the id is checked before any part of the form is built.
    EXPECT_EQ(page.Html, "");
  }
  AddMaintainCode("A1", "换\"屏\"");
  Query("Id", "1");
  InterFace page;
  page.MaintainCode_Modifi();
  // The form has its id in the action's query string, so the save request names the row that was
  // opened.
  EXPECT_TRUE(Has(page.Html, "<form action=\"MainTainCode.asp?Action=ModifiSave&Id=1\" method=\"post\" "
                             "name=\"ModifiMaintainCode\" id=\"ModifiMaintainCode\">"));
  EXPECT_TRUE(Has(page.Html, ">修 改 维 修 代 码<"));
  EXPECT_TRUE(Has(page.Html, "id=\"Coding\" title=\"只能是数字和字母\" value=\"A1\""));
  // A bare quote would end the value attribute right after 换, so the stored quotes have to appear
  // as &quot;.
  EXPECT_TRUE(Has(page.Html, "id=\"Name\" value=\"换&quot;屏&quot;\""));
  EXPECT_TRUE(Has(page.Html, "id=\"VipPrice\" value=\"0\""));
  EXPECT_TRUE(Has(page.Html, "id=\"Price\" value=\"12.5\""));
  EXPECT_TRUE(Has(page.Html, "value=\" 修 改 \""));
}

TEST_F(CodePagesTest, FailCodePagesHandTheScriptEveryMaintainCodeOneLineAPerArrayAndRow) {
  AddMaintainCode("A1", "换屏");
  AddMaintainCode("B2", "换电池");
  AddMaintainCode("C3", "清洁");
  InterFace page;
  page.FailCode_Add();
  EXPECT_TRUE(Has(fake.Body(), "src=\"/Script/Comman.Js\"></script>"));
  EXPECT_TRUE(Has(fake.Body(), "src=\"/Script/FailCode.Js\"></script>"));
  // rfind with position 0 can match only at the very start: it gives 0 if Html begins with this
  // text and npos otherwise. The script data therefore has to stand before the form. Three seeded
  // codes give L_MC = 3.
  EXPECT_EQ(page.Html.rfind(
                "<Script Language=\"JavaScript\">\r\nvar L_MC = 3;\r\nvar Arr_MCId = new Array(L_MC);\r\n"
                "var Arr_MCName = new Array(L_MC);\r\nvar Arr_MCCoding = new Array(L_MC);\r\n",
                0),
            0u);
  EXPECT_TRUE(Has(page.Html, " Arr_MCId[0]   = \"1\";\r\n Arr_MCName[0] = \"换屏\";\r\n Arr_MCCoding[0] = \"A1\";\r\n"));
  // The closing tag follows entry 2 directly, so the last index fits the length 3: ids 1 to 3 sit
  // at indexes 0 to 2.
  EXPECT_TRUE(Has(page.Html, " Arr_MCId[2]   = \"3\";\r\n Arr_MCName[2] = \"清洁\";\r\n Arr_MCCoding[2] = \"C3\";\r\n"
                             "</Script>\r\n"));
  EXPECT_TRUE(Has(page.Html, "<form action=\"FailCode.asp?Action=SaveAdd\" method=\"post\" name=\"AddFailCode\" "
                             "id=\"AddFailCode\">"));
  EXPECT_TRUE(Has(page.Html, ">添 加 故 障 代 码<"));
  EXPECT_TRUE(Has(page.Html, ">代码编号:</td>\r\n    <td><input name=\"Coding\" type=\"text\" value=\"\" size=\"80\">"));
  EXPECT_TRUE(
      Has(page.Html, "<input name=\"SelectMC\" type=\"text\" id=\"SelectMC\" value=\"\" size=\"80\" readonly>"));
  // A new fail code has nothing to hand over, so the argument is an empty string; the change form
  // passes two values here.
  EXPECT_TRUE(Has(page.Html, "onclick=\"ShowMC_List('');\""));
  // The chooser of the add page.
  EXPECT_TRUE(Has(page.Html, "<div name=\"MC_List\" id=\"MC_List\" style=\"display:none;\">"));
  EXPECT_TRUE(Has(page.Html, "<form action=\"\" method=\"post\" name=\"AddMC\" id=\"AddMC\">"));
  // The add and change pages write Mc_Name, the list page MC_Name. Script looks up element ids by
  // exact case, so one does not stand for the other.
  EXPECT_TRUE(Has(page.Html, "定义<span id=\"Mc_Name\"></span>维修代码"));
  EXPECT_TRUE(Has(page.Html, "<td>操作</td>"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"Maintain\" size=\"10\" class=\"SList\"></select>"));
  EXPECT_TRUE(Has(page.Html, "onclick=\"checkform();\""));
  // The chooser of the list page ends with a hidden frame; this one must have none.
  EXPECT_FALSE(Has(page.Html, "iframe"));
}

// The script is written once for the maintain codes as they are, and again after any of them changes.
TEST_F(CodePagesTest, FailCodePagesHandTheScriptOfTheMaintainCodesAsTheyAreNow) {
  AddMaintainCode("A1", "换屏");
  // Nothing changes between the rounds, so a script kept from the first has to serve the second
  // just as well.
  for (int round = 0; round < 2; ++round) {
    InterFace page;
    page.FailCode_List();
    EXPECT_TRUE(Has(page.Html, "var L_MC = 1;\r\n")) << round;
    EXPECT_TRUE(Has(page.Html, " Arr_MCName[0] = \"换屏\";\r\n")) << round;
  }
  // The test clears nothing itself. A script still kept from the rounds above would say L_MC = 1
  // and lack B2.
  AddMaintainCode("B2", "换电池");
  InterFace page;
  page.FailCode_Add();
  EXPECT_TRUE(Has(page.Html, "var L_MC = 2;\r\n"));
  EXPECT_TRUE(Has(page.Html, " Arr_MCName[1] = \"换电池\";\r\n Arr_MCCoding[1] = \"B2\";\r\n</Script>\r\n"));
}

TEST_F(CodePagesTest, ScriptDataAndListArgumentsAreEscapedForTheirPlace) {
  // Values a crafted write could have stored: a line break in a name, quotes in a list.
  AddMaintainCode("A1", "换\r\n屏</script>");
  AddFailCode("F1", "黑屏", "1');alert(1);('");
  InterFace page;
  page.FailCode_List();
  // A raw line break would end the string literal with a syntax error, and </script> would close
  // the element even inside a string. Hence the escapes \r\n and <\/.
  EXPECT_TRUE(Has(page.Html, " Arr_MCName[0] = \"换\\r\\n屏<\\/script>\";\r\n"));
  // Two layers are needed in an onclick attribute. Each quote gets a backslash for the script
  // string and then becomes &#39; for the HTML; the browser decodes the attribute first, so the
  // script sees \' and the string goes on.
  EXPECT_TRUE(Has(page.Html, "onclick=\"ModifiFC('F1','1\\&#39;);alert(1);(\\&#39;','1');\""));
}

TEST_F(CodePagesTest, FailCodeListRowsHandModifiFCTheCodeListAndIdAndTheChooserSavesIntoTheFrame) {
  AddMaintainCode("A1", "换屏");
  AddFailCode("F1", "黑&屏", "1|2");
  InterFace page;
  page.FailCode_List();
  EXPECT_TRUE(Has(page.Html, "</Script>\r\n<form action=\"\" method=\"post\" name=\"FailCodeList\" id=\"AddFailList\">"));
  EXPECT_TRUE(Has(page.Html, ">管 理 故 障 代 码<"));
  EXPECT_TRUE(Has(page.Html, "<td width=\"210\">含维修代码</td>\r\n    <td width=\"50\">删除</td>"));
  // ModifiFC takes the code, its list and its id, in that order. The list is handed over as
  // stored: 2 is in it although only maintain code 1 exists.
  EXPECT_TRUE(Has(page.Html, "<td><a href=\"?Action=Modifi&Id=1\">F1</a></td>\r\n    <td>黑&amp;屏</td>\r\n"
                             "    <td><input type=\"button\" name=\"MMC\" id=\"MMC\" value=\" 定义维修代码 \" "
                             "onclick=\"ModifiFC('F1','1|2','1');\"></td>"));
  EXPECT_TRUE(Has(page.Html, "confirm('确定要删除[F1]？')){document.location.href='FailCode.asp?Action=Del&ID=1'}"));
  // The chooser of the list page.
  EXPECT_TRUE(Has(page.Html, "定义<span id=\"MC_Name\"></span>维修代码"));
  EXPECT_TRUE(Has(page.Html, "<td>操 作</td>"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"Maintain\" id=\"Maintain\" size=\"10\" class=\"SList\">"));
  EXPECT_TRUE(Has(page.Html, "<select name=\"SelectCode\" id=\"SelectCode\" size=\"10\" class=\"SList\">"));
  EXPECT_TRUE(Has(page.Html, "onclick=\"SubmitForm();\"><input type=\"hidden\" name=\"SelectMC\" id=\"SelectMC\" value=\"\">"));
  EXPECT_TRUE(Has(page.Html, "</table>\r\n<iframe name=\"SaveMCList\" style=\"display:none\"></iframe>\r\n</div>\r\n"));

  // Only the fail codes go. Maintain code A1 has to stay, since without any the list is refused
  // and no empty row is shown.
  Run("DELETE FROM [FailCode]");
  {
    InterFace empty;
    empty.FailCode_List();
    EXPECT_TRUE(Has(empty.Html, "<td colspan=\"4\" align=\"right\"><b>无故障,请添加</b></td>\r\n  </tr>\r\n"
                                "  <tr class=\"tdbg\">\r\n    <td colspan=\"4\" align=\"right\">页次：1/1"));
  }
  // Enough rows for a second page. F0, inserted first, is expected there, so the list puts it
  // behind later ones.
  for (int i = 0; i < 21; ++i) {
    const std::string n = std::to_string(i);
    seed.FailCode({.name = "n" + n, .coding = "F" + n, .maintain_ids = "1"});
  }
  Query("page", "2");
  InterFace second;
  second.FailCode_List();
  EXPECT_TRUE(Has(second.Html, "<a href='FailCode.asp?J=1'><font color='#000000'>首页</font></a>"));
  EXPECT_TRUE(Has(second.Html, ">F0</a></td>"));
}

TEST_F(CodePagesTest, AddAndListPagesWithoutMaintainCodesSendTheUserToThemAndBuildNothing) {
  // With a fail code present, the lack of maintain codes is the one reason left for refusing the
  // list.
  AddFailCode("F1", "黑屏", "1");
  for (void (InterFace::*member)() : {&InterFace::FailCode_Add, &InterFace::FailCode_List}) {
    // Without this, the text left by the first member would satisfy the ends_with checks of the
    // second.
    fake.response().Clear();
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { (page.*member)(); }));
    EXPECT_TRUE(fake.Body().ends_with(To("MaintainCode.asp", "请先添加维修代码")));
    EXPECT_TRUE(fake.Body().ends_with("window.location.href='MaintainCode.asp';</Script>"));
    EXPECT_EQ(page.Html, "");
  }
}

TEST_F(CodePagesTest, FailCodeChangeFormShowsTheFailCodeWithOrWithoutMaintainCodes) {
  AddFailCode("F1", "黑屏", "1|2");
  Query("Id", "1");
  {
    InterFace page;
    page.FailCode_Modifi();
    // Unlike the add and list pages, the change form opens without maintain codes and just leaves
    // out the script data.
    EXPECT_FALSE(Has(page.Html, "<Script"));
    EXPECT_TRUE(Has(page.Html, "<form action=\"FailCode.asp?Action=ModifiSave&Id=1\" method=\"post\" "
                               "name=\"AddFailCode\" id=\"AddFailCode\">"));
    EXPECT_TRUE(Has(page.Html, ">修 改 故 障 代 码<"));
    EXPECT_TRUE(Has(page.Html, "<input name=\"Coding\" type=\"text\" value=\"F1\" size=\"80\">"));
    EXPECT_TRUE(Has(page.Html, "id=\"Name\" value=\"黑屏\""));
    EXPECT_TRUE(
        Has(page.Html, "<input name=\"SelectMC\" type=\"text\" id=\"SelectMC\" value=\"1|2\" size=\"80\" readonly>"));
    EXPECT_TRUE(Has(page.Html, "onclick=\"ShowMC_List('FcName','1');\""));
    EXPECT_TRUE(Has(page.Html, "定义<span id=\"Mc_Name\"></span>维修代码"));
    EXPECT_TRUE(Has(page.Html, "value=\" 修 改 \""));
  }
  AddMaintainCode("A1", "换屏");
  InterFace page;
  page.FailCode_Modifi();
  EXPECT_EQ(page.Html.rfind("<Script Language=\"JavaScript\">\r\nvar L_MC = 1;", 0), 0u);
}

TEST_F(CodePagesTest, FailCodeChangeFormRefusesAnIdThatIsNotANumberOrNamesNoFailCode) {
  // "abc" fails as a number. "5" passes that check and fails at the lookup, as no fail code is
  // seeded.
  const struct {
    const char* id;
    const char* message;
  } cases[] = {{"abc", "代码ID无效!"}, {"5", "该ID不存在!"}};
  for (const auto& c : cases) {
    // A request of its own for each case keeps the Id of one from reaching the next. Its
    // application is new as well, so temp has to be published into it before the page runs.
    testing::FakeRequest request;
    temp.Publish(request.application());
    request.request().AddQuery("Id", c.id);
    InterFace page;
    EXPECT_TRUE(testing::Stops([&] { page.FailCode_Modifi(); }));
    EXPECT_TRUE(request.Body().ends_with(Back(c.message))) << c.id;
  }
}

}  // namespace
}  // namespace qv
