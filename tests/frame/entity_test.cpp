// The entity class frame: the setter kinds (order of tests, stored forms, where each refusal leads),
// the add, delete, change, show and list shapes on SQLite with what a write clears afterwards, the
// alert fragments, and the record page builders.
#include <gtest/gtest.h>

#include "frame/entity.h"
#include "frame/entity_lookup_cache.h"
#include "frame/entity_page.h"
#include "platform/row_array.h"
#include "platform/text.h"
#include "tests/support/fake_request.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::StatementLog;
using testing::Stops;
using testing::TempDatabase;

// The page the test record is given through FileNames; alerts that do not lead back, success
// alerts among them, go there.
constexpr const char* kPage = "Thing.asp";

// A record class as the record classes are written: it states its statements and messages, the frame
// does the rest.
class Thing : public Entity {
 public:
  // Target of Set alone, apart from the properties that map to columns, so one field can be put
  // through the setter rules in turn.
  Variant value;
  Variant id, name, code;

  // Assign keeps the new value even when the rule refuses it, which is why the setter cases state
  // a stored value for refusals too.
  void Set(const FieldRule& rule, const Variant& v) { Assign(value, v, rule); }

  void Add(AfterWrite after) {
    // Has to run before the statements are put together, since they take the text of these
    // members. It doubles apostrophes in place (O'Neil becomes O''Neil), so a second write without
    // setting the members again would quote the quoted text.
    Quote({&name, &code});
    // The order of the two rules decides the message when both values are taken: the name's comes
    // first.
    Entity::Add({.duplicates = {{"Select Count(Id) From [Thing] Where [Name] = '" + name.Text() + "'", "name taken"},
                                {"Select Count(Id) From [Thing] Where [Code] = '" + code.Text() + "'", "code taken"}},
                 .insert = "Insert Into [Thing] ([Name],[Code]) Values ('" + name.Text() + "','" + code.Text() + "')",
                 .after = after,
                 .success = "added"});
  }
  // Without the count the frame cannot tell a missing record from a deleted one, and answers
  // success for both.
  void Delete(bool counted) {
    Entity::Delete({.existence = counted ? std::optional<CountCheck>(Existence()) : std::nullopt,
                    .statement = "Delete From [Thing] Where [Id]= " + id.Text(),
                    .after = AfterWrite::Nothing,
                    .success = "deleted"});
  }
  void Change() {
    Quote({&id, &name, &code});
    Entity::Change({.existence = Existence(),
                    .duplicates = {{"Select Count(Id) From [Thing] Where [Name] = '" + name.Text() + "' And [Id] <> " +
                                        id.Text(),
                                    "name taken"}},
                    .update = "Update [Thing] Set [Name] = '" + name.Text() + "' Where [Id] = " + id.Text(),
                    .after = AfterWrite::Nothing,
                    .success = "changed"});
  }
  Variant Show() {
    return Entity::Show({.existence = Existence(),
                         .select = "Select * From [Thing] Where [Id] = " + id.Text(),
                         .into = {&id, &name, &code}});
  }
  Variant List(std::string_view where) { return ListPage("Thing", where); }

 private:
  // Builds its statement from the Id at the moment of the call, so the Id must be set, and quoted
  // where that is done, beforehand. A count of zero gives "missing".
  CountCheck Existence() const { return {"Select Count(Id) From [Thing] Where [Id] = " + id.Text(), "missing"}; }
};

