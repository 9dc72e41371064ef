// The product sort and product hosting pages over HTTP, signed in (ProductSort.asp, Product.asp): a
// category, a brand with its configuration and a series posted in code page 936 with the form's
// disabled fields left out, a product filed under the deepest sort chosen, the script data the
// change and add forms hand over, the delete of a category with what hangs below it (refused from
// another site), and a product delete that empties the application after which the pages still work.
#include <string>

#include <gtest/gtest.h>

#include "frame/fun.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using namespace qv::host;

using qv::testing::FormFields;
using qv::testing::Has;

// Builds the box a page is expected to answer with. The mode is the page to go on to after a
// success, or a CueURL_ constant: CueURL_Back for the refused posts and ids, CueURL_Close where
// the product page finds no sorts.
std::string Alert(std::string_view message, const Variant& mode) { return text_rules::CueBoxScript(message, mode); }

// Tests share one host and an administrator's browser. Most of them first call PostTree for a
// category, a brand and a series, then act through the pages and compare both the answer and the
// stored rows. Ids are looked up by name, never assumed.
class CatalogueSortsHost : public qv::testing::SignedInHost<CatalogueSortsHost> {
 protected:
  static void SetUpTestSuite() { StartSignedIn("catalogue-sorts", qv::testing::SignedInAs::kAdministrator); }
  void SetUp() override {
    // The fail codes go too: PostTree adds two by itself, and the change form's count of them is
    // compared with exactly 2.
    database_->ExecuteScript("DELETE FROM [Product_Sort]; DELETE FROM [Product_SortConfig]; DELETE FROM [Product_Product];"
                             " DELETE FROM [FailCode];");
    SignedInHost::SetUp();
  }

  // The signed-in browser's answers, as the pages' text.
  std::string Get(const std::string& path) {
    auto result = browser_.Get(path);
    EXPECT_TRUE(result) << path;
    return qv::testing::Text(result);
  }
  std::string Post(const std::string& path, const FormFields& fields) {
    auto result = browser_.Post(path, fields);
    EXPECT_TRUE(result) << path;
    return qv::testing::Text(result);
  }

  // Gives the first column of the first row as text, so counts are compared as strings, and two
  // counts can be joined and checked at once. The query must return a row.
  static std::string Query(const std::string& sql) { return database_->Query(sql)->Fields(0).Text(); }
  // The name is put between single quotes as it is, so it must not contain one. With equal names
  // the first row found is taken.
  static std::string IdOf(const std::string& table, const std::string& name) {
    return Query("SELECT [Id] FROM [" + table + "] WHERE [Name] = '" + name + "'");
  }

  // A category, a brand under it offering the two fail codes, a series under the brand.
  void PostTree() {
    // Fail codes are written straight to the database because they are just a precondition here;
    // the sorts go through the page under test.
    qv::testing::Seed seed(*database_);
    seed.FailCode({.name = "黑屏", .coding = "F1", .maintain_ids = "1"});
    seed.FailCode({.name = "花屏", .coding = "F2", .maintain_ids = "1"});
    // The second code is packed first on purpose. With ids 1 and 2 the list is "2|1", which later
    // shows that the posted order is kept and not sorted by id.
    const std::string fail_codes = IdOf("FailCode", "花屏") + "|" + IdOf("FailCode", "黑屏");
    // SortType 1 is a category, 2 a brand and 3 a series. The three posts must run in this order,
    // since each lower one needs the id of the one above as its SortID. An ASSERT that fails here
    // leaves PostTree but not the test that called it.
    ASSERT_TRUE(Has(Post("/ProductSort.asp?Action=SaveAdd", {{"Name", "电视"}, {"SortType", "1"}, {"Remark", ""}}),
                    Alert("[电视]添加成功!", "ProductSort.asp")));
    // The brand alone posts the configuration fields, and they end up in a Product_SortConfig row
    // of their own.
    ASSERT_TRUE(Has(Post("/ProductSort.asp?Action=SaveAdd",
                                  {{"Name", "青岚"}, {"SortType", "2"}, {"SortID", IdOf("Product_Sort", "电视")},
                                   {"ProductInfo", "型号|颜色"}, {"OrderInfo", "故障现象"}, {"FailCode", fail_codes},
                                   {"MaintainTerm", "365"}, {"Remark", "国产"}}),
                    Alert("[青岚]添加成功!", "ProductSort.asp")));
    ASSERT_TRUE(Has(Post("/ProductSort.asp?Action=SaveAdd",
                                  {{"Name", "S1"}, {"SortType", "3"}, {"SortID", IdOf("Product_Sort", "青岚")}, {"Remark", ""}}),
                    Alert("[S1]添加成功!", "ProductSort.asp")));
  }
};

