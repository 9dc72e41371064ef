// Adding orders on SQLite through the real procedure Order_Insert: the stored order as the view
// OrderList shows it, the five refusals with nothing stored, the document number rules of the types,
// values at their property limits, and failures that leave nothing behind.
#include <string>
#include <vector>

#include "platform/row_array.h"
#include "service/job_order.h"
#include "tests/service/job_order_fixture.h"

namespace qv {
namespace {

constexpr const char* kPage = "JobOrder.asp";

class JobOrderAddTest : public testing::JobOrderTest {
 protected:
  JobOrderAddTest() {
    client = AddClient("甲公司");
    seller = AddSeller("王销售");
    air_conditioner = AddProduct("KF-25");
    fridge = AddProduct("冰箱");
    AddSale("XS20260302001", seller, {"kf-25"});  // sale rows name products, compared without case
  }
  // The order as the hosting page fills it from a valid add form.
  struct Form {
    std::string client = "甲公司", coding = "xs20260302001", type = "1", serial = "SN1", custom = "颜色|白";
    int32_t seller = 0, product = 0;
  };
  Form Valid() { return {.seller = seller, .product = air_conditioner}; }
  void Fill(JobOrder& order, const Form& form) {
    order.FileNames(kPage);
    order.State(Variant(std::to_string(JobOrder::JobState_New)));
    order.Client_Name(Variant(form.client));
    order.Reflect("不制冷");
    order.VenditionCoding(Variant(form.coding));
    order.CustomInfo(Variant(form.custom));
    order.Seller_ID(Variant(std::to_string(form.seller)));
    order.Types(Variant(form.type));
    order.Product_ID(Variant(std::to_string(form.product)));
    order.Product_SerialNum(Variant(form.serial));
    order.Date_Install("2026-03-05 09:30");
    order.Date_Sell("2026-03-02 16:00");
    order.Product_Remark("上门前电话");
  }
  std::string Add(const Form& form) {
    JobOrder order;
    Fill(order, form);
    return AlertOf([&] { order.AddJobOrder(); });
  }
  Variant OrderListRow() {
    const Variant rows = temp.connection->Query("SELECT * FROM [OrderList]")->GetRows();
    EXPECT_TRUE(rows.IsRows());
    return rows;
  }
  int32_t client = 0, seller = 0, air_conditioner = 0, fridge = 0;
};

TEST_F(JobOrderAddTest, AnInstallationOrderIsStoredAndListedWithItsPartiesAndTimes) {
  EXPECT_EQ(Add(Valid()), Saved(kPage, "工单添加成功!"));
  const Variant rows = OrderListRow();
  const RowArray& row = rows.Rows();
  ASSERT_EQ(row.RowCount(), 1);
  EXPECT_EQ(row.At(1, 0).Text(), "新工单");
  EXPECT_EQ(row.At(2, 0).Text(), "安装");
  EXPECT_EQ(row.At(3, 0).Text(), "颜色|白");
  EXPECT_EQ(row.At(4, 0).Text(), "不制冷");
  EXPECT_EQ(row.At(6, 0).Text(), "甲公司");
  EXPECT_EQ(row.At(10, 0).Text(), "KF-25");
  EXPECT_EQ(row.At(11, 0).CLng(), air_conditioner);
  EXPECT_EQ(row.At(13, 0).Text(), "王销售");
  EXPECT_TRUE(row.At(15, 0).IsNull());  // not dispatched yet
  EXPECT_EQ(row.At(19, 0).Text(), "SN1");
  EXPECT_EQ(row.At(20, 0).Text(), "2026-03-02");           // the purchase day
  EXPECT_EQ(row.At(22, 0).Text(), "2026-03-05 09:30:00");  // the requested time keeps its time of day
  EXPECT_EQ(row.At(23, 0).type(), VarType::Date);          // the time it was taken
  EXPECT_EQ(row.At(33, 0).Text(), "上门前电话");
  EXPECT_EQ(row.At(34, 0).CLng(), JobOrder::JobType_Install);
  EXPECT_EQ(row.At(36, 0).CLng(), JobOrder::JobState_New);
  EXPECT_EQ(row.At(37, 0).CLng(), Column("SELECT [ID] FROM [Order_Product]").CLng());
}

TEST_F(JobOrderAddTest, EachRefusalAlertsItsTextAndStoresNothing) {
  struct Refusal {
    const char* what;
    Form form;
    std::string alert;
  };
  Form no_client = Valid(), no_seller = Valid(), no_sale = Valid(), not_in_sale = Valid(), repeated = Valid();
  no_client.client = "乙公司";
  no_seller.seller = 999;
  no_sale.coding = "XS999";
  not_in_sale.product = fridge;
  const std::vector<Refusal> refusals = {
      {"unknown client", no_client, "该客户不存在!\\n请重新填写客户名称!"},
      {"unknown seller", no_seller, "该销售员不存在!\\n请重新选择销售员!"},
      {"unknown sale", no_sale, "销售单不存在!\\n请重新填写销售单编号"},
      {"product not sold", not_in_sale, "销售单内不包含此产品!\\n请重新选择产品"},
      {"repeated installation", repeated, "安装工单已经存在!"},
  };
  AddOrder(client, seller, air_conditioner, JobOrder::JobType_Install, "SN1");
  Run("UPDATE [Order_Service] SET [VenditionCoding] = 'XS20260302001'");
  for (const Refusal& r : refusals) {
    EXPECT_EQ(Add(r.form), Back(r.alert)) << r.what;
    EXPECT_EQ(Rows("Order_Service"), 1) << r.what;
    EXPECT_EQ(Rows("Order_Product"), 1) << r.what;
  }
  // The same product with another serial number, or delivered rather than installed, is no repeat.
  Form other_unit = Valid(), delivery = Valid();
  other_unit.serial = "SN2";
  delivery.type = "3";
  EXPECT_EQ(Add(other_unit), Saved(kPage, "工单添加成功!"));
  EXPECT_EQ(Add(delivery), Saved(kPage, "工单添加成功!"));
  EXPECT_EQ(Rows("Order_Service"), 3);
}

TEST_F(JobOrderAddTest, OnlyInstallationsAndDeliveriesNeedADocumentNumber) {
  Form install = Valid();
  install.coding = "";
  EXPECT_EQ(Add(install), Back("请填写销售单据编号"));
  EXPECT_EQ(Rows("Order_Service"), 0);

  // A repair names no sale: "0" goes in place of the number, whatever was posted.
  Form repair = Valid();
  repair.type = "2";
  repair.coding = "XS999";
  repair.product = fridge;
  EXPECT_EQ(Add(repair), Saved(kPage, "工单添加成功!"));
  EXPECT_EQ(Column("SELECT [VenditionCoding] FROM [OrderList]").Text(), "0");
}

TEST_F(JobOrderAddTest, ValuesAtTheirPropertyLimitsAreStoredWhole) {
  Form form = Valid();
  form.type = "4";
  form.serial = std::string(100, 'S');
  form.custom = std::string(1024, 'c');
  EXPECT_EQ(Add(form), Saved(kPage, "工单添加成功!"));
  EXPECT_EQ(Column("SELECT [ProductSerialNum] FROM [Order_Product]").Text(), form.serial);
  EXPECT_EQ(Column("SELECT [OrderCustomInfo] FROM [Order_Product]").Text(), form.custom);
}

TEST_F(JobOrderAddTest, AFailedCallAnswersTheDatabaseErrorTextAndLeavesNothingStored) {
  // A state the one-byte parameter cannot hold never reaches the call: its setter refuses it.
  {
    JobOrder order;
    Fill(order, Valid());
    EXPECT_TRUE(testing::Stops([&] { order.State("-1"); }));
    EXPECT_EQ(Rows("Order_Service"), 0);
  }
  // A failure after the order row is written rolls the whole order back.
  Run("DROP TABLE [Order_Product]");
  JobOrder order;
  Fill(order, Valid());
  EXPECT_EQ(AlertOf([&] { order.AddJobOrder(); }), kDatabaseErrorText);
  EXPECT_EQ(Rows("Order_Service"), 0);
}

}  // namespace
}  // namespace qv
