// Values that reach the pages over HTTP as they were meant: characters beyond GBK posted as a GB2312
// page's form sends them come back as the same bytes, and page numbers, ids and stored numbers of any
// length or form never give a server error or the database error text.
#include <string>

#include <gtest/gtest.h>

#include "frame/database.h"
#include "host/pages/pages.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::Has;
using qv::testing::TestHost;

class ValuesAsMeantHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { host_.Start("values", [] { host::RegisterAllPages(); }); }
  static void TearDownTestSuite() { host_.Stop(); }
  void SetUp() override { TestHost::OpenDatabase()->ExecuteScript("DELETE FROM [Seller];"); }

  // The raw answer, code page 936 bytes as sent.
  static httplib::Result Get(const std::string& target) {
    auto result = host_.Client().Get(target);
    EXPECT_TRUE(result) << target;
    return result;
  }

  static inline TestHost host_;
};

TEST_F(ValuesAsMeantHost, CharactersBeyondGbkPostedComeBackAsTheSameBytes) {
  // "ab", "ǹ" (A8 BF), a CJK radical (FE 50), a user-defined code (AA A1), "r": raw bytes of the form.
  const std::string name_bytes = "ab%A8%BF%FE%50%AA%A1r";
  auto added = host_.Client().Post("/Seller.asp?Action=SaveAdd", "Name=" + name_bytes + "&Tel=&Mobile=139&Remark=",
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(added);
  EXPECT_EQ(TestHost::OpenDatabase()->Query("SELECT [Name] FROM [Seller]")->Fields(0).Text(), "abǹ⺁\uE000r");
  auto list = Get("/Seller.asp");
  EXPECT_TRUE(Has(list->body, "ab\xA8\xBF\xFE\x50\xAA\xA1r")) << list->body;
}

TEST_F(ValuesAsMeantHost, PageNumbersAndIdsOfAnyFormAnswerWithoutError) {
  host_.Client().Post("/Seller.asp?Action=SaveAdd", "Name=Wang&Tel=&Mobile=139&Remark=", "application/x-www-form-urlencoded");
  ASSERT_TRUE(Has(Get("/Seller.asp")->body, ">Wang</a>"));
  const std::string long_number = "1" + std::string(400, '0');
  for (const std::string& page : {long_number, std::string("2.5"), std::string("99999999999")}) {
    auto list = Get("/Seller.asp?page=" + page);
    EXPECT_EQ(list->status, 200) << page;
    EXPECT_FALSE(Has(list->body, ">Wang</a>")) << page;  // a page past the last
    EXPECT_FALSE(Has(qv::testing::Text(list), kDatabaseErrorText)) << page;
  }
  for (const char* id : {"1000000000000000", "0.0000001", "1e5"}) {
    auto form = Get(std::string("/Provider.asp?Action=Modifi&Id=") + id);
    EXPECT_EQ(form->status, 200) << id;
    EXPECT_FALSE(Has(qv::testing::Text(form), kDatabaseErrorText)) << id;
  }
}

// Numbers stored before they were refused (a parent id of 10^15 or 10^-7) join into the list's
// statements in plain decimals.
TEST_F(ValuesAsMeantHost, StoredNumbersOfAnyMagnitudeKeepTheSortListShowing) {
  auto database = TestHost::OpenDatabase();
  database->ExecuteScript("DELETE FROM [Product_Sort];"
                          "INSERT INTO [Product_Sort] ([SortId],[Name],[Type]) VALUES (1000000000000000,'大',2),"
                          "(0.0000001,'小',3);");
  auto list = Get("/ProductSort.asp");
  EXPECT_EQ(list->status, 200);
  const std::string text = qv::testing::Text(list);
  EXPECT_FALSE(Has(text, kDatabaseErrorText)) << text;
  database->ExecuteScript("DELETE FROM [Product_Sort];");
}

}  // namespace