TEST_F(CatalogueSortsHost, ThePagesNeedSignIn) {
  for (const char* path : {"/ProductSort.asp", "/Product.asp?Action=Add", "/ProductSort.asp?Action=Del&ID=1"}) {
    // A new browser for each path keeps the requests free of a signed-in session. The delete is
    // among them so that the gate is seen to cover an action as well as a form.
    auto result = qv::testing::Browser(host_).Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 302) << path;
  }
}

TEST_F(CatalogueSortsHost, ABrandPostedWithItsConfigurationComesBackInTheChangeForm) {
  PostTree();
  const std::string brand = IdOf("Product_Sort", "青岚");
  // A category has no parent: no SortID was posted and 0 is stored.
  EXPECT_EQ(Query("SELECT [SortId] FROM [Product_Sort] WHERE [Name] = '电视'"), "0");
  // Three sorts were added but one configuration row exists, the brand's.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_SortConfig]"), "1");

  const std::string form = Get("/productsort.ASP?Action=Modifi&Id=" + brand);
  const std::string fail_codes = IdOf("FailCode", "花屏") + "|" + IdOf("FailCode", "黑屏");
  // The script receives the configuration as one string with "##" between the fields: its id, the
  // sort's id, product fields, order fields, fail codes and term. With configuration 1 and brand 2
  // it begins "1##2##型号|颜色##". The bars inside a field separate its items, so the two separators
  // must not be mixed up.
  EXPECT_TRUE(Has(form, " var SortConfig = \"" + Query("SELECT [Id] FROM [Product_SortConfig]") + "##" + brand +
                            "##型号|颜色##故障现象##" + fail_codes + "##365\";"))
      << form;
  EXPECT_TRUE(Has(form, " var L_FC = 2;"));
  EXPECT_TRUE(Has(form, "action=\"ProductSort.asp?Action=ModifiSave&Id=" + brand + "\""));

  // The change keeps the configuration's packing rule: an empty item is refused.
  const FormFields changed = {{"Name", "青岚"}, {"SortType", "2"}, {"SortID", IdOf("Product_Sort", "电视")},
                              {"ProductInfo", "型号||颜色"}, {"OrderInfo", ""}, {"FailCode", ""}, {"MaintainTerm", "30"}};
  // "型号||颜色" would unpack into three items with an empty one in the middle.
  EXPECT_TRUE(Has(Post("/ProductSort.asp?Action=ModifiSave&Id=" + brand, changed),
                  Alert("产品自定义信息格式无效!", CueURL_Back)));
  // 999 is a well-formed id, so this reaches the lookup and fails there, not at the number check.
  EXPECT_TRUE(Has(Post("/ProductSort.asp?Action=ModifiSave&Id=999",
                                {{"Name", "新"}, {"SortType", "1"}, {"Remark", ""}}),
                  Alert("无此产品分类", CueURL_Back)));
}

