// The field rules the trade documents share, with their messages.
#include "trade/document_rules.h"

namespace qv {

// Each function builds its rule in a local static on the first call and returns that same object
// by reference afterwards. No use of a rule from another file therefore depends on the order in
// which globals are initialised. The property setters pass these rules to Assign.
const FieldRule& DocumentIdRule() {
  static const FieldRule rule = KeyIdRule("ID为空", "ID只能是数字!", "ID无效!", Leads::ToFileNames, Stored::Trimmed);
  return rule;
}

const FieldRule& DocumentCodingRule() {
  // Prepare_Add declares its @Coding parameter with the same kCodingSize, so the two limits move
  // together; the message spells the 20 out and has to be changed by hand.
  static const FieldRule rule = CodeRule(kCodingSize, "请填写单据编号", "单据编号只能是英文字母和数字",
                                         "单据编号的长度不能大于20字节", Stored::Trimmed);
  return rule;
}

const FieldRule& ProductListRule() {
  static const FieldRule rule = ListTextRule("请填写产品信息!", Stored::Trimmed);
  return rule;
}

const FieldRule& DocumentDateRule() {
  static const FieldRule rule = DateRule("请填写单据日期!", "请正确填写时间格式");
  return rule;
}

const FieldRule& DocumentRemarkRule() {
  // The limit counts the encoded form, so a character that encodes to several uses up several of
  // the 300.
  static const FieldRule rule = OptionalTextRule(kRemarkWidth, R"(备注中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                                 "备注的长度不能大于300字节", Stored::HtmlEncoded);
  return rule;
}

const FieldRule& DocumentTotalRule() {
  static const FieldRule rule =
      AmountRule("请填写单据价格!", "单据价格只能是数字!", Leads::ToFileNames, Stored::Trimmed);
  return rule;
}

const FieldRule& PayModeRule() {
  // A sale's procedure takes it as a byte.
  static const FieldRule rule = Within(RequiredChoiceRule("请选择付款方式!", "付款方式类型错误!", "请选择付款方式",
                                                          Leads::ToFileNames, Stored::Trimmed),
                                       kByteRange);
  return rule;
}

const FieldRule& SendingStockRule() {
  static const FieldRule rule = RequiredChoiceRule("请选择发货仓库!", "仓库类型错误!", "请选择发货仓库",
                                                   Leads::ToFileNames, Stored::Trimmed);
  return rule;
}

const FieldRule& ReceivingStockRule() {
  static const FieldRule rule = RequiredChoiceRule("请选择收货仓库!", "仓库类型错误!", "请选择收货仓库",
                                                   Leads::ToFileNames, Stored::Trimmed);
  return rule;
}

}  // namespace qv