// Runs the record class against a temporary database published as the application's connection.
// Setup rows and checks go straight to that connection, past the rules under test, and the helpers
// turn what a call wrote into something that can be compared.
class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.Publish(fake.application());
    // NOCASE on Name is what makes "BOX" collide with "box"; Code has no such collation and
    // compares exactly.
    temp.connection->ExecuteScript(
        "CREATE TABLE [Thing] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Name] VARCHAR(20) COLLATE NOCASE, "
        "[Code] VARCHAR(20));");
    thing = std::make_shared<Thing>();
    thing->FileNames(kPage);
  }
  // The values are bound, not written into the statement, so they are stored just as given,
  // without quoting. Ids follow the order of the calls, from 1.
  void Insert(const char* name, const char* code) {
    temp.connection->Query("INSERT INTO [Thing] ([Name],[Code]) VALUES (?,?)", {Variant(name), Variant(code)});
  }
  int Rows() { return temp.connection->Query("SELECT COUNT(*) FROM [Thing]")->Fields(0).CLng(); }
  // What the call wrote from here on; it must have stopped.
  template <class F>
  std::string AlertOf(F&& f) {
    // The body keeps the alerts of earlier calls, so the new one is cut off from here. A call that
    // does not stop is reported as a failure, yet the function still returns its text.
    const size_t before = fake.Body().size();
    EXPECT_TRUE(Stops(f));
    return fake.Body().substr(before);
  }
  // Both helpers build the expected alert with the library's own script function, so the tests pin
  // the message and where it leads, not the wording of the script.
  static std::string Back(std::string_view message) { return text_rules::CueBoxScript(message, Variant(CueURL_Back)); }
  static std::string ToPage(std::string_view message) { return text_rules::CueBoxScript(message, Variant(kPage)); }

  FakeRequest fake;
  TempDatabase temp;
  std::shared_ptr<Thing> thing;
};

