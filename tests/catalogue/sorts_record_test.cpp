// Product sorts and brand configurations: the property tests as a table (the configuration lists
// checked for their packing and their one width limit), the add and change of brands with their
// configuration rows, the names unique over all levels, changes of missing sorts, a sort changed into
// a brand, and the delete that takes a sort's branches with it but leaves products alone, or nothing
// when one of its deletes fails.
#include <functional>
#include <memory>

#include "catalogue/product.h"
#include "frame/entity_lookup_cache.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Works the sort side of Product: set the properties, call an add, change, load or delete, then
// compare the answer and what the tables hold. Product_Sort is a tree linked by SortId, with
// categories at parent 0, brands below them and series below brands. A brand also has a row in
// Product_SortConfig under its own id, so the tests watch both tables together. Names and ConfigOf
// read them by SQL, apart from the object under test.
constexpr const char* kPage = "ProductSort.asp";

class SortRecordTest : public testing::RecordTest {
 protected:
  // A new object for each step: releasing one clears the thread's request context, which only a
  // newly created object takes again.
  static std::unique_ptr<Product> Sort() {
    auto sort = std::make_unique<Product>();
    sort->FileNames(kPage);
    return sort;
  }
  // Fills the configuration for every type, although only a brand stores it; that lets a test show
  // that a category or series ignores it. The term is empty by default, which a brand does not
  // accept. Types are given as posted text: "1" category, "2" brand, "3" series.
  static std::unique_ptr<Product> Filled(const char* name, const char* type, const char* parent = "",
                                         const char* term = "") {
    auto sort = Sort();
    sort->Sort_Name(name);
    sort->Sort_Type(type);
    sort->Sort_SortId(parent);
    sort->SortConfig_ProInfo("型号|颜色");
    sort->SortConfig_OrdInfo("故障现象");
    sort->SortConfig_FailCode("2|1");
    sort->SortConfig_MaintainTerm(term);
    sort->Sort_Remark("");
    return sort;
  }
  // Adds just the sort row, even for a brand, and returns its id for use as a parent. Parent 0
  // means the top level.
  int Insert(const std::string& name, int type, int parent) {
    return seed.Sort({.name = name, .parent = parent, .type = type});
  }
  // The configuration differs from the one in Filled, for instance term 90 and a single product
  // item, so a change that was really written shows up.
  int InsertBrand(const std::string& name, int parent) {
    const int id = Insert(name, Product::SortType_Brand, parent);
    seed.SortConfig({.sort = id, .product_info = "型号", .order_info = "现象", .fail_codes = "1", .maintain_term = 90});
    return id;
  }
  // The inner query fixes the order by id, so names come in order of insertion. GROUP_CONCAT over
  // no rows gives NULL, which COALESCE turns into an empty text.
  std::string Names() {
    return Column("SELECT COALESCE(GROUP_CONCAT([Name], ','), '') FROM (SELECT [Name] FROM [Product_Sort] ORDER BY [Id])")
        .Text();
  }
  // Slashes separate the columns because the lists contain bars themselves. A NULL in one column
  // would make the whole text NULL.
  std::string ConfigOf(int sort) {
    return Column("SELECT [Product_Info] || '/' || [Order_Info] || '/' || [FailCode_Id] || '/' || [MaintainTerm] "
                  "FROM [Product_SortConfig] WHERE [SortId] = " + std::to_string(sort))
        .Text();
  }
};

