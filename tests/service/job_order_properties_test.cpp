// JobOrder's validated properties: each kind's tests in order with their messages and destinations,
// the width limits at their edge (two-byte characters counting 2), and the stop after a refusal.
#include <string>
#include <vector>

#include "service/job_order.h"
#include "tests/service/job_order_fixture.h"

namespace qv {
namespace {

// Puts posted text through JobOrder's setters one at a time and checks whether each value is taken
// or refused, with which alert and which destination. A table feeds one loop, which gives each row
// its own JobOrder and reads what the setter wrote from the fake response body. Two shorter tests
// then cover what the getters return after an accepted value, and that a refusal ends the run of
// assignments around it.
constexpr const char* kPage = "JobOrder.asp";
using testing::Stops;
using Setter = void (JobOrder::*)(const Variant&);

// Back and ToFileNames pick which fixture helper builds the expected text. Passes demands only
// that the call is not stopped.
enum class Answer { Passes, Back, ToFileNames };

struct SetterCase {
  const char* property;
  // Client_Name and others are getters as well as setters. The Variant parameter in this pointer
  // type is what selects the setter overload when a row takes the address.
  Setter setter;
  // The raw text as a form posts it, so "2.5" reaches a setter as text and its own number test has
  // to judge it.
  std::string value;
  Answer answer;
  // Not compared for Passes, so those rows leave it out.
  std::string message = "";
};

// Takes a string because 甲 is three bytes in UTF-8 and cannot be a single char. Thirty-one of them
// make 93 bytes here but count 62 against a width limit.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class JobOrderPropertiesTest : public testing::JobOrderTest {};

// Values that would fail two tests pin down the order. An empty Seller_ID is no number either, yet
// it expects the empty-value message, so that test must come first.
TEST_F(JobOrderPropertiesTest, EachSetterTestsItsKindInOrder) {
  // A raw literal, so the quotes and the backslash stand as they are. It is the shared tail that
  // follows a field's label in the bad-character alerts.
  const std::string bad = R"(中含有['"-!=;:()@%*+/\-]等非法字符!)";
  // Client_Name shows the width rule from both sides: thirty 甲 count 60 and pass, thirty-one count
  // 62 and fail, and 61 plain letters fail by one. For numbers the value decides, not the
  // spelling: "5.00" is whole and passes, "0.0" counts as zero and gets the please-choose alert.
  // Exponent notation such as "1e3" is refused all the same.
  const std::vector<SetterCase> cases = {
      // A state is any whole number the procedure's byte holds; its empty refusal goes to FileNames.
      {"State", &JobOrder::State, "0", Answer::Passes},
      {"State", &JobOrder::State, "5", Answer::Passes},
      {"State", &JobOrder::State, "255", Answer::Passes},
      {"State", &JobOrder::State, "-1", Answer::Back, "工单状态类型错误!"},
      {"State", &JobOrder::State, "300", Answer::Back, "工单状态类型错误!"},
      {"State", &JobOrder::State, "1.5", Answer::Back, "工单状态类型错误!"},
      {"State", &JobOrder::State, "", Answer::ToFileNames, "工单状态无效!"},
      {"State", &JobOrder::State, "abc", Answer::Back, "工单状态类型错误!"},
      // Required choices: empty to FileNames, then not numeric, then zero, back.
      {"Seller_ID", &JobOrder::Seller_ID, "", Answer::ToFileNames, "销售员无效!"},
      {"Seller_ID", &JobOrder::Seller_ID, "x1", Answer::Back, "销售员类型错误!"},
      {"Seller_ID", &JobOrder::Seller_ID, "0", Answer::Back, "请选择销售员!"},
      {"Types", &JobOrder::Types, "", Answer::ToFileNames, "工单类型无效!"},
      {"Types", &JobOrder::Types, "7", Answer::Passes},
      {"Types", &JobOrder::Types, "300", Answer::Back, "工单类型类型错误!"},
      {"Types", &JobOrder::Types, "-1", Answer::Back, "工单类型类型错误!"},
      // Ids and choices are whole numbers within 32 bits: never rounded to another record.
      {"Seller_ID", &JobOrder::Seller_ID, "99999999999", Answer::Back, "销售员类型错误!"},
      {"Seller_ID", &JobOrder::Seller_ID, "2147483647", Answer::Passes},
      {"Product_ID", &JobOrder::Product_ID, "2.5", Answer::Back, "产品类型错误!"},
      {"Id", &JobOrder::Id, "5.5", Answer::Back, "工单ID只能是数字!"},
      {"Id", &JobOrder::Id, "5.00", Answer::Passes},
      {"MaintenanceManId", &JobOrder::MaintenanceManId, "", Answer::ToFileNames, "维修员无效!"},
      {"FailCodeId", &JobOrder::FailCodeId, "0.0", Answer::Back, "请选择故障代码!"},
      {"MaintainCodeId", &JobOrder::MaintainCodeId, "1e3", Answer::Back, "维修代码类型错误!"},
      // The product has no empty test: empty fails the number test and goes back.
      {"Product_ID", &JobOrder::Product_ID, "", Answer::Back, "产品类型错误!"},
      {"Product_ID", &JobOrder::Product_ID, "0", Answer::Back, "请选择产品!"},
      {"Id", &JobOrder::Id, "", Answer::ToFileNames, "工单ID为空"},
      {"Id", &JobOrder::Id, "12a", Answer::Back, "工单ID只能是数字!"},
      {"Id", &JobOrder::Id, "0", Answer::Back, "工单ID无效!"},
      {"Id", &JobOrder::Id, "40000", Answer::Passes},
      // Texts: required, then bad characters, then width (two-byte characters count 2).
      {"Client_Name", &JobOrder::Client_Name, "", Answer::Back, "请填写客户名称"},
      {"Client_Name", &JobOrder::Client_Name, "甲(公司)", Answer::Back, "客户名称" + bad},
      {"Client_Name", &JobOrder::Client_Name, Repeat("甲", 30), Answer::Passes},
      {"Client_Name", &JobOrder::Client_Name, Repeat("甲", 31), Answer::Back, "客户名称的长度不能大于60字节"},
      {"Client_Name", &JobOrder::Client_Name, Repeat("a", 60), Answer::Passes},
      {"Client_Name", &JobOrder::Client_Name, Repeat("a", 61), Answer::Back, "客户名称的长度不能大于60字节"},
      {"Reflect", &JobOrder::Reflect, Repeat("a", 301), Answer::Back, "反映情况的长度不能大于300字节"},
      {"Opinion", &JobOrder::Opinion, "", Answer::Back, "请填写客户意见"},
      {"Circs_CarryOver", &JobOrder::Circs_CarryOver, "", Answer::Passes},
      {"Circs_CarryOver", &JobOrder::Circs_CarryOver, "a=b", Answer::Back, "遗留原因" + bad},
      {"CustomInfo", &JobOrder::CustomInfo, Repeat("a", 1024), Answer::Passes},
      {"CustomInfo", &JobOrder::CustomInfo, Repeat("a", 1025), Answer::Back, "产品自定义信息的总长度不能大于1024字节"},
      // Values hold anything but the separators of their packings.
      {"CustomInfo", &JobOrder::CustomInfo, "2027-01-02|白/灰|9:30 (A)", Answer::Passes},
      {"CustomInfo", &JobOrder::CustomInfo, "a#b", Answer::Back, "产品自定义信息格式无效!"},
      {"CustomInfo", &JobOrder::CustomInfo, "a|$b", Answer::Back, "产品自定义信息格式无效!"},
      {"CustomInfo", &JobOrder::CustomInfo, "a||b", Answer::Back, "产品自定义信息格式无效!"},
      {"Product_Remark", &JobOrder::Product_Remark, "it's", Answer::Back, "产品备注" + bad},
      {"Prdouct_SortId", &JobOrder::Prdouct_SortId, "abc", Answer::Passes},
      {"Prdouct_SortId", &JobOrder::Prdouct_SortId, "", Answer::Back, "请选择产品类型"},
      // Codes: letters and digits (the empty text passes), then width.
      {"VenditionCoding", &JobOrder::VenditionCoding, "", Answer::Passes},
      {"VenditionCoding", &JobOrder::VenditionCoding, "AB-12", Answer::Back, "销售单据编号只能是英文字母和数字"},
      {"VenditionCoding", &JobOrder::VenditionCoding, Repeat("A", 21), Answer::Back,
       "销售单据编号的长度不能大于20字节"},
      {"Product_SerialNum", &JobOrder::Product_SerialNum, "AB-12", Answer::Back, "产品序列号只能是英文字母和数字"},
      {"Product_SerialNum", &JobOrder::Product_SerialNum, Repeat("A", 100), Answer::Passes},
      {"Product_SerialNum", &JobOrder::Product_SerialNum, Repeat("A", 101), Answer::Back,
       "产品序列号的长度不能大于100字节"},
      // Dates: empty, then the date test.
      {"Date_Install", &JobOrder::Date_Install, "", Answer::Back, "请填写申请安装时间!"},
      {"Date_Install", &JobOrder::Date_Install, "2008-05-01 14:05", Answer::Passes},
      {"Date_Sell", &JobOrder::Date_Sell, "2008-13-45", Answer::Back, "请正确填写时间格式"},
      {"Date_CarryOver", &JobOrder::Date_CarryOver, "", Answer::Back, "请填写遗留时间!"},
      {"Date_Contact", &JobOrder::Date_Contact, "明天", Answer::Back, "请正确填写时间格式"},
  };
  for (const SetterCase& c : cases) {
    JobOrder order;
    // Must precede the setter, since a ToFileNames refusal is expected to lead to this page.
    order.FileNames(kPage);
    // All rows share one response body, which keeps growing. Remembering its length lets the row
    // compare only its own output.
    const size_t before = fake.Body().size();
    const bool stopped = Stops([&] { (order.*c.setter)(Variant(c.value)); });
    const std::string written = fake.Body().substr(before);
    // Cut to 12 bytes so that a 1025-letter value does not flood the report. The cut may split a
    // character, as it does for the value starting "2027-01-02|白", but it only touches the label.
    const std::string label = std::string(c.property) + " = \"" + c.value.substr(0, 12) + "\"";
    switch (c.answer) {
      case Answer::Passes:
        // A wrongly refused value prints its alert here, which names the test that caught it.
        EXPECT_FALSE(stopped) << label << ": " << written;
        break;
      case Answer::Back:
        EXPECT_TRUE(stopped) << label;
        // Compares the whole output, so an extra alert fails as surely as a wrong one.
        EXPECT_EQ(written, Back(c.message)) << label;
        break;
      case Answer::ToFileNames:
        EXPECT_TRUE(stopped) << label;
        EXPECT_EQ(written, To(kPage, c.message)) << label;
        break;
    }
  }
}