TEST_F(EntityTest, SetterKindsRunTheirTestsInOrderAndSendEachRefusalWhereItLeads) {
  // The messages are single letters so that an alert tells which test refused: "e" for empty, "n"
  // for not a number, "z" for zero. ToFileNames applies to the empty refusal alone; "5a" and " 00
  // " under this same rule lead back.
  const FieldRule key = KeyIdRule("e", "n", "z", Leads::ToFileNames);
  // An empty zero message switches that test off, so "0" is accepted here.
  const FieldRule choice_without_zero = RequiredChoiceRule("e", "n", "", Leads::ToFileNames);
  // Nothing chosen is not refused but stored as "0", and the optional phone rule below puts its
  // first argument in place of an empty input in the same way.
  const FieldRule optional_choice = OptionalChoiceRule("n");
  // The limit is a width in which a Chinese character counts two: 30 of them fill 60 exactly, and
  // 31 make 62 and are refused with "w".
  const FieldRule text = RequiredTextRule(60, "e", "b", "w");
  const FieldRule trimmed_text = RequiredTextRule(60, "e", "b", "w", Stored::Trimmed);
  const FieldRule optional_text = OptionalTextRule(4, "b", "w");
  const FieldRule encoded_text = OptionalTextRule(10, "b", "w", Stored::HtmlEncoded);
  const FieldRule phone = RequiredPhoneRule("e", "n", "w");
  const FieldRule optional_phone = OptionalPhoneRule("0", "n", "w");
  const FieldRule code = CodeRule(5, "e", "l", "w");
  // With an empty first message an empty code is accepted and stays empty.
  const FieldRule optional_code = CodeRule(5, "", "l", "w");
  const FieldRule date = DateRule("e", "d");
  const FieldRule amount = AmountRule("e", "n", Leads::ToFileNames);
  // Here the empty first message does not make the field optional: an empty input goes on to the
  // number test and is refused with "n".
  const FieldRule untested_amount = AmountRule("", "n");
  const FieldRule list = ListTextRule("e");
  std::string thirty_han, thirty_one_han;
  for (int i = 0; i < 30; ++i) thirty_han += "汉";
  thirty_one_han = thirty_han + "汉";

  // Holds the rule by pointer, so the rules above have to live as long as the table does. The
  // leads value matters just for refusals; accepted inputs carry Back as a filler.
  struct Case {
    const FieldRule* rule;
    Variant input;
    const char* refusal;  // nullptr: accepted
    Leads leads;
    Variant stored;       // what the getter gives afterwards
  };
  const std::vector<Case> cases = {
      {&key, "", "e", Leads::ToFileNames, ""},
      {&key, "5a", "n", Leads::Back, "5a"},
      {&key, " 00 ", "z", Leads::Back, " 00 "},
      {&key, Variant(0.0), "z", Leads::Back, Variant(0.0)},  // RequestID's 0 is not empty
      {&key, "+3", nullptr, Leads::Back, "+3"},
      {&choice_without_zero, "0", nullptr, Leads::Back, "0"},
      {&choice_without_zero, "", "e", Leads::ToFileNames, ""},
      {&optional_choice, "", nullptr, Leads::Back, "0"},
      {&optional_choice, "x", "n", Leads::Back, "x"},
      {&text, "", "e", Leads::Back, ""},
      {&text, "a-b", "b", Leads::Back, "a-b"},
      {&text, Variant(thirty_han), nullptr, Leads::Back, Variant(thirty_han)},
      {&text, Variant(thirty_one_han), "w", Leads::Back, Variant(thirty_one_han)},
      {&text, "   ", "e", Leads::Back, "   "},  // blanks only are no name
      {&trimmed_text, "   ", "e", Leads::Back, ""},
      {&trimmed_text, " ab ", nullptr, Leads::Back, "ab"},
      {&optional_text, "", nullptr, Leads::Back, ""},
      {&optional_text, "abcde", "w", Leads::Back, "abcde"},
      {&optional_text, "  abcd  ", nullptr, Leads::Back, "  abcd  "},  // width of the text without outer blanks
      {&encoded_text, "a\nb", nullptr, Leads::Back, "a<br>b"},
      {&encoded_text, "a b", "b", Leads::Back, "a&nbsp;b"},  // tested after encoding
      {&phone, "", "e", Leads::Back, ""},
      {&phone, "123-4", "n", Leads::Back, "123-4"},
      {&phone, "123456789012345", "w", Leads::Back, "123456789012345"},
      {&phone, "12345678901234", nullptr, Leads::Back, "12345678901234"},
      {&optional_phone, "", nullptr, Leads::Back, "0"},
      {&optional_phone, "1 2", "n", Leads::Back, "1 2"},
      {&code, "", "e", Leads::Back, ""},
      {&code, "ab-1", "l", Leads::Back, "ab-1"},
      {&code, "abc123", "w", Leads::Back, "abc123"},
      {&optional_code, "", nullptr, Leads::Back, ""},
      {&date, "", "e", Leads::Back, ""},
      {&date, "2024-13-01", "d", Leads::Back, "2024-13-01"},
      {&date, "2024-1-5 8:30", nullptr, Leads::Back, "2024-1-5 8:30"},
      {&amount, "", "e", Leads::ToFileNames, ""},
      {&untested_amount, "", "n", Leads::Back, ""},
      {&untested_amount, "1.5", nullptr, Leads::Back, "1.5"},
      {&list, "", "e", Leads::Back, ""},
  };
  // One object takes all inputs in turn, so each case also shows that the value left by the one
  // before has no influence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.Text());
    if (c.refusal) {
      const std::string alert = AlertOf([&] { thing->Set(*c.rule, c.input); });
      EXPECT_EQ(alert, c.leads == Leads::Back ? Back(c.refusal) : ToPage(c.refusal));
    } else {
      EXPECT_FALSE(Stops([&] { thing->Set(*c.rule, c.input); }));
    }
    // Comparing the type as well as the text catches a number turned into text: the 0.0 case must
    // keep its numeric type, while an optional choice left empty becomes the text "0".
    EXPECT_EQ(thing->value.type(), c.stored.type());
    EXPECT_EQ(thing->value.Text(), c.stored.Text());
  }
}

// Both values are taken in the first attempt, yet both counts run before either is judged, and the
// answer is the first rule's message. The row count then shows that no insert followed.
TEST_F(EntityTest, AddCountsEveryRuleBeforeTestingAndWritesNothingWhenOneIsTaken) {
  Insert("box", "B1");
  StatementLog log;
  thing->name = "BOX";  // duplicates ignore case
  thing->code = "B1";
  EXPECT_EQ(AlertOf([&] { thing->Add(AfterWrite::Nothing); }), Back("name taken"));
  EXPECT_EQ(log.statements.size(), 2u);  // both counts, no insert
  EXPECT_EQ(Rows(), 1);

  thing->name = "can";
  thing->code = "B1";
  EXPECT_EQ(AlertOf([&] { thing->Add(AfterWrite::Nothing); }), Back("code taken"));
  thing->name = "O'Neil";
  thing->code = "C1";
  EXPECT_EQ(AlertOf([&] { thing->Add(AfterWrite::Nothing); }), ToPage("added"));
  EXPECT_EQ(thing->name.Text(), "O''Neil");  // the quoted value replaces the stored one
  // The doubled apostrophe belongs to the SQL literal alone; the table holds the name with one.
  EXPECT_EQ(temp.connection->Query("SELECT [Name] FROM [Thing] WHERE [Code] = 'C1'")->Fields(0).Text(), "O'Neil");
}