TEST_F(SortRecordTest, PropertiesRefuseWithTheirMessagesAndTheListsMustKeepTheirPacking) {
  auto sort = Sort();
  using Setter = std::function<void(const Variant&)>;
  // Lambdas are used because the names are overloaded as getter and setter. The table below points
  // at them, so they have to live as long as it does.
  const Setter id = [&](const Variant& v) { sort->Sort_ID(v); };
  const Setter parent = [&](const Variant& v) { sort->Sort_SortId(v); };
  const Setter name = [&](const Variant& v) { sort->Sort_Name(v); };
  const Setter type = [&](const Variant& v) { sort->Sort_Type(v); };
  const Setter remark = [&](const Variant& v) { sort->Sort_Remark(v); };
  const Setter config_id = [&](const Variant& v) { sort->SortConfig_ID(v); };
  const Setter config_sort = [&](const Variant& v) { sort->SortConfig_SortId(v); };
  const Setter product_items = [&](const Variant& v) { sort->SortConfig_ProInfo(v); };
  const Setter order_items = [&](const Variant& v) { sort->SortConfig_OrdInfo(v); };
  const Setter fail_codes = [&](const Variant& v) { sort->SortConfig_FailCode(v); };
  const Setter term = [&](const Variant& v) { sort->SortConfig_MaintainTerm(v); };
  // The three list properties share the messages for a forbidden character and for the width; the
  // product and order lists share the one for bad packing too.
  const char* bad_list = R"(产品自定义信息含有['"-!=;:()@%*+/\-]等非法字符!)";
  const char* wide_list = "产品自定义信息长度不能大于400字节";
  const char* unpacked = "产品自定义信息格式无效!";
  // Fifty characters of two GB2312 bytes each: the 100 in the name counts bytes, exactly the limit
  // for a sort name.
  const std::string chinese_100 = [] {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "类";
    return s;
  }();
  // Some values show the order of the checks. "1|2-3" is answered for its forbidden character, not
  // as a bad list, while the comma in "1,2" is not forbidden and so reaches the list check. A 1
  // followed by 400 digits is a proper id list of 401 bytes and fails by width alone. "00" is a
  // number, but it counts as no type.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;  // null: the value passes
  } cases[] = {
      {&id, "", "分类ID为空"},
      {&id, "a", "ID只能是数字!"},
      {&id, "0", "无效分类!"},
      {&parent, "", nullptr},
      {&parent, "x", "ID只能是数字!"},
      {&name, "", "请填写分类名称!"},
      {&name, "   ", "请填写分类名称!"},
      {&name, "彩电(大)", R"(分类名称含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&name, Variant(chinese_100), nullptr},
      {&name, Variant(chinese_100 + "a"), "分类名称的长度不能大于100字节"},
      {&type, "", "请选择分类类型!"},
      {&type, "品牌", "分类类型无效!"},
      {&type, "00", "请选择分类类型"},
      {&remark, "", nullptr},
      {&remark, "a;b", R"(备注含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&remark, Variant(std::string(301, 'r')), "备注的长度不得大于300字节!"},
      {&config_id, "", "分类配置Id为空!"},
      {&config_id, "x", "分类配置无效!"},
      {&config_id, "0", "分类配置无效"},
      {&config_sort, "", "分类Id为空"},
      {&config_sort, "x", "分类Id无效"},
      {&config_sort, "0", "分类Id无效"},
      {&product_items, "", nullptr},
      {&product_items, "型号|颜色|尺寸", nullptr},
      {&product_items, Variant(std::string(400, 'i')), nullptr},
      {&product_items, Variant(std::string(401, 'i')), wide_list},
      {&product_items, "型号|颜色'", bad_list},
      {&product_items, "型号|", unpacked},
      {&product_items, "|型号", unpacked},
      {&product_items, "型号||颜色", unpacked},
      {&product_items, "型##号", unpacked},
      {&product_items, "型$号", unpacked},
      {&order_items, "现象|部位", nullptr},
      {&order_items, "现象|", unpacked},
      {&order_items, Variant(std::string(401, 'o')), wide_list},
      {&fail_codes, "", nullptr},
      {&fail_codes, "12|3", nullptr},
      {&fail_codes, "1,2", "故障代码列表无效!"},
      {&fail_codes, "1|", "故障代码列表无效!"},
      {&fail_codes, "1|2-3", bad_list},
      {&fail_codes, Variant("1" + std::string(400, '2')), wide_list},
      {&term, "", nullptr},
      {&term, "365", nullptr},
      {&term, "一年", "保修日期只能是数字!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    if (!c.message) {
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), Back(c.message));
    }
  }
  // Set again because a refused value was the last one given to this property. An empty parent
  // reads back as 0, the top level.
  sort->Sort_SortId("");
  EXPECT_EQ(sort->Sort_SortId().Text(), "0");
}

