// JobOrder's 24 validated properties: one field rule each, with its messages in test order. The empty
// ids and choices lead to FileNames; every other refusal goes back.
#include "service/job_order.h"

namespace qv {

namespace {
// The state and the type go to the procedure as bytes.
const FieldRule kState =
    Within(RequiredChoiceRule("工单状态无效!", "工单状态类型错误!", "", Leads::ToFileNames), kByteRange);
// The client is found by the name without the blanks and tabs at its ends, as clients are stored.
const FieldRule kClientName = RequiredTextRule(60, "请填写客户名称", R"(客户名称中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                               "客户名称的长度不能大于60字节", Stored::TrimmedOfTabs);
const FieldRule kReflect = RequiredTextRule(300, "请填写反映情况", R"(反映情况中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                            "反映情况的长度不能大于300字节");
const FieldRule kVenditionCoding =
    CodeRule(20, "", "销售单据编号只能是英文字母和数字", "销售单据编号的长度不能大于20字节");
// Values hold any character their packing can carry: "2027-01-02" and "白/灰" are values.
const FieldRule kCustomInfo = ItemValuesRule(1024, "产品自定义信息的总长度不能大于1024字节", "产品自定义信息格式无效!");
const FieldRule kSellerId = RequiredChoiceRule("销售员无效!", "销售员类型错误!", "请选择销售员!", Leads::ToFileNames);
const FieldRule kTypes = Within(
    RequiredChoiceRule("工单类型无效!", "工单类型类型错误!", "请选择工单类型!", Leads::ToFileNames), kByteRange);
// No empty test: an empty value fails the number test and goes back.
const FieldRule kProductId = RequiredChoiceRule("", "产品类型错误!", "请选择产品!");
const FieldRule kProductSerialNum =
    CodeRule(100, "", "产品序列号只能是英文字母和数字", "产品序列号的长度不能大于100字节");
constexpr const char* kNotDate = "请正确填写时间格式";
const FieldRule kDateInstall = DateRule("请填写申请安装时间!", kNotDate);
const FieldRule kDateSell = DateRule("请填写销售日期!", kNotDate);
// Stored SQLIn-quoted; the apostrophe is refused anyway, so an accepted remark reads back unchanged.
const FieldRule kProductRemark = OptionalTextRule(300, R"(产品备注中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                                  "产品备注的长度不能大于300字节", Stored::SqlQuoted);
const FieldRule kId = KeyIdRule("工单ID为空", "工单ID只能是数字!", "工单ID无效!", Leads::ToFileNames);
// A free text, not a number.
const FieldRule kPrdouctSortId = RequiredTextRule(300, "请选择产品类型", R"(产品类型中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                                  "产品类型的长度不能大于300字节");
const FieldRule kMaintenanceManId =
    RequiredChoiceRule("维修员无效!", "维修员类型错误!", "请选择维修员!", Leads::ToFileNames);
const FieldRule kFailCodeId = RequiredChoiceRule("故障代码无效!", "故障代码类型错误!", "请选择故障代码!", Leads::ToFileNames);
const FieldRule kMaintainCodeId =
    RequiredChoiceRule("维修代码无效!", "维修代码类型错误!", "请选择维修代码!", Leads::ToFileNames);
const FieldRule kCircsCarryOver = OptionalTextRule(500, R"(遗留原因中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                                   "遗留原因的长度不能大于500字节");
const FieldRule kOpinion = RequiredTextRule(500, "请填写客户意见", R"(客户意见中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                            "客户意见的长度不能大于500字节");
const FieldRule kDateStart = DateRule("请填写工单添加时间!", kNotDate);
const FieldRule kDateEnd = DateRule("请填写工单结束时间!", kNotDate);
const FieldRule kDateLast = DateRule("请填写工单最后修改时间!", kNotDate);
const FieldRule kDateContact = DateRule("请填写联系用户时间!", kNotDate);
const FieldRule kDateCarryOver = DateRule("请填写遗留时间!", kNotDate);
}  // namespace

// Each setter hands its field, the new value and the matching rule to Assign. Checking happens
// only there, so a property that is never assigned is never tested, not even for being empty;
// AddJobOrder then sends it as the empty text.
void JobOrder::State(const Variant& v) { Assign(state_, v, kState); }
void JobOrder::Client_Name(const Variant& v) { Assign(client_name_, v, kClientName); }
void JobOrder::Reflect(const Variant& v) { Assign(reflect_, v, kReflect); }
// The accepted number is not final: AddJobOrder overwrites it with 0 when the type needs no sale.
// Because that happens at saving, VenditionCoding and Types may be assigned in either order.
void JobOrder::VenditionCoding(const Variant& v) { Assign(vendition_coding_, v, kVenditionCoding); }
void JobOrder::CustomInfo(const Variant& v) { Assign(custom_info_, v, kCustomInfo); }
void JobOrder::Seller_ID(const Variant& v) { Assign(seller_id_, v, kSellerId); }
void JobOrder::Types(const Variant& v) { Assign(types_, v, kTypes); }
void JobOrder::Product_ID(const Variant& v) { Assign(product_id_, v, kProductId); }
void JobOrder::Product_SerialNum(const Variant& v) { Assign(product_serial_num_, v, kProductSerialNum); }
// This date and the purchase date pass the same kind of rule; they part only in AddJobOrder, where
// this one keeps its time of day.
void JobOrder::Date_Install(const Variant& v) { Assign(date_install_, v, kDateInstall); }
void JobOrder::Date_Sell(const Variant& v) { Assign(date_sell_, v, kDateSell); }
void JobOrder::Product_Remark(const Variant& v) { Assign(product_remark_, v, kProductRemark); }
// The twelve setters above fill exactly the fields AddJobOrder sends. It reads none of the twelve
// from here on, so assigning these leaves a new order unchanged.
void JobOrder::Id(const Variant& v) { Assign(id_, v, kId); }
void JobOrder::Prdouct_SortId(const Variant& v) { Assign(prdouct_sort_id_, v, kPrdouctSortId); }
void JobOrder::MaintenanceManId(const Variant& v) { Assign(maintenance_man_id_, v, kMaintenanceManId); }
void JobOrder::FailCodeId(const Variant& v) { Assign(fail_code_id_, v, kFailCodeId); }
void JobOrder::MaintainCodeId(const Variant& v) { Assign(maintain_code_id_, v, kMaintainCodeId); }
void JobOrder::Circs_CarryOver(const Variant& v) { Assign(circs_carry_over_, v, kCircsCarryOver); }
void JobOrder::Opinion(const Variant& v) { Assign(opinion_, v, kOpinion); }
void JobOrder::Date_Start(const Variant& v) { Assign(date_start_, v, kDateStart); }
void JobOrder::Date_End(const Variant& v) { Assign(date_end_, v, kDateEnd); }
void JobOrder::Date_Last(const Variant& v) { Assign(date_last_, v, kDateLast); }
void JobOrder::Date_Contact(const Variant& v) { Assign(date_contact_, v, kDateContact); }
void JobOrder::Date_CarryOver(const Variant& v) { Assign(date_carry_over_, v, kDateCarryOver); }

}  // namespace qv