TEST_F(EntityTest, AWriteClearsTheApplicationOrOnlyTheLookupCacheAsTheClassSays) {
  const std::string cache_key = LookupCacheKey("Arr_Seller_Info");
  // Puts the connection, a value under each lookup key and one unrelated value into the
  // application, so that what a write removes can be told from what it leaves. It runs before each
  // write, because the first one empties the lookup entries.
  auto fill = [&] {
    temp.Publish(fake.application());
    for (const auto& entry : kLookupCache) fake.application().Set(LookupCacheKey(entry.name), Variant("rows"));
    fake.application().Set("Other", Variant("kept?"));
  };
  fill();
  thing->name = "a";
  thing->code = "1";
  // The returned alert is not needed, but the helper still checks that the write stopped the
  // request.
  AlertOf([&] { thing->Add(AfterWrite::ClearLookupCache); });
  for (const auto& entry : kLookupCache) EXPECT_TRUE(fake.application().Get(LookupCacheKey(entry.name)).IsEmpty());
  // The narrower clearing must spare the connection and values other code keeps in the
  // application.
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsObject());
  EXPECT_EQ(fake.application().Get("Other").Text(), "kept?");

  fill();
  thing->name = "b";
  thing->code = "2";
  // This kind also drops the connection, so whatever uses the database next has to open it anew.
  AlertOf([&] { thing->Add(AfterWrite::ClearApplication); });
  EXPECT_TRUE(fake.application().Get(cache_key).IsEmpty());
  EXPECT_TRUE(fake.application().Get(kConnectionKey).IsEmpty());
  EXPECT_TRUE(fake.application().Get("Other").IsEmpty());
  // A new object opens the connection again by itself and finds both rows.
  Thing next;
  EXPECT_EQ(next.List("").Rows().RowCount(), 2);
}

// The one row has Id 1, so Id 7 is missing. The counted delete and the change stop at the
// existence count; the uncounted delete runs, matches no row and still reports success, leaving
// the row in place.
TEST_F(EntityTest, DeleteAndChangeOfAMissingRecordGiveItsNotFoundAnswerAndWriteNothing) {
  Insert("a", "1");
  thing->id = "7";
  EXPECT_EQ(AlertOf([&] { thing->Delete(true); }), Back("missing"));
  {
    StatementLog log;
    thing->name = "x";
    EXPECT_EQ(AlertOf([&] { thing->Change(); }), Back("missing"));
    // A single statement means that the duplicate count was not reached either: for a change,
    // existence is settled first.
    EXPECT_EQ(log.statements.size(), 1u);  // the existence count only
  }
  // Without an existence count the statement runs and the answer is success.
  EXPECT_EQ(AlertOf([&] { thing->Delete(false); }), ToPage("deleted"));
  EXPECT_EQ(Rows(), 1);
}

// "A" equals the stored "a" without regard to case, so the first change passes just because the
// record's own row is left out of the count. "b" belongs to row 2 and is refused, and row 1 keeps
// the "A" from before.
TEST_F(EntityTest, ChangeDoesNotCountTheRecordItselfButRefusesAnotherHoldingTheName) {
  Insert("a", "1");
  Insert("b", "2");
  thing->id = "1";
  thing->name = "A";
  EXPECT_EQ(AlertOf([&] { thing->Change(); }), ToPage("changed"));
  thing->id = "1";
  thing->name = "b";
  EXPECT_EQ(AlertOf([&] { thing->Change(); }), Back("name taken"));
  EXPECT_EQ(temp.connection->Query("SELECT [Name] FROM [Thing] WHERE [Id] = 1")->Fields(0).Text(), "A");
}