TEST_F(SortRecordTest, AddingABrandWritesItsConfigurationRowAndClearsTheLookupCache) {
  const int category = Insert("电视", Product::SortType_Category, 0);
  // A sort add touches two cached lists, the sorts and the configurations, so a stale entry is
  // planted for each.
  fake.application().Set(LookupCacheKey("Arr_ProductSort"), Variant("old"));
  fake.application().Set(LookupCacheKey("Arr_SortConfig"), Variant("old"));
  auto brand = Filled("青岚", "2", std::to_string(category).c_str(), "365");
  EXPECT_EQ(AlertOf([&] { brand->AddSort(); }), Saved(kPage, "[青岚]添加成功!"));
  // The id is looked up by name, as AddSort is only seen to answer with a script.
  const int id = Column("SELECT [Id] FROM [Product_Sort] WHERE [Name] = '青岚'").CLng();
  EXPECT_EQ(Column("SELECT [SortId] || '/' || [Type] FROM [Product_Sort] WHERE [Id] = " + std::to_string(id)).Text(),
            std::to_string(category) + "/2");
  // The fail codes stay in the order given, 2 before 1; they are not sorted on the way in.
  EXPECT_EQ(ConfigOf(id), "型号|颜色/故障现象/2|1/365");
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_ProductSort")).IsEmpty());
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_SortConfig")).IsEmpty());
  // Only the cache entries were dropped: the connection in the same application is still there.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsObject());

  // A category posted without a parent and without a term: parent 0, no configuration row.
  auto top = Filled("冰箱", "1");
  EXPECT_EQ(AlertOf([&] { top->AddSort(); }), Saved(kPage, "[冰箱]添加成功!"));
  EXPECT_EQ(Column("SELECT [SortId] FROM [Product_Sort] WHERE [Name] = '冰箱'").CLng(), 0);
  // The one row is the brand's. Filled gave the category configuration values as well, and they
  // were not stored.
  EXPECT_EQ(Rows("Product_SortConfig"), 1);
}

TEST_F(SortRecordTest, ANameIsUniqueOverAllLevelsAndABrandNeedsItsTerm) {
  const int category = Insert("电视", Product::SortType_Category, 0);
  // In the first case a series asks for the name of a category, so the check cannot be limited to
  // one type. The doubled backslash puts \n as two characters into the script, where the alert
  // turns it into a line break.
  const struct {
    const char* name;
    const char* type;
    const char* term;
    std::string message;
  } refused[] = {
      {"电视", "3", "", "添加失败:\\n[电视]已经存在!"},
      {"新品牌", "2", "", "请填写保修日期!"},
  };
  for (const auto& r : refused) {
    auto sort = Filled(r.name, r.type, std::to_string(category).c_str(), r.term);
    EXPECT_EQ(AlertOf([&] { sort->AddSort(); }), Back(r.message));
  }
  EXPECT_EQ(Names(), "电视");
  // The brand without a term left neither a sort row nor a configuration row, so the term is
  // checked before anything is written.
  EXPECT_EQ(Rows("Product_SortConfig"), 0);

  Insert("Sony", Product::SortType_Brand, category);
  // The names differ in case as well as in level, brand against category, and still count as the
  // same.
  auto other_case = Filled("SONY", "1");
  EXPECT_EQ(AlertOf([&] { other_case->AddSort(); }), Back("添加失败:\\n[SONY]已经存在!"));
}

