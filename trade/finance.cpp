// Finance: the property rules, statements and messages of the stocks.
#include "trade/finance.h"

#include "platform/text.h"

namespace qv {

namespace {
// Checks a stock's properties on assignment and turns them into SQL text for the list, add,
// delete, show and change operations. The setters run Assign with the rules below; the operations
// then rewrite the members for use inside SQL and hand the statements and messages to the shared
// Entity helpers. The properties an operation uses must be assigned before it is called, and the
// members keep the rewritten text afterwards.
const FieldRule kId = KeyIdRule("ID为空", "ID只能是数字!", "ID无效!", Leads::ToFileNames);
const FieldRule kName = RequiredTextRule(100, "请填写仓库名称",
                                         R"(仓库名称含有['"-!#=;:()@%*+/\-空格]等非法字符!请重新填写)",
                                         "仓库名称的长度不能大于100字节");
const FieldRule kCoding = CodeRule(100, "请填写仓库编号", "仓库编号只能是英文字母和数字", "仓库编号的长度不能大于100字节");
const FieldRule kRemark = OptionalTextRule(300, R"(仓库备注中含有['"-!=;:()@%*+/\-]等非法字符!)",
                                           "仓库备注的长度不能大于300字节", Stored::HtmlEncoded);
}  // namespace

void Finance::StockName_ID(const Variant& v) { Assign(id_, v, kId); }
void Finance::StockName_Name(const Variant& v) { Assign(name_, v, kName); }
void Finance::StockName_Coding(const Variant& v) { Assign(coding_, v, kCoding); }
void Finance::StockName_Remark(const Variant& v) { Assign(remark_, v, kRemark); }

// Built from id_ as it stands at the call, so both callers run Quote on it first.
CountCheck Finance::Existence() const {
  return {"Select Count(Id) From [Finance_Stock_Name] Where [ID] = '" + id_.Text() + "'", "该仓库不存在!"};
}

// The stored values rewritten directly, never through the setters (the remark is encoded already).
void Finance::TrimAndQuoteTexts() {
  for (Variant* text : {&name_, &coding_, &remark_}) *text = Variant(text_rules::SqlIn(Trim(text->Text())));
}

void Finance::StockNameList() { Arr_StockNameList = ListPage("Finance_Stock_Name", ""); }

void Finance::AddStockName() {
  TrimAndQuoteTexts();
  // Copied after the rewrite, so the duplicate tests, the insert and the messages all use the same
  // text. The insert names no Id, which leaves the table to supply it.
  const std::string name = name_.Text(), code = coding_.Text();
  Add({.duplicates = {{"Select Count(Id) From [Finance_Stock_Name] Where [Name] = '" + name + "'",
                       "添加失败:\\n该仓库名称" + Bracketed(name) + "已存在!"},
                      {"Select Count(Id) From [Finance_Stock_Name] Where [Coding] = '" + code + "'",
                       "添加失败:\\n该仓库编码" + Bracketed(code) + "已存在!"}},
       .insert = "Insert Into [Finance_Stock_Name] ([Name],[Coding],[Remark]) Values ('" + name + "','" + code +
                 "','" + remark_.Text() + "')",
       .after = AfterWrite::Nothing,
       .success = Bracketed(name) + "添加成功!"});
}

// A stock that documents name keeps its rows on hand (a document never deletes one), so its rows
// are what the refusal counts; the procedure refuses the same stock again inside its transaction.
void Finance::DelStockName() {
  Quote({&id_});
  // This count comes before the delete, so a stock with rows on hand gets this message instead of
  // reaching the procedure.
  RefuseWhenFound({{"Select Count(*) From [Stock_OnHand] Where [StockId] = " + id_.Text(), "该仓库已有单据,不能删除!"}});
  // No existence test is passed, so an id that names no stock does not get the message of
  // Existence().
  Delete({.existence = std::nullopt,
          .statement = "[StockName_Del] @Id = " + id_.Text(),
          .after = AfterWrite::Nothing,
          .success = "删除成功!"});
}

void Finance::ShowStockName() {
  Quote({&id_});
  // The targets carry no column names, so their order has to follow the columns of "Select *": the
  // code comes before the name here, unlike in the insert.
  Show({.existence = Existence(),
        .select = "Select * From [Finance_Stock_Name] Where [ID] = " + id_.Text(),
        .into = {&id_, &coding_, &name_, &remark_}});
}

void Finance::ModifiStockName() {
  Quote({&id_});
  TrimAndQuoteTexts();
  const std::string id = id_.Text(), name = name_.Text(), code = coding_.Text();
  // Both duplicate tests leave out the stock's own row. When stock 7 keeps its name and only its
  // remark changes, row 7 is not counted and the result is 0; another row with that name gives 1
  // or more and refuses the change.
  Change({.existence = Existence(),
          .duplicates = {{"Select Count(Id) From [Finance_Stock_Name] Where [Name] = '" + name + "' And [Id] <> " + id,
                          "修改失败:\\n该仓库名称" + Bracketed(name) + "已存在!"},
                         {"Select Count(Id) From [Finance_Stock_Name] Where [Coding] = '" + code + "' And [Id] <> " + id,
                          "修改失败:\\n该仓库编码" + Bracketed(code) + "已存在!"}},
          .update = "Update [Finance_Stock_Name] Set [Name] = '" + name + "',[Coding] = '" + code + "',[Remark] = '" +
                    remark_.Text() + "' Where [Id] = " + id,
          .after = AfterWrite::Nothing,
          .success = Bracketed(name) + "修改成功!"});
}

}  // namespace qv