TEST_F(EntityTest, ShowCopiesTheFirstRowIntoThePropertiesByPosition) {
  Insert("a", "1");
  thing->id = "1";
  const Variant rows = thing->Show();
  EXPECT_EQ(rows.Rows().RowCount(), 1);
  // The Id was set as text and is now a Long, which proves that the property was overwritten from
  // the row.
  EXPECT_EQ(thing->id.type(), VarType::Long);
  EXPECT_EQ(thing->name.Text(), "a");
  EXPECT_EQ(thing->code.Text(), "1");
  // No row 2 exists, so the existence check answers before anything is selected or copied.
  thing->id = "2";
  EXPECT_EQ(AlertOf([&] { thing->Show(); }), Back("missing"));
}

TEST_F(EntityTest, ListGivesThePageOfTheQueryHighestIdFirstWithTheTotal) {
  // The first insert has i = 0 and gets Id 1, so "even" lands on the odd Ids 1 to 49, 25 rows in
  // all.
  for (int i = 0; i < 50; ++i) Insert("n", i % 2 ? "odd" : "even");
  // The list takes its page number from the request's query string and sets the global paging
  // values itself.
  fake.request().AddQuery("page", "2");
  const Variant rows = thing->List("[Code] = 'even'");  // ids 1, 3, ... 49
  EXPECT_EQ(Global().PageSize, 20);
  EXPECT_EQ(Global().PageNo, 2);
  EXPECT_EQ(Global().RecordCount, 25);
  ASSERT_TRUE(rows.IsRows());
  EXPECT_EQ(rows.Rows().RowCount(), 5);
  // Page 1 holds the 20 Ids from 49 down to 11, which leaves 9, 7, 5, 3 and 1 for page 2.
  EXPECT_EQ(rows.Rows().At(0, 0).CLng(), 9);
}

// The line break becomes a backslash and an "n", because a raw one would end the script's string
// literal in the middle of the alert.
TEST(Bracketed, EscapesTheNameForTheAlertScript) { EXPECT_EQ(Bracketed("x\ny"), "[x\\ny]"); }

// Ids and codes: only whole numbers within the rule's range, read from the text itself so that no
// digit is lost; amounts: only what a currency value holds.
TEST(WholeNumbersAndAmounts, IdsTakeWholeNumbersInRangeAndAmountsWhatACurrencyHolds) {
  // The three flags are the answers for the default 32-bit range, for kByteRange (0 to 255) and
  // for an amount. A fraction of zeros still counts as whole, but "5.000000000000000001" does not,
  // although as a double it would round to 5. Exponents are refused throughout. A currency value
  // ends near 922,337,203,685,477.58 on either side of zero, so 922337203685477 fits and
  // -922337203685478 does not.
  const struct {
    Variant value;
    bool id, byte, amount;
  } cases[] = {
      {Variant("5"), true, true, true},
      {Variant(" +5 "), true, true, true},
      {Variant("5.00"), true, true, true},
      {Variant("-0"), true, true, true},
      {Variant("2147483647"), true, false, true},
      {Variant("-2147483648"), true, false, true},
      {Variant("255"), true, true, true},
      {Variant("256"), true, false, true},
      {Variant("-1"), true, false, true},
      {Variant("5.5"), false, false, true},
      {Variant("5.000000000000000001"), false, false, true},
      {Variant("2147483648"), false, false, true},
      {Variant("99999999999999999999999999"), false, false, false},
      {Variant("1e3"), false, false, false},
      {Variant(""), false, false, false},
      {Variant(1e15), false, false, false},
      {Variant(0.0000001), false, false, true},
      {Variant(int32_t(7)), true, true, true},
      {Variant("922337203685477"), false, false, true},
      {Variant("-922337203685478"), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.Text());
    EXPECT_EQ(IsWholeNumber(c.value), c.id);
    EXPECT_EQ(IsWholeNumber(c.value, kByteRange), c.byte);
    EXPECT_EQ(IsCurrencyAmount(c.value), c.amount);
  }
}