TEST_F(SortRecordTest, AChangeKeepsItsOwnNameRefusesAnothersAndAnswersNotFoundForAMissingSort) {
  const int category = Insert("电视", Product::SortType_Category, 0);
  const int brand = InsertBrand("青岚", category);
  auto keep = Filled("青岚", "2", std::to_string(category).c_str(), "180");
  // The id tells the change which row is its own; without it, the brand's unchanged name could not
  // be told from a duplicate.
  keep->Sort_ID(std::to_string(brand));
  EXPECT_EQ(AlertOf([&] { keep->ProductSortModifi(); }), Saved(kPage, "[青岚]修改成功!!"));
  EXPECT_EQ(ConfigOf(brand), "型号|颜色/故障现象/2|1/180");

  // Each case has one thing wrong: a name held by another row, a missing term, an id without a
  // row. Sort 99 gets a free name and a term, so that only its absence can be answered.
  const struct {
    int id;
    const char* name;
    const char* term;
    std::string message;
  } refused[] = {
      {brand, "电视", "180", "添加失败:\\n[电视]已经存在!"},
      {brand, "青岚", "", "请填写保修日期!"},
      {99, "别的", "180", "无此产品分类"},
  };
  for (const auto& r : refused) {
    auto sort = Filled(r.name, "2", std::to_string(category).c_str(), r.term);
    sort->Sort_ID(std::to_string(r.id));
    EXPECT_EQ(AlertOf([&] { sort->ProductSortModifi(); }), Back(r.message));
  }
  EXPECT_EQ(Names(), "电视,青岚");
  // Still the values of the accepted change, term 180: none of the refused ones wrote to the
  // configuration.
  EXPECT_EQ(ConfigOf(brand), "型号|颜色/故障现象/2|1/180");

  // A series keeps no term and writes no configuration.
  const int series = Insert("S1", Product::SortType_Series, brand);
  auto renamed = Filled("S2", "3", std::to_string(brand).c_str());
  renamed->Sort_ID(std::to_string(series));
  EXPECT_EQ(AlertOf([&] { renamed->ProductSortModifi(); }), Saved(kPage, "[S2]修改成功!!"));
  EXPECT_EQ(Names(), "电视,青岚,S2");
  // The series change succeeded with an empty term, and the brand's row is still the only one.
  EXPECT_EQ(Rows("Product_SortConfig"), 1);
}

TEST_F(SortRecordTest, ASortChangedIntoABrandShowsAnEmptyConfigurationUntilItsChangeCreatesTheRow) {
  const int category = Insert("电视", Product::SortType_Category, 0);
  const int former_series = Insert("青岚", Product::SortType_Brand, category);  // a brand without a row
  {
    auto shown = Sort();
    // Set before the load on purpose. With no configuration row to read, ProductSortOne has to
    // empty the property rather than leave 30 showing.
    shown->SortConfig_MaintainTerm("30");
    shown->Sort_ID(std::to_string(former_series));
    shown->ProductSortOne();
    EXPECT_TRUE(shown->Arr_PSConfig.IsEmpty());
    EXPECT_TRUE(shown->SortConfig_MaintainTerm().IsEmpty());
    EXPECT_TRUE(shown->SortConfig_ProInfo().IsEmpty());
  }
  // The first change finds no row and has to insert one; the second has to update that row. Two
  // inserts would give a count of 2, and an insert without the update would leave the term at 90.
  for (const char* term : {"90", "120"}) {
    auto change = Filled("青岚", "2", std::to_string(category).c_str(), term);
    change->Sort_ID(std::to_string(former_series));
    EXPECT_EQ(AlertOf([&] { change->ProductSortModifi(); }), Saved(kPage, "[青岚]修改成功!!"));
  }
  EXPECT_EQ(Rows("Product_SortConfig"), 1);
  EXPECT_EQ(ConfigOf(former_series), "型号|颜色/故障现象/2|1/120");
}

TEST_F(SortRecordTest, OneLoadsTheSortAndForABrandItsConfiguration) {
  const int category = Insert("电视", Product::SortType_Category, 0);
  const int brand = InsertBrand("青岚", category);
  const int series = Insert("S1", Product::SortType_Series, brand);
  auto shown = Sort();
  shown->Sort_ID(Variant(double(brand)));
  shown->ProductSortOne();
  EXPECT_EQ(shown->Sort_Name().Text(), "青岚");
  EXPECT_EQ(shown->Sort_SortId().CLng(), category);
  // Two parents are easily mixed up here: Sort_SortId is the category above the brand,
  // SortConfig_SortId the brand that owns the configuration.
  EXPECT_EQ(shown->SortConfig_SortId().CLng(), brand);
  EXPECT_EQ(shown->SortConfig_ProInfo().Text(), "型号");
  EXPECT_EQ(shown->SortConfig_FailCode().Text(), "1");
  EXPECT_EQ(shown->SortConfig_MaintainTerm().CLng(), 90);

  auto of_series = Sort();
  of_series->Sort_ID(std::to_string(series));
  of_series->ProductSortOne();
  EXPECT_EQ(of_series->Sort_Type().CLng(), Product::SortType_Series);
  // For a series the load succeeds and leaves the configuration empty, with no refusal.
  EXPECT_TRUE(of_series->Arr_PSConfig.IsEmpty());
  EXPECT_TRUE(of_series->SortConfig_MaintainTerm().IsEmpty());

  auto missing = Sort();
  missing->Sort_ID("99");
  EXPECT_EQ(AlertOf([&] { missing->ProductSortOne(); }), Back("无此产品分类"));
}