TEST_F(CatalogueSortsHost, AProductIsFiledUnderTheDeepestSortChosen) {
  PostTree();
  const std::string category = IdOf("Product_Sort", "电视"), brand = IdOf("Product_Sort", "青岚"),
                    series = IdOf("Product_Sort", "S1");
  // The add form gets the brand's id together with its product fields, so that its script can tell
  // which fields belong to which brand.
  EXPECT_TRUE(Has(Get("/Product.asp?Action=Add"), "Arr_ConfigSort[0] = \"" + brand + "##型号|颜色\";"));
  // Both products name the same category and brand and differ in the series. A chosen series is
  // stored as the sort; "0" means none was chosen, and the brand is stored instead.
  const struct {
    const char* name;
    std::string series_choice;
    std::string filed_under;
  } cases[] = {{"彩电", series, series}, {"黑白电视", "0", brand}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd",
                                  {{"Name", c.name}, {"BigSort", category}, {"BrandSort", brand},
                                   {"SeriesSort", c.series_choice}, {"Provider", "华通"}, {"CustomInfo", "29寸|黑色"},
                                   {"Remark", ""}}),
                    Alert("产品添加成功!", "Product.asp")))
        << c.name;
    EXPECT_EQ(Query(std::string("SELECT [SortId] FROM [Product_Product] WHERE [Name] = '") + c.name + "'"), c.filed_under);
  }
  // With "0" at all three levels there is no sort to file the product under.
  EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", {{"Name", "无类"}, {"BigSort", "0"}, {"BrandSort", "0"},
                                                                 {"SeriesSort", "0"}, {"Provider", "华通"}}),
                  Alert("产品分类无效!", CueURL_Back)));

  const std::string id = IdOf("Product_Product", "彩电");
  // The list shows the name of the sort the product is filed under, here the series and not its
  // brand or category.
  EXPECT_TRUE(Has(Get("/Product.asp"), ">彩电</a></td>\r\n    <td>S1</td>"));
  // The product is packed as name, sort id, provider, custom fields and remark. One sort id is
  // handed over, the deepest. The remark is empty, which is why the string ends in "##".
  EXPECT_TRUE(Has(Get("/Product.asp?Action=Modifi&Id=" + id), "var Product = \"彩电##" + series + "##华通##29寸|黑色##\";"));
  EXPECT_TRUE(Has(Post("/Product.asp?Action=ModifiSave&Id=" + id,
                                {{"Name", "彩电"}, {"BigSort", category}, {"BrandSort", brand}, {"SeriesSort", series},
                                 {"Provider", "华通"}, {"CustomInfo", "34寸|银色"}, {"Remark", "换了"}}),
                  Alert("[彩电]修改成功!", "Product.asp")));
  EXPECT_EQ(Query("SELECT [CustomInfo] || '/' || [Remark] FROM [Product_Product] WHERE [Id] = " + id), "34寸|银色/换了");
}