// Checks the page builders on their HTML text alone: the rows are made by hand and no database is
// involved. The request must exist all the same, since the pager keys are read from it.
class RecordPageTest : public ::testing::Test {
 protected:
  // A row array of (id, name, remark) rows.
  static Variant Rows(const std::vector<std::vector<Variant>>& rows) {
    // RowArray takes fields first and rows second, and At uses the same order, the reverse of the
    // nested vectors here. Each inner row must hold at least three values, as nothing checks its
    // length.
    auto array = std::make_shared<RowArray>(3, static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
      for (int f = 0; f < 3; ++f) array->At(f, int(r)) = rows[r][f];
    }
    return Variant(std::shared_ptr<const RowArray>(array));
  }
  // Columns are headings, while name_column and the cell numbers are positions in the row array:
  // field 1 is the linked name and field 2 the remark. Field 0 is the Id appended to both links.
  // Three headings give the colspan of 3 expected below.
  RecordList List() {
    return {.title = "T 管 理",
            .columns = {{"名称", 150}, {"备注"}, {"删除"}},
            .name_column = 1,
            .cells = {{2, Shown::AsStored}},
            .change_link = "Thing.asp?Action=Modifi&Id=",
            .delete_link = "Thing.asp?Action=Del&ID=",
            .confirm_prefix = "",
            .no_record = "无记录",
            .pager_base = "Thing.asp?J=1"};
  }
  void SetUp() override {
    // The pager reads these global values, so they are set for each test rather than left as an
    // earlier one had them.
    Global().RecordCount = 1;
    Global().PageSize = 20;
    Global().PageNo = 1;
  }
  FakeRequest fake;
  Fun fun;
};

TEST_F(RecordPageTest, ListRowsHoldTheChangeAndDeleteLinksInsideTheirCells) {
  // The Id 5 ends up behind both links, and the name 甲 appears twice, as link text and inside the
  // confirm question.
  const std::string html = ListTable(fun, List(), Rows({{Variant(5), "甲", "a&nbsp;b"}}));
  EXPECT_NE(html.find("<td colspan=\"3\" align=\"center\">T 管 理</td>"), std::string::npos);
  EXPECT_NE(html.find("<td width=\"150\">名称</td>"), std::string::npos);
  EXPECT_NE(html.find("bgcolor=\"#E1F4EE\" onmouseover=\"this.bgColor='#CFF1DA';\" "
                      "onmouseout=\"this.bgColor='#E1F4EE';\">"),
            std::string::npos);
  EXPECT_NE(html.find("<td><a href=\"Thing.asp?Action=Modifi&Id=5\">甲</a></td>"), std::string::npos);
  EXPECT_NE(html.find("<td>a&nbsp;b</td>"), std::string::npos);  // a stored remark as stored
  EXPECT_NE(html.find("<td><a href=\"#\" onclick=\"if(confirm('确定要删除[甲]？')){document.location.href="
                      "'Thing.asp?Action=Del&ID=5'}\">删除</a></td>"),
            std::string::npos);
  EXPECT_EQ(html.find("无记录"), std::string::npos);
  // The expected pager comes from the same PageCode call the list should make, so this checks its
  // place and its arguments, not its markup.
  EXPECT_NE(html.find("<td colspan=\"3\" align=\"right\">" +
                      fun.PageCode(Variant("Thing.asp?J=1"), Variant(1), Variant(20), Variant(1)).Text() + "</td>"),
            std::string::npos);
}