TEST_F(SortRecordTest, DeletesTakeTheBranchesBelowBySortTypeAndLeaveProductsAlone) {
  const int tv = Insert("电视", Product::SortType_Category, 0);
  const int first = InsertBrand("青岚", tv);
  const int second = InsertBrand("禾泰", tv);
  Insert("S1", Product::SortType_Series, first);
  Insert("S2", Product::SortType_Series, second);
  const int fridge = Insert("冰箱", Product::SortType_Category, 0);
  const int third = InsertBrand("德", fridge);
  const int series = Insert("S3", Product::SortType_Series, third);
  Insert("S4", Product::SortType_Series, third);
  // Type 5 is none of category, brand or series. It is seeded directly to see what a delete does
  // with such a row.
  const int odd = Insert("其他", 5, 0);
  seed.Product({.name = "P1", .sort = first, .provider = "x"});

  // The steps run on the same, shrinking tree. Deleting 电视 takes its brands 青岚 and 禾泰, their
  // series S1 and S2 and two configurations, leaving one. The series S3 goes alone; the brand 德
  // takes S4 and the last configuration. The odd type is refused and keeps its row, and 电视 is not
  // found a second time.
  const struct {
    int id;
    std::string answer;
    std::string names_after;
    int configs_after;
  } steps[] = {
      {tv, To(kPage, "分类删除成功!"), "冰箱,德,S3,S4,其他", 1},
      {series, To(kPage, "分类删除成功!"), "冰箱,德,S4,其他", 1},
      {third, To(kPage, "分类删除成功!"), "冰箱,其他", 0},
      {odd, Back("分类类型无效!"), "冰箱,其他", 0},
      {tv, Back("无此产品分类"), "冰箱,其他", 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    auto sort = Sort();
    sort->Sort_ID(std::to_string(step.id));
    EXPECT_EQ(AlertOf([&] { sort->DelProductSort(); }), step.answer);
    EXPECT_EQ(Names(), step.names_after);
    EXPECT_EQ(Rows("Product_SortConfig"), step.configs_after);
  }
  // The product still points at the brand deleted in the first step, so code that reads products
  // must cope with a sort that is gone.
  EXPECT_EQ(Column("SELECT [SortId] FROM [Product_Product]").CLng(), first);
}

TEST_F(SortRecordTest, DeleteThatFailsPartWayLeavesTheWholeBranch) {
  const int tv = Insert("电视", Product::SortType_Category, 0);
  const int brand = InsertBrand("青岚", tv);
  Insert("S1", Product::SortType_Series, brand);
  // The category's own row is deleted last, after its series, brand and configuration rows.
  Run("CREATE TRIGGER [KeepCategory] BEFORE DELETE ON [Product_Sort] WHEN OLD.[Id] = " + std::to_string(tv) +
      " BEGIN SELECT RAISE(ABORT, 'kept'); END");

  auto sort = Sort();
  sort->Sort_ID(std::to_string(tv));
  // A database error is answered with its own fixed text, not with a message wrapped by Back.
  EXPECT_EQ(AlertOf([&] { sort->DelProductSort(); }), kDatabaseErrorText);
  // In SQLite, RAISE(ABORT) undoes only the statement that failed, not earlier ones. That S1 and
  // 青岚 are still here therefore means the deletes run in one transaction that is rolled back as a
  // whole.
  EXPECT_EQ(Names(), "电视,青岚,S1");
  EXPECT_EQ(Rows("Product_SortConfig"), 1);
}

}  // namespace
}  // namespace qv
