// Client: the property tests and their messages, and the operations on SQLite (duplicates, changes
// that keep their own name, missing clients, and the clearing of the application by every write).
#include <functional>

#include "frame/entity_lookup_cache.h"
#include "frame/global.h"
#include "parties/client.h"
#include "platform/row_array.h"
#include "tests/support/record_test.h"

namespace qv {
namespace {

// These tests drive the client object without a web host: properties are set, an operation is run,
// and the alert it ends with is caught and compared. A refused property or operation alerts and
// goes back, while a successful write alerts and leads to the page named by FileNames. Stored rows
// are read from the database to confirm what each operation did. The application's cached values
// are checked too, since a write must clear them and a later request must work without them.
constexpr const char* kPage = "Client.asp";

class ClientTest : public testing::RecordTest {
 protected:
  // The page must be set before a write, as its success alert leads there.
  ClientTest() { client.FileNames(kPage); }
  // Puts a row straight into the table, past the property checks. Its maintenance man is 2 where
  // Fill sets 3, so a change can be seen.
  void Insert(const char* name, const char* tel) {
    seed.Client({.name = name, .address = "北京路1号", .tel = tel, .seller = 1, .maintenance_man = 2});
  }
  // Sets every property but the id, which a change needs in addition. Fax, mobile and seller are
  // left empty on purpose, to be stored as 0.
  void Fill(Client& c, const char* name, const char* tel) {
    c.FileNames(kPage);
    c.Client_Name(name);
    c.Client_Address("北京路2号");
    c.Client_Tel(tel);
    c.Client_Fax("");
    c.Client_Mobile("");
    c.Client_SellerId("");
    c.Client_MMId("3");
  }
  Client client;
};

TEST_F(ClientTest, PropertiesRefuseWithTheirMessagesAndGoBack) {
  using Setter = std::function<void(const Variant&)>;
  // Client_Id and the others are both readers and setters under one name; the lambdas pick the
  // setter, so the table can point to it.
  const Setter id = [&](const Variant& v) { client.Client_Id(v); };
  const Setter seller = [&](const Variant& v) { client.Client_SellerId(v); };
  const Setter mm = [&](const Variant& v) { client.Client_MMId(v); };
  const Setter name = [&](const Variant& v) { client.Client_Name(v); };
  const Setter address = [&](const Variant& v) { client.Client_Address(v); };
  const Setter tel = [&](const Variant& v) { client.Client_Tel(v); };
  const Setter fax = [&](const Variant& v) { client.Client_Fax(v); };
  const Setter mobile = [&](const Variant& v) { client.Client_Mobile(v); };
  // A Han character counts as two bytes, so 31 make 62 and exceed the limit of 60.
  std::string thirty_one_han;
  for (int i = 0; i < 31; ++i) thirty_one_han += "张";
  const struct {
    const Setter* setter;
    Variant value;
    const char* message;
  } cases[] = {
      {&id, "", "Id不能为空"},
      {&id, "1a", "Id只能是数字!"},
      {&id, "00", "Id无效!"},
      {&seller, "x", "SellerId只能是数字!"},
      {&mm, "1,2", "MMId只能是数字!"},
      {&name, "", "请填写姓名!"},
      {&name, "   ", "请填写姓名!"},  // blanks only name nobody
      {&name, "张(三)", R"(姓名含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&name, Variant(thirty_one_han), "姓名的长度不能大于60字节"},
      {&address, "", "请填写地址!"},
      {&address, "a;b", R"(地址含有['"-!=;:()@%*+/\-]等非法字符!)"},
      {&address, Variant(std::string(81, 'a')), "地址的长度不能大于80字节"},
      {&tel, "", "请填写电话号码!"},
      {&tel, "010-123", "电话号码只能是数字!"},
      {&tel, "123456789012345", "电话号码长度错误,请重新填写!"},
      {&fax, "12 3", "传真号码只能是数字!"},
      {&fax, "123456789012345", "传真号码长度错误,请重新填写!"},
      {&mobile, "a", "移动电话号码只能是数字!"},
      {&mobile, "123456789012345", "移动电话长度错误,请重新填写!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The setter itself raises the alert, so a bad value is refused on assignment and before any
    // operation runs.
    EXPECT_EQ(AlertOf([&] { (*c.setter)(c.value); }), Back(c.message));
  }
}

TEST_F(ClientTest, EmptyOptionalValuesAreStoredAsZeroAndLimitsAreInclusive) {
  // Thirty characters are exactly 60 bytes and the telephone has exactly 14 digits: both limits
  // are still allowed.
  std::string thirty_han;
  for (int i = 0; i < 30; ++i) thirty_han += "张";
  EXPECT_FALSE(testing::Stops([&] {
    client.Client_Name(Variant(thirty_han));
    client.Client_Tel("12345678901234");
    client.Client_Fax("");
    // An empty Variant counts the same as an empty string.
    client.Client_Mobile(Variant());
    client.Client_SellerId("");
  }));
  EXPECT_EQ(client.Client_Fax().Text(), "0");
  EXPECT_EQ(client.Client_Mobile().Text(), "0");
  EXPECT_EQ(client.Client_SellerId().Text(), "0");
  EXPECT_EQ(client.Client_Name().Text(), thirty_han);
}

TEST_F(ClientTest, AddRefusesTheSameNameAndTelephoneWithoutRegardToCaseAndWritesNothing) {
  Insert("Acme", "123");
  Fill(client, "ACME", "123");
  EXPECT_EQ(AlertOf([&] { client.AddClient(); }), Back("添加失败:\\n[ACME]已经存在!"));
  EXPECT_EQ(Rows("Client_Main"), 1);

  // The same name with another telephone is accepted, so only the pair of both makes a duplicate.
  Client other;
  Fill(other, "Acme", "456");
  EXPECT_EQ(AlertOf([&] { other.AddClient(); }), To(kPage, "[Acme]添加成功"));
  // Joining the columns checks them in one comparison: the three empty values as 0 and the
  // maintenance man as 3.
  EXPECT_EQ(Column("SELECT [Fax] || '|' || [Mobile] || '|' || [SellerId] || '|' || [MaintenanceManId] "
                   "FROM [Client_Main] WHERE [Tel] = '456'")
                .Text(),
            "0|0|0|3");
}

TEST_F(ClientTest, ChangeKeepingItsOwnNameAndTelephonePassesButNotAnothersOrAMissingOne) {
  Insert("甲", "1");
  Insert("乙", "2");
  Fill(client, "甲", "1");
  // Rows are numbered from 1 in the order inserted, so 甲 is 1 and 乙 is 2.
  client.Client_Id("1");
  EXPECT_EQ(AlertOf([&] { client.ModifiClient(); }), To(kPage, "[甲]修改成功!"));
  // The value went from the inserted 2 to 3, so the change was written and not only announced.
  EXPECT_EQ(Column("SELECT [MaintenanceManId] FROM [Client_Main] WHERE [Id] = 1").CLng(), 3);

  Client taken;
  // Client 1 asks for the name and telephone that client 2 holds, which is a duplicate even though
  // client 1 exists.
  Fill(taken, "乙", "2");
  taken.Client_Id("1");
  EXPECT_EQ(AlertOf([&] { taken.ModifiClient(); }), Back("修改失败:\\n[乙]已经存在!"));

  Client missing;
  Fill(missing, "丙", "3");
  missing.Client_Id("9");
  EXPECT_EQ(AlertOf([&] { missing.ModifiClient(); }), Back("该客户不存在!"));
  // A change to an id that is not there must not add a row instead.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM [Client_Main] WHERE [Name] = '丙'").CLng(), 0);
}

TEST_F(ClientTest, DeleteOfAMissingClientIsRefusedAndOfAnExistingOneRemovesIt) {
  Insert("甲", "1");
  client.Client_Id("2");
  EXPECT_EQ(AlertOf([&] { client.DelClient(); }), Back("删除失败,该客户不存在!"));
  client.Client_Id("1");
  EXPECT_EQ(AlertOf([&] { client.DelClient(); }), To(kPage, "客户删除成功!"));
  EXPECT_EQ(Rows("Client_Main"), 0);
}

TEST_F(ClientTest, AWriteEmptiesTheApplicationAndTheNextRequestOpensTheConnectionAgain) {
  // A stale value is planted so that its removal can be seen after the add.
  fake.application().Set(LookupCacheKey("Arr_Client_Info"), Variant("old"));
  Fill(client, "甲", "1");
  AlertOf([&] { client.AddClient(); });
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsEmpty());
  EXPECT_TRUE(fake.application().Get(LookupCacheKey("Arr_Client_Info")).IsEmpty());

  testing::FakeRequest next;
  // The new request takes over the application of the first, as two requests to one site share it,
  // and so starts without a connection there.
  next.context->application = fake.context->application;
  next.MakeCurrent();
  Client reader;
  reader.List();
  ASSERT_TRUE(reader.Arr_ClientList.IsRows());
  // The first index is the field and the second the row, both from 0.
  EXPECT_EQ(reader.Arr_ClientList.Rows().At(3, 0).Text(), "甲");
}

TEST_F(ClientTest, ShowLoadsTheRowIntoThePropertiesByPosition) {
  Insert("甲", "1");
  // The id may come as a number and not only as text from a form.
  client.Client_Id(Variant(1.0));
  client.ShowClient();
  ASSERT_TRUE(client.Arr_Client.IsRows());
  EXPECT_EQ(client.Client_Id().CLng(), 1);
  EXPECT_EQ(client.Client_SellerId().CLng(), 1);
  EXPECT_EQ(client.Client_MMId().CLng(), 2);
  EXPECT_EQ(client.Client_Name().Text(), "甲");
  EXPECT_EQ(client.Client_Address().Text(), "北京路1号");
  EXPECT_EQ(client.Client_Tel().Text(), "1");
  // The row was inserted without a fax number, which reads back as "0".
  EXPECT_EQ(client.Client_Fax().Text(), "0");
  client.Client_Id("5");
  EXPECT_EQ(AlertOf([&] { client.ShowClient(); }), Back("该客户不存在!"));
}

TEST_F(ClientTest, ListPassesTheFilterOnAndAnEmptyResultIsAnEmptyValue) {
  Insert("甲", "1");
  Insert("乙", "2");
  // The text is used as a condition in the list's query, so it is written as SQL with its own
  // quotes.
  client.List("[Tel] = '2'");
  ASSERT_TRUE(client.Arr_ClientList.IsRows());
  EXPECT_EQ(client.Arr_ClientList.Rows().RowCount(), 1);
  client.List("[Tel] = '3'");
  // With no match the value is empty and not an array of no rows, so callers must test IsRows
  // before reading Rows.
  EXPECT_TRUE(client.Arr_ClientList.IsEmpty());
  EXPECT_EQ(Global().RecordCount, 0);
}

}  // namespace
}  // namespace qv
