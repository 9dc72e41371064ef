// Products: the property tests as a table (the widths counted in GB2312 bytes, the custom values
// checked for their packing), the duplicate names, changes and deletes of missing products, a product
// whose sort is gone, and what the writes clear: the lookup cache for the add and change, the whole
// application for the delete.
#include <functional>
#include <memory>

#include "catalogue/product.h"
#include "frame/entity_lookup_cache.h"
#include "frame/global.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// Works a Product as a page would: name the page, set the properties, call one action, then
// compare the script AlertOf returns with the one built by Back, Saved or To. The setters do the
// checking, so a bad value is refused before any action is called. Results are read back from
// Product_Product by SQL, and from the application, which holds both the lookup cache entries and
// the connection object.
constexpr const char* kPage = "Product.asp";

// The character takes two bytes in GB2312 but three in UTF-8. Chinese(50) is thus exactly 100
// bytes by the rule under test, though the string itself is longer.
std::string Chinese(int characters) {
  std::string s;
  for (int i = 0; i < characters; ++i) s += "品";
  return s;
}

class ProductRecordTest : public testing::RecordTest {
 protected:
  // A new object for each step: releasing one clears the thread's request context.
  static std::unique_ptr<Product> Item() {
    auto product = std::make_unique<Product>();
    product->FileNames(kPage);
    return product;
  }
  // Supplies a valid value for everything but the id, which a change has to set in addition.
  static std::unique_ptr<Product> Filled(const char* name, const char* custom_info = "29寸|黑色") {
    auto product = Item();
    product->Product_Name(name);
    product->Product_SortID("3");
    product->Product_Provider("华通");
    product->Product_CustomInfo(custom_info);
    product->Product_Remark("");
    return product;
  }
  // Writes the row without going through Product. Its custom info and remark differ from those of
  // Filled, so a later change can be seen in both columns.
  void Insert(const char* name, int sort = 3) {
    seed.Product({.name = name, .sort = sort, .provider = "华通", .custom_info = "29寸", .remark = "旧"});
  }
  // In SQL, joining with a NULL gives NULL for the whole text. An empty value therefore matches
  // only if it was stored as an empty text.
  std::string Row(int id) {
    return Column("SELECT [Name] || '/' || [SortId] || '/' || [Provider] || '/' || [CustomInfo] || '/' || [Remark] "
                  "FROM [Product_Product] WHERE [Id] = " + std::to_string(id))
        .Text();
  }
};

TEST_F(ProductRecordTest, PropertiesRefuseWithTheirMessagesAtTheirWidthsInGb2312Bytes) {
  auto product = Item();
  using Setter = std::function<void(const Variant&)>;
  // The same names serve as getter and setter, so lambdas pick the setter. The table keeps
  // pointers to them, which is why they are named locals that outlive it.
  const Setter id = [&](const Variant& v) { product->Product_ID(v); };
  const Setter name = [&](const Variant& v) { product->Product_Name(v); };
  const Setter sort = [&](const Variant& v) { product->Product_SortID(v); };
  const Setter provider = [&](const Variant& v) { product->Product_Provider(v); };
  const Setter custom_info = [&](const Variant& v) { product->Product_CustomInfo(v); };
  const Setter remark = [&](const Variant& v) { product->Product_Remark(v); };
  // Each width is tried at its limit and one byte over: 50 characters are 100 bytes and pass as a
  // name, one more x makes 101 and is refused. Custom values may not be empty between or after
  // bars, nor contain ## or $.
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;  // null: the value passes
  } cases[] = {
      {&id, "", "产品ID为空"},
      {&id, "x1", "ID只能是数字!"},
      {&id, "0", "产品无效!"},
      {&name, "", "请填写产品名称!"},
      {&name, "  ", "请填写产品名称!"},
      {&name, "A-1", R"(产品名称含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&name, Variant(Chinese(50)), nullptr},
      {&name, Variant(Chinese(50) + "x"), "产品名称长度不能大于100字节"},
      {&sort, "", "请选择产品所属分类!"},
      {&sort, "abc", "请正确选择产品分类!"},
      {&sort, "0", "产品分类无效!"},
      {&provider, "", "请填写产品供应商名称!"},
      {&provider, "华通(杭州)", R"(产品供应商名称含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&provider, Variant(Chinese(75)), nullptr},
      {&provider, Variant(Chinese(75) + "x"), "产品供应商名称长度不能大于150个字节"},
      {&custom_info, "", nullptr},
      {&custom_info, "29寸|黑色", nullptr},
      {&custom_info, Variant(Chinese(340)), nullptr},
      {&custom_info, Variant(Chinese(340) + "x"), "产品信息总长度不能大于680个字节"},
      // A value holds any character its packing can carry.
      {&custom_info, "2027-01-02|白/灰|9:30 (A)", nullptr},
      {&custom_info, "29寸||黑色", "产品信息格式无效!"},
      {&custom_info, "29寸|", "产品信息格式无效!"},
      {&custom_info, "29##寸", "产品信息格式无效!"},
      {&custom_info, "$29", "产品信息格式无效!"},
      {&remark, "", nullptr},
      {&remark, "a<b>&c\r\nd", nullptr},
      {&remark, "50%", R"(产品备注含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&remark, Variant(Chinese(140)), nullptr},
      {&remark, Variant(Chinese(140) + "x"), "产品备注长度不能大于280个字节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    if (!c.message) {
      EXPECT_FALSE(testing::Stops([&] { (*c.setter)(c.value); }));
    } else {
      EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), Back(c.message));
    }
  }
}

