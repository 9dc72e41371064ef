// The transfer pages of InterFace: the transfer form's own head with the date calendar's set-up, its
// two stock choices and the end of its page, the list with its show links, no-record row and pager,
// and the show page, reached by the list's "ID" link or refused without one.
#include "frame/interface.h"
#include "tests/trade/document_fixture.h"
#include "trade/add_page_head.h"

namespace qv {
namespace {

// Checks the transfer add form, list and show page of InterFace by exact HTML fragments. The add
// form puts its whole page, head included, into page.Html and leaves the response body empty,
// whereas the list and the show page send their head to the body and the rest to Html. Tests seed
// stocks and transfers, set the query on the fake request and then run a page method, so whatever
// a page needs has to be in place before the call.
bool Has(const std::string& html, std::string_view piece) { return html.find(piece) != std::string::npos; }

class TransferPagesTest : public testing::DocumentTest {
 protected:
  // Transfers made here share one code and date, so the returned id is what a list link can be
  // recognised by.
  int32_t AddTransfer(int32_t from, int32_t to, const std::string& remark = "补货") {
    return seed.Transfer(
        {.coding = "QLT9", .from_stock = from, .to_stock = to, .add_date = "2026-12-27", .remark = remark});
  }
};

TEST_F(TransferPagesTest, TheAddFormSetsUpTheCalendarAndOffersEveryStockTwice) {
  {
    // With no stock and no product yet, each select holds just its 0 option, and the names line
    // still declares its variable, with an empty text.
    InterFace page;
    page.Prepare_Add();
    EXPECT_TRUE(Has(page.Html, "<select name=\"OutStock\" id=\"OutStock\"><option value=\"0\">请选择出货仓库</option></select>"));
    EXPECT_TRUE(Has(page.Html, "<select name=\"InStock\" id=\"InStock\"><option value=\"0\">请选择收货仓库</option></select>"));
    EXPECT_TRUE(Has(page.Html, "\r\nvar Product_AutoStr =\"\";\r\n</script>\r\n"));
  }
  // The option lists below spell out ids 1 and 2, so these two have to be the first stocks added,
  // in this order.
  const int32_t one = AddStock("一号库");
  AddStock("二号库");
  // The held product supplies the name expected in Product_AutoStr further down.
  Hold("电视机", one, 2);
  InterFace page;
  page.Prepare_Add();
  const std::string& html = page.Html;
  // This page carries its own head in Html; anything in the body would mean that a second head had
  // been written.
  EXPECT_TRUE(fake.Body().empty());
  // Searching backwards from position 0 can match only at the very start, so the result is 0 if
  // the page begins with this text and npos if not.
  EXPECT_EQ(html.rfind("<head>\r\n<link href=\"/Css/Style.Css\" rel=\"stylesheet\" type=\"text/css\">\r\n", 0), 0u);
  EXPECT_TRUE(Has(html, "<title>青岚禾泰德售后管理系统 -- 同价调拨</title>\r\n"
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                        "<script language=\"javascript\" src=\"/Script/popupCalendar.js\" ></script>\r\n"
                        "<script language=\"javascript\" src=\"/Script/Prepare.Js\"></script>\r\n"));
  EXPECT_TRUE(Has(html, "</head>\r\n<script>\r\n var oCalendarChs=new PopupCalendar(\"oCalendarChs\");   "
                        "//初始化控件时,请给出实例名称:oCalendarChs\r\n"));
  EXPECT_TRUE(Has(html, " oCalendarChs.weekDaySting=new Array(\"日\",\"一\",\"二\",\"三\",\"四\",\"五\",\"六\");\r\n"));
  // One fragment running from the month names to the body tag fixes the order: the calendar is set
  // up and the names are assigned before the body, whose onLoad calls Load().
  EXPECT_TRUE(Has(html, "\"十一月\",\"十二月\");\r\n oCalendarChs.oBtnTodayTitle=\"今天\";oCalendarChs.oBtnCancelTitle=\"取消\";\r\n"
                        " oCalendarChs.Init();\r\nvar Product_AutoStr =\"电视机\";\r\n</script>\r\n"
                        "<body onLoad=\"Load();\" onclick=\"divclick();\" onkeydown=\"KeyDown();\">\r\n"));
  EXPECT_TRUE(Has(html, "  <form action=\"?Action=SaveAdd\" method=\"post\" name=\"Prepare\" id=\"Prepare\">\r\n"));
  EXPECT_TRUE(Has(html, "id=\"Orderdate\" value=\"\" size=\"45\" readonly onclick=\"getDateString(this,oCalendarChs)\">"));
  const std::string stocks = "<option value=\"1\">一号库</option><option value=\"2\">二号库</option></select>";
  EXPECT_TRUE(Has(html, "<option value=\"0\">请选择出货仓库</option>" + stocks));
  EXPECT_TRUE(Has(html, "<option value=\"0\">请选择收货仓库</option>" + stocks));
  EXPECT_TRUE(Has(html, "<a href=\"#\" onClick=\"AddPrepare();\"><img src=\"/Images/Add.gif\" border=\"0\"></a>产 品 名 称"));
  EXPECT_TRUE(Has(html, "value=\" 调 拨 \">"));
  EXPECT_FALSE(Has(html, "OrderTotal"));
  EXPECT_TRUE(html.ends_with(AutocompletePopup() + "</body>\r\n</html>\r\n"));
}

TEST_F(TransferPagesTest, TheListLinksEveryCellToTheTransferAndPages) {
  {
    // The empty list is checked first, because rows seeded later stay in the database for the rest
    // of the test.
    InterFace page;
    page.Prepare_List();
    EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 调拨查询</title>"));
    EXPECT_TRUE(Has(page.Html, "    <td height=\"23\" colspan=\"5\"><strong>无调拨信息</strong></td>"));
    EXPECT_TRUE(Has(page.Html, "<td height=\"23\" colspan=\"5\">页次：1/1"));
  }
  const int32_t from = AddStock("总<库>"), to = AddStock("分库");
  // This transfer is added before the 20 below, which makes it the oldest of 21 and leaves it
  // alone on page 2.
  const std::string link = "<a href=\"?Action=ShowPrepare&ID=" + std::to_string(AddTransfer(from, to, "a<br>b")) + "\">";
  for (int i = 0; i < 20; ++i) AddTransfer(from, to);
  InterFace first;
  first.Prepare_List();
  // Without this check, a list that ignored the page number and printed all the rows would pass
  // too.
  EXPECT_FALSE(Has(first.Html, link));  // the oldest is on page 2
  fake.request().AddQuery("page", "2");
  InterFace page;
  page.Prepare_List();
  EXPECT_TRUE(Has(page.Html, "    <td height=\"23\">" + link + "QLT9</a></td>\r\n    <td>" + link + "总&lt;库&gt;</a></td>\r\n"
                             "    <td>" + link + "分库</a></td>\r\n    <td>" + link + "2026-12-27</a></td>\r\n"
                             "    <td>" + link + "a<br>b</a></td>\r\n"));
  EXPECT_TRUE(Has(page.Html, "<a href='?J=1&page=1'>"));
}

TEST_F(TransferPagesTest, TheShowPageFindsTheListsIdAndShowsTheRowsInInputs) {
  // C++ doesn't fix which AddStock runs first, so the two ids may swap. Each name still lands in
  // its own role, and the checks below go by name.
  const int32_t id = AddTransfer(AddStock("总库"), AddStock("分库"));
  seed.TransferProduct({.transfer = id, .product = "电视机", .number = 3, .remark = "x\"y"});
  fake.request().AddQuery("ID", std::to_string(id).c_str());
  InterFace page;
  page.Prepare_Show();
  const std::string& html = page.Html;
  EXPECT_TRUE(Has(fake.Body(), "<title>青岚禾泰德售后管理系统 -- 调拨查询</title>"));
  EXPECT_TRUE(Has(html, "    <tr colspan=\"2\" class=\"topbg\">\r\n    <td colspan=\"3\" align=\"center\">调 拨 单</td>"));
  // Both stock inputs are named Coding, so the label before each is part of the fragment; without
  // it, swapped stocks would go unnoticed.
  EXPECT_TRUE(Has(html, "出货仓库:\r\n      <input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" value=\"总库\" size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "入货仓库:\r\n      <input name=\"Coding\" type=\"text\" class=\"l_input\" id=\"Coding\" value=\"分库\" size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "id=\"Orderdate\" value=\"2026-12-27\" size=\"30\" readonly>"));
  EXPECT_TRUE(Has(html, "<td width=\"200\" class=\"Td_Small\"><input name=\"Product\" type=\"text\" class=\"l_input\" "
                        "id=\"Product\" value=\"电视机\" size=\"30\" readonly></td>"));
  EXPECT_TRUE(Has(html, "id=\"Number\" value=\"3\" size=\"6\" readonly>"));
  // The value stands in a double-quoted attribute, where a bare quote would end it after the x.
  EXPECT_TRUE(Has(html, "<td class=\"Td_RightSmall\"><input name=\"Remark\" type=\"text\" class=\"l_input\" id=\"Remark\" "
                        "value=\"x&quot;y\" size=\"80\" readonly></td>"));
}

TEST_F(TransferPagesTest, TheShowPageWithoutAnIdAlertsBeforeAnyHead) {
  InterFace page;
  EXPECT_EQ(AlertOf([&] { page.Prepare_Show(); }), Back("ID无效!"));
  // The whole body equals the alert, so no head came before it, unlike the stock change form,
  // which alerts after its head.
  EXPECT_EQ(fake.Body(), Back("ID无效!"));
}

}  // namespace
}  // namespace qv