// Blanks are trimmed only at the ends: the one inside 上门 安装 survives. "2.0" passes as a whole
// number but is kept as that text, not turned into "2".
TEST_F(JobOrderPropertiesTest, AcceptedValuesReadBackAsGiven) {
  JobOrder order;
  order.Client_Name(" 甲公司\t");
  order.Product_Remark("上门 安装");
  order.Types("2.0");
  EXPECT_EQ(order.Client_Name().Text(), "甲公司");  // as the client is looked up: no blanks or tabs at its ends
  EXPECT_EQ(order.Product_Remark().Text(), "上门 安装");
  EXPECT_EQ(order.Types().Text(), "2.0");
  EXPECT_TRUE(order.Reflect().IsEmpty());  // never assigned
}

// Client_Name gets a valid value here, so its staying unassigned can only come from the stop, not
// from a refusal of its own.
TEST_F(JobOrderPropertiesTest, ARefusalStopsBeforeTheNextAssignment) {
  JobOrder order;
  order.FileNames(kPage);
  EXPECT_TRUE(Stops([&] {
    // Goes back even though FileNames is set: zero is a missing choice, not a missing field.
    order.Seller_ID("0");
    order.Client_Name("甲公司");
  }));
  EXPECT_TRUE(order.Client_Name().IsEmpty());
  EXPECT_EQ(fake.Body(), Back("请选择销售员!"));
}

}  // namespace
}  // namespace qv
