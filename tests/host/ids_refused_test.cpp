// Ids of any length or form on every page's change form, show page, delete and save Actions over
// HTTP: a number that names no id answers the id's own not-numeric refusal, a text that is no number
// a refusal of the page's own, and none a server error or the database error text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/database.h"
#include "tests/host/test_host.h"

namespace {

using namespace qv;
using qv::testing::Has;
using qv::testing::Text;

struct IdAction {
  const char* target;  // the page and its Action, the id follows
  bool posted;         // a save: posted with a form
  const char* refusal;
};

class IdsRefusedHost : public qv::testing::SignedInHost<IdsRefusedHost> {
 protected:
  static void SetUpTestSuite() { StartSignedIn("ids-refused", qv::testing::SignedInAs::kAdministrator); }

  // The answer's text: never a server error or the database error text.
  std::string Answer(const IdAction& action, const std::string& id) {
    const std::string target = action.target + id;
    const httplib::Result answer = action.posted ? browser_.Post(target, {{"Name", "x"}}) : browser_.Get(target);
    if (!answer) return "no answer";
    EXPECT_EQ(answer->status, 200) << target;
    const std::string text = Text(answer);
    EXPECT_FALSE(Has(text, kDatabaseErrorText)) << target;
    return text;
  }
};

// The refusal as the alert writes it.
std::string Alerted(const char* refusal) { return std::string("alert('") + refusal + "')"; }
std::string AlertIn(const std::string& text) {
  const size_t alert = text.find("alert(");
  return alert == std::string::npos ? text : text.substr(alert, 80);
}

TEST_F(IdsRefusedHost, LongAndOddIdsOnEveryPagesActionsAreRefusedAsNotNumeric) {
  const std::vector<IdAction> actions = {
      {"/Client.asp?Action=Modifi&Id=", false, "Id只能是数字!"},
      {"/Client.asp?Action=ModifiSave&Id=", true, "Id只能是数字!"},
      {"/Client.asp?Action=Del&ID=", false, "Id只能是数字!"},
      {"/Seller.asp?Action=Modifi&Id=", false, "ID只能是数字!"},
      {"/Seller.asp?Action=ModifiSave&Id=", true, "ID只能是数字!"},
      {"/Seller.asp?Action=Del&ID=", false, "ID只能是数字!"},
      {"/MaintenanceMan.asp?Action=Modifi&Id=", false, "ID只能是数字!"},
      {"/MaintenanceMan.asp?Action=ModifiSave&Id=", true, "ID只能是数字!"},
      {"/MaintenanceMan.asp?Action=Del&ID=", false, "ID只能是数字!"},
      {"/Provider.asp?Action=Modifi&Id=", false, "Id只能是数字!"},
      {"/Provider.asp?Action=ModifiSave&ID=", true, "Id只能是数字!"},
      {"/Provider.asp?Action=Del&ID=", false, "Id只能是数字!"},
      {"/MaintainCode.asp?Action=Modifi&Id=", false, "代码ID只能是数字!"},
      {"/MaintainCode.asp?Action=ModifiSave&Id=", true, "代码ID只能是数字!"},
      {"/MaintainCode.asp?Action=Del&ID=", false, "代码ID只能是数字!"},
      {"/FailCode.asp?Action=Modifi&Id=", false, "代码ID只能是数字!"},
      {"/FailCode.asp?Action=ModifiSave&Id=", true, "代码ID只能是数字!"},
      {"/FailCode.asp?Action=SaveMCList&Id=", true, "代码ID只能是数字!"},
      {"/FailCode.asp?Action=Del&ID=", false, "代码ID只能是数字!"},
      {"/ProductSort.asp?Action=Modifi&Id=", false, "ID只能是数字!"},
      {"/ProductSort.asp?Action=ModifiSave&Id=", true, "ID只能是数字!"},
      {"/ProductSort.asp?Action=Del&ID=", false, "ID只能是数字!"},
      {"/Product.asp?Action=Modifi&Id=", false, "ID只能是数字!"},
      {"/Product.asp?Action=ModifiSave&Id=", true, "ID只能是数字!"},
      {"/Product.asp?Action=Del&ID=", false, "ID只能是数字!"},
      {"/StockInfo.Asp?Action=Modifi&Id=", false, "ID只能是数字!"},
      {"/StockInfo.Asp?Action=ModifiSave&Id=", true, "ID只能是数字!"},
      {"/StockInfo.Asp?Action=Del&ID=", false, "ID只能是数字!"},
      {"/Purchase.Asp?Action=ShowPurchase&Id=", false, "ID只能是数字!"},
      {"/Vendition.Asp?Action=ShowVendition&Id=", false, "ID只能是数字!"},
      {"/Vendition.Asp?Action=ChangeState&Id=", false, "ID只能是数字!"},
      {"/Prepare.Asp?Action=ShowPrepare&Id=", false, "ID只能是数字!"},
      {"/JobOrder.asp?Action=Modifi&Id=", false, "工单不存在!"},
      {"/JobOrder.asp?Action=Contact&Id=", true, "工单ID只能是数字!"},
      {"/JobOrder.asp?Action=Expedite&Id=", true, "工单ID只能是数字!"},
      {"/JobOrder.asp?Action=Service&Id=", true, "工单ID只能是数字!"},
      {"/JobOrder.asp?Action=SaveBase&Id=", true, "工单ID只能是数字!"},
  };
  // Numbers that name no id: each gets the id's not-numeric message.
  const std::vector<std::string> numbers = {
      std::string(309, '9'),        // beyond a double
      "1" + std::string(308, '0'),  // 10^308, still a double
      "2147483648",                 // one past 32 bits
      "-2147483649",
      "1.5",
      "0.0000001",
  };
  // Texts that are no number: a refusal of the page's own (the change forms read them as 0).
  const std::vector<std::string> texts = {"1e3", "0x10", "%2B%2B1" /* "++1" */};
  for (const IdAction& action : actions) {
    for (const std::string& id : numbers) {
      const std::string text = Answer(action, id);
      EXPECT_TRUE(Has(text, Alerted(action.refusal))) << action.target << id << "\n" << AlertIn(text);
    }
    for (const std::string& id : texts) {
      const std::string text = Answer(action, id);
      EXPECT_TRUE(Has(text, "<Script Language=\"JavaScript\">alert('")) << action.target << id << "\n" << text;
    }
  }
}

}  // namespace