TEST_F(CatalogueSortsHost, DeletingACategoryTakesItsBranchesButNotFromAnotherSite) {
  PostTree();
  const std::string category = IdOf("Product_Sort", "电视");
  // The answer is not checked here; the product count further down would be 0 if this post had
  // failed.
  Post("/Product.asp?Action=SaveAdd", {{"Name", "彩电"}, {"BigSort", category}, {"BrandSort", IdOf("Product_Sort", "青岚")},
                                                {"SeriesSort", IdOf("Product_Sort", "S1")}, {"Provider", "华通"}});
  auto forged = browser_.Get("/ProductSort.asp?Action=Del&ID=" + category, {{"Referer", "http://evil.example/"}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 403);
  // The category, the brand and the series are all still there, so the 403 came before any delete.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_Sort]"), "3");

  EXPECT_TRUE(Has(Get("/ProductSort.asp?Action=Del&ID=" + category), Alert("分类删除成功!", "ProductSort.asp")));
  // Two counts joined as text: "00" means no sort and no configuration row is left.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_Sort]") + Query("SELECT COUNT(*) FROM [Product_SortConfig]"), "00");
  // The delete stops at the sorts. The product stays, although the sort it was filed under is
  // gone.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_Product]"), "1");
  // Without any sort the product page asks for one first, even though a product row still exists.
  EXPECT_TRUE(Has(Get("/Product.asp"), Alert("请先添加产品分类", CueURL_Close)));
  EXPECT_TRUE(Has(Get("/ProductSort.asp"), "<b>无产品分类</b>"));
}

TEST_F(CatalogueSortsHost, AProductDeleteEmptiesTheApplicationAndTheNextRequestsStillWork) {
  PostTree();
  // Brand and series are "0", so this product is filed directly under the category.
  Post("/Product.asp?Action=SaveAdd", {{"Name", "彩电"}, {"BigSort", IdOf("Product_Sort", "电视")},
                                                {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}});
  const std::string id = IdOf("Product_Product", "彩电");
  EXPECT_TRUE(Has(Get("/Product.asp?Action=Del&ID=" + id), Alert("删除成功!", "Product.asp")));
  // Asking for the same delete again must find nothing, which shows that the first one took
  // effect.
  EXPECT_TRUE(Has(Get("/Product.asp?Action=Del&ID=" + id), Alert("该产品不存在!", CueURL_Back)));
  EXPECT_TRUE(Has(Get("/Product.asp"), "<b>无产品信息</b>"));
  // A page that relied on what the application held before the delete would fail here; the sort
  // list must still name the brand.
  EXPECT_TRUE(Has(Get("/ProductSort.asp"), ">青岚</a></td>"));
}

TEST_F(CatalogueSortsHost, IdsThatAreNoWholeNumbersWithin32BitsAreRefusedAndTheListsStillShow) {
  PostTree();
  Post("/Product.asp?Action=SaveAdd", {{"Name", "彩电"}, {"BigSort", IdOf("Product_Sort", "电视")},
                                                {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}});
  const std::string category = IdOf("Product_Sort", "电视"), brand = IdOf("Product_Sort", "青岚"),
                    product = IdOf("Product_Product", "彩电");
  // One below the series' id, to be used with ".5" added: if S1 has id 3 the request says 2.5, and
  // rounding up would delete S1.
  const std::string series_below = std::to_string(std::stoi(IdOf("Product_Sort", "S1")) - 1);
  // The cases cover fractions, an exponent form, a tiny decimal and whole numbers above
  // 2147483647. The message depends on the field: a bad id or SortID is called not a number, a bad
  // SortType an invalid type, and a bad BigSort a wrong choice of sort.
  const struct {
    std::string path;
    FormFields form;  // posted when not empty
    std::string alert;
  } cases[] = {
      // Rounded, these would name the next sort or product.
      {"/ProductSort.asp?Action=Del&ID=" + series_below + ".5", {}, "ID只能是数字!"},
      {"/Product.asp?Action=Del&ID=" + product + ".5", {}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=Del&ID=1E15", {}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=Modifi&Id=1000000000000000", {}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=Modifi&Id=0.0000001", {}, "ID只能是数字!"},
      {"/Product.asp?Action=Modifi&Id=99999999999", {}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=SaveAdd", {{"Name", "新"}, {"SortType", "2"}, {"SortID", "1000000000000000"}},
       "ID只能是数字!"},
      {"/ProductSort.asp?Action=SaveAdd", {{"Name", "新"}, {"SortType", "3"}, {"SortID", "0.0000001"}}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=SaveAdd", {{"Name", "新"}, {"SortType", "3"}, {"SortID", brand + ".5"}}, "ID只能是数字!"},
      {"/ProductSort.asp?Action=SaveAdd", {{"Name", "新"}, {"SortType", "300000000000"}}, "分类类型无效!"},
      {"/Product.asp?Action=SaveAdd",
       {{"Name", "新"}, {"BigSort", category + ".5"}, {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}},
       "请正确选择产品分类!"},
      {"/Product.asp?Action=SaveAdd",
       {{"Name", "新"}, {"BigSort", "1000000000000000"}, {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}},
       "请正确选择产品分类!"},
  };
  for (const auto& c : cases) {
    // An empty form marks a case that is sent as a GET.
    const std::string answer = c.form.empty() ? Get(c.path) : Post(c.path, c.form);
    EXPECT_TRUE(Has(answer, Alert(c.alert, CueURL_Back))) << c.path << "\n" << answer;
  }
  // "31" is three sorts followed by one product, not thirty-one: no refused delete removed a row
  // and no refused add stored one.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_Sort]") + Query("SELECT COUNT(*) FROM [Product_Product]"), "31");
  EXPECT_TRUE(Has(Get("/ProductSort.asp"), ">S1</a></td>"));
  EXPECT_TRUE(Has(Get("/Product.asp"), ">彩电</a></td>"));
}

TEST_F(CatalogueSortsHost, NamesAreStoredWithoutBlanksAtTheirEndsAndSoCompared) {
  PostTree();
  // With its blanks removed the name equals the existing category, and the message quotes the
  // trimmed form. The doubled backslash passes a backslash and an "n" on to the script, not a line
  // break.
  EXPECT_TRUE(Has(Post("/ProductSort.asp?Action=SaveAdd", {{"Name", " 电视 "}, {"SortType", "1"}}),
                  Alert("添加失败:\\n[电视]已经存在!", CueURL_Back)));
  const FormFields product = {{"Name", "彩电 "}, {"BigSort", IdOf("Product_Sort", "电视")}, {"BrandSort", "0"},
                              {"SeriesSort", "0"}, {"Provider", " 华通 "}};
  EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", product), Alert("产品添加成功!", "Product.asp")));
  EXPECT_EQ(Query("SELECT [Name] || '/' || [Provider] FROM [Product_Product]"), "彩电/华通");
  // The very same fields are posted again. The name still has its trailing blank, so the clash is
  // found only if it is trimmed before it is compared with the stored "彩电".
  EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", product), Alert("添加失败:[彩电]已经存在!", CueURL_Back)));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_Sort]") + Query("SELECT COUNT(*) FROM [Product_Product]"), "31");
}

// One name rule for products and sorts: what the packings that carry a name cannot hold is refused;
// markup characters are kept and escaped where the pages write them.
TEST_F(CatalogueSortsHost, ANameThePackingsCannotHoldIsRefusedAndMarkupIsKeptEscaped) {
  PostTree();
  const std::string category = IdOf("Product_Sort", "电视");
  // Bars and "##" are separators in the packed strings. A single "#" at either end is refused as
  // well, because beside a separator it gives "a###", which no longer shows where the name ends.
  for (const char* name : {"a|b", "a##b", "a$b", "#a", "a#"}) {
    EXPECT_TRUE(Has(Post("/ProductSort.asp?Action=SaveAdd", {{"Name", name}, {"SortType", "1"}}),
                    Alert(R"(分类名称含有['"-!=;:()@%*+/\-]等非法字符!)", CueURL_Back)))
        << name;
    // The category is a real one, so the name is the sole reason for the refusal.
    EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", {{"Name", name}, {"BigSort", category}, {"BrandSort", "0"},
                                                                   {"SeriesSort", "0"}, {"Provider", "华通"}}),
                    Alert(R"(产品名称含有['"-!=;:()@%*+/\-]等非法字符!)", CueURL_Back)))
        << name;
  }
  // A single "#" inside a name is allowed, since it cannot merge with a separator.
  EXPECT_TRUE(Has(Post("/Product.asp?Action=SaveAdd", {{"Name", "A&B<1>#2"}, {"BigSort", category},
                                                                 {"BrandSort", "0"}, {"SeriesSort", "0"}, {"Provider", "华通"}}),
                  Alert("产品添加成功!", "Product.asp")));
  const std::string id = IdOf("Product_Product", "A&B<1>#2");
  // In the list the name stands in HTML, so "&", "<" and ">" must appear as entities.
  EXPECT_TRUE(Has(Get("/Product.asp"), ">A&amp;B&lt;1&gt;#2</a></td>"));
  // The change form hands the whole name to its script.
  const std::string form = Get("/Product.asp?Action=Modifi&Id=" + id);
  // In the script string the name stands unescaped, unlike in the list. The four "#" at the end
  // are two separators around an empty custom field and before an empty remark.
  EXPECT_TRUE(Has(form, "var Product = \"A&B<1>#2##" + category + "##华通####\";")) << form;
}

TEST_F(CatalogueSortsHost, ACategoryThatWasOnceABrandTakesItsConfigurationRowWithIt) {
  PostTree();
  const std::string brand = IdOf("Product_Sort", "青岚");
  // The brand becomes a category, and no configuration fields are posted with the change.
  EXPECT_TRUE(Has(Post("/ProductSort.asp?Action=ModifiSave&Id=" + brand,
                                {{"Name", "青岚"}, {"SortType", "1"}, {"Remark", ""}}),
                  Alert("[青岚]修改成功!!", "ProductSort.asp")));
  // The change of type leaves the configuration row where it was.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_SortConfig] WHERE [SortId] = " + brand), "1");
  EXPECT_TRUE(Has(Get("/ProductSort.asp?Action=Del&ID=" + brand), Alert("分类删除成功!", "ProductSort.asp")));
  // The delete must look for a configuration row even though the sort is now a category. If it
  // went by the current type, the row would stay behind and point to a sort that no longer exists.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM [Product_SortConfig]"), "0");
}

}  // namespace