TEST_F(ProductRecordTest, AddRefusesANameInUseInAnyCaseAndStoresEmptyValuesAsEmptyTexts) {
  Insert("TV Alpha");
  auto taken = Filled("tv alpha");
  EXPECT_EQ(AlertOf([&] { taken->AddProdcut(); }), Back("添加失败:[tv alpha]已经存在!"));
  EXPECT_EQ(Rows("Product_Product"), 1);

  // A stale entry planted under the cache key; the add must remove it.
  fake.application().Set(LookupCacheKey("Arr_Product_Info"), Variant("old"));
  auto added = Filled("彩电", "");
  EXPECT_EQ(AlertOf([&] { added->AddProdcut(); }), Saved(kPage, "产品添加成功!"));
  // The two slashes at the end stand for an empty custom info and an empty remark.
  EXPECT_EQ(Row(2), "彩电/3/华通//");
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_Product_Info")).IsEmpty());
  // The connection is kept in the same application, so its survival shows that the add did not
  // empty everything.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsObject());
}

TEST_F(ProductRecordTest, AChangeKeepsItsOwnNameRefusesAnothersAndAnswersNotFoundForAMissingProduct) {
  Insert("彩电");
  Insert("冰箱", 99);  // its sort is gone
  const struct {
    const char* id;
    const char* name;
    std::string answer;
  } steps[] = {
      {"1", "彩电", Saved(kPage, "[彩电]修改成功!")},
      {"2", "彩电", Back("修改失败:[彩电]已经存在!")},
      {"2", "新冰箱", Saved(kPage, "[新冰箱]修改成功!")},
      {"9", "别的", Back("该产品不存在!")},
  };
  // The steps build on each other and must keep their order. Product 2 is first refused the name
  // of product 1, then renamed. Id 9 comes with an unused name, so only the missing row can be the
  // reason for its answer.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    auto product = Filled(step.name);
    product->Product_ID(step.id);
    EXPECT_EQ(AlertOf([&] { product->ModifiProduct(); }), step.answer);
  }
  EXPECT_EQ(Row(1), "彩电/3/华通/29寸|黑色/");
  // The sort went from 99 to 3 and the old remark is gone: a change writes all the columns, not
  // just the name.
  EXPECT_EQ(Row(2), "新冰箱/3/华通/29寸|黑色/");
  EXPECT_EQ(Rows("Product_Product"), 2);
}

TEST_F(ProductRecordTest, OneLoadsTheRowEvenWhenItsSortIsGone) {
  Insert("冰箱", 99);
  auto product = Item();
  // The id may also come as a number, not only as text from a request.
  product->Product_ID(Variant(1.0));
  product->ProductOne();
  EXPECT_EQ(product->Product_Name().Text(), "冰箱");
  EXPECT_EQ(product->Product_SortID().CLng(), 99);
  EXPECT_EQ(product->Product_CustomInfo().Text(), "29寸");
  EXPECT_EQ(product->Product_Remark().Text(), "旧");
  EXPECT_TRUE(product->Arr_Product.IsRows());

  auto missing = Item();
  missing->Product_ID("5");
  EXPECT_EQ(AlertOf([&] { missing->ProductOne(); }), Back("该产品不存在!"));
  EXPECT_TRUE(missing->Arr_Product.IsEmpty());
}

TEST_F(ProductRecordTest, DeleteRefusesAMissingProductAndOtherwiseEmptiesTheApplication) {
  Insert("彩电");
  fake.application().Set(LookupCacheKey("Arr_Product_Info"), Variant("old"));
  fake.application().Set("Other", Variant("kept until a product delete"));
  auto missing = Item();
  missing->Product_ID("2");
  EXPECT_EQ(AlertOf([&] { missing->DelProduct(); }), Back("该产品不存在!"));
  // A refused delete must leave the application as it was, even an entry that has nothing to do
  // with products.
  EXPECT_TRUE(fake.application().Get("Other").IsString());

  auto product = Item();
  product->Product_ID("1");
  EXPECT_EQ(AlertOf([&] { product->DelProduct(); }), To(kPage, "删除成功!"));
  EXPECT_EQ(Rows("Product_Product"), 0);
  EXPECT_TRUE(fake.application().Get("Other").IsEmpty());
  // Here even the connection entry goes, which the add leaves in place.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsEmpty());
}

TEST_F(ProductRecordTest, TheListOfAnEmptyTableIsEmptyWithNoRecords) {
  auto product = Item();
  product->ProductList();
  EXPECT_TRUE(product->Arr_ProductList.IsEmpty());
  // The list sets the paging values in Global even when it finds no rows.
  EXPECT_EQ(Global().RecordCount, 0);
  EXPECT_EQ(Global().PageSize, 20);
}

}  // namespace
}  // namespace qv