TEST_F(RecordPageTest, StoredTextShowsAsTextAndCannotBreakTheConfirmScript) {
  RecordList list = List();
  // Without AsStored a cell is escaped, so the remark's tags show as text instead of taking
  // effect.
  list.cells = {{2}};
  // The attribute parser would decode "&#39" to an apostrophe inside the onclick.
  const std::string html = ListTable(fun, list, Rows({{Variant(1), "&#39,alert`1`,&#39</td>", "<b>x</b>"}}));
  EXPECT_NE(html.find(">&amp;#39,alert`1`,&amp;#39&lt;/td&gt;</a></td>"), std::string::npos) << html;
  // The name is escaped twice, first for the script and then for the attribute: "</" becomes "<\/"
  // and then "&lt;\/". The other order would let the attribute parser decode the entities back
  // into characters the script had never escaped.
  EXPECT_NE(html.find("confirm('确定要删除[&amp;#39,alert`1`,&amp;#39&lt;\\/td&gt;]？')"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>&lt;b&gt;x&lt;/b&gt;</td>"), std::string::npos);
  const std::string quoted = ListTable(fun, list, Rows({{Variant(1), "O'Neil \"Jr\"", ""}}));
  // The browser turns \&#39; back into \' before the script runs, and the script reads that as a
  // plain apostrophe inside its string.
  EXPECT_NE(quoted.find("confirm('确定要删除[O\\&#39;Neil \\&quot;Jr\\&quot;]？')"), std::string::npos) << quoted;
}

TEST_F(RecordPageTest, AnEmptyListHasTheBoldNoRecordRowAndStillThePager) {
  // Overrides the fixture's total of 1. Even with no records the pager counts one page and shows
  // 1/1.
  Global().RecordCount = 0;
  Global().PageSize = 20;
  Global().PageNo = 1;
  const std::string html = ListTable(fun, List(), Variant());
  EXPECT_NE(html.find("<td colspan=\"3\" align=\"center\"><b>无记录</b></td>"), std::string::npos);
  EXPECT_NE(html.find("align=\"right\">页次：1/1"), std::string::npos);
}

TEST_F(RecordPageTest, FormTableHoldsTheFormTitleFieldsAndSubmit) {
  // A row is its label, whether it is required, and the finished HTML of its control. Required
  // labels come out red, the others plain, and the control builders escape the value they are
  // given.
  const std::string html = FormTable({.action = "Thing.asp?Action=SaveAdd",
                                      .name = "AddThing",
                                      .title = "添 加",
                                      .rows = {{"名称:", true, TextInput("Name", Variant("a\"<b>&"))},
                                               {"备注", false, TextArea("Remark", Variant("</textarea>x"), "VIRTUAL")}},
                                      .submit = " 添 加 "});
  EXPECT_NE(html.find("<form action=\"Thing.asp?Action=SaveAdd\" method=\"post\" name=\"AddThing\" id=\"AddThing\">"),
            std::string::npos);
  EXPECT_NE(html.find("<td colspan=\"2\" align=\"center\">添 加</td>"), std::string::npos);
  EXPECT_NE(html.find("<font color=\"#FF0000\">名称:</font>"), std::string::npos);
  EXPECT_NE(html.find("<input name=\"Name\" type=\"text\" id=\"Name\" value=\"a&quot;&lt;b&gt;&amp;\" size=\"80\">"),
            std::string::npos);
  EXPECT_NE(html.find("<td width=\"150\" align=\"right\">备注</td>"), std::string::npos);
  // Unescaped, the stored "</textarea>" would close the control early and spill the rest of the
  // value into the page.
  EXPECT_NE(html.find("<textarea name=\"Remark\" id=\"Remark\" cols=\"67\" rows=\"5\" wrap=\"VIRTUAL\">"
                      "&lt;/textarea&gt;x</textarea>"),
            std::string::npos);
  EXPECT_NE(html.find("<input type=\"submit\" name=\"Submit\" id=\"Submit\" value=\" 添 加 \">"), std::string::npos);
}

// 张 is D5 C5 in code page 936, the blank becomes %20 and the ampersand %26; left as it is, the
// ampersand would start a new parameter. Tel is in the request but empty, and Address is not there
// at all, so neither is added, and with no key to add the base comes back unchanged.
TEST_F(RecordPageTest, PagerBaseKeepsTheSearchKeysThatHoldAValueEncodedInCodePage936) {
  fake.request().AddQuery("Name", "张 &");
  fake.request().AddQuery("Tel", "");
  EXPECT_EQ(PagerBaseWithKeys("Thing.asp?J=1", {"Name", "Address", "Tel"}), "Thing.asp?J=1&Name=%D5%C5%20%26");
  EXPECT_EQ(PagerBaseWithKeys("Thing.asp?J=1", {"Address"}), "Thing.asp?J=1");
}

}  // namespace
}  // namespace qv
