// Seller: the table and words of the sellers.
#include "parties/seller.h"

namespace qv {

namespace {
// Supplies the table, word and name rule with which StaffRecord serves the sellers. The class adds
// no logic: its methods forward, and the two reads keep their result in a public Arr_ member.
const StaffWords kSeller{"Seller", "销售员",
                         RequiredTextRule(60, "请填写销售员姓名",
                                          R"(销售员姓名含有['"-!=;:()@%*+/\-]等非法字符!请重新填写)",
                                          "名称的长度不能大于60字节", Stored::Trimmed)};
}  // namespace

void Seller::Seller_ID(const Variant& v) { AssignId(v); }
void Seller::Seller_Name(const Variant& v) { AssignName(v, kSeller); }
void Seller::Seller_Tel(const Variant& v) { AssignTel(v); }
void Seller::Seller_Mobile(const Variant& v) { AssignMobile(v); }
void Seller::Seller_Remark(const Variant& v) { AssignRemark(v); }

void Seller::AddSeller() { AddStaff(kSeller); }
void Seller::DelSeller() { DelStaff(kSeller); }
void Seller::ModifiSeller() { ModifiStaff(kSeller); }
// The fields behind the getters are loaded too, and the change form uses those.
void Seller::ShowSeller() { Arr_Seller = ShowStaff(kSeller); }
void Seller::SellerList() { Arr_SellerList = StaffList(kSeller); }

}  // namespace qv
