// Entity: creation with an open DataBase, the storing and testing of property values, and the shapes
// of the add, delete, change, show and list operations.
#include "frame/entity.h"

#include "frame/entity_lookup_cache.h"
#include "platform/row_array.h"
#include "platform/text.h"

namespace qv {

std::string Bracketed(std::string_view name) {
  std::string text = "[";
  text += JsStringEscapeLeavingQuotes(name);
  text += "]";
  return text;
}

Entity::Entity() : db_(std::make_shared<DataBase>()) { db_->Opens(); }

Fun& Entity::fun() {
  if (!fun_) fun_ = std::make_shared<Fun>();
  return *fun_;
}

void Entity::Assign(Variant& slot, const Variant& value, const FieldRule& rule) {
  slot = StoredForm(rule, value);
  if (rule.empty_stores && slot.IsBlank()) {
    slot = Variant(std::string(*rule.empty_stores));
    return;
  }
  if (const Test* failed = FirstFailure(rule, slot)) {
    fun().CueBox(Variant(std::string(failed->message)),
                 failed->leads == Leads::Back ? Variant(CueURL_Back) : file_names_);
  }
}

void Entity::Quote(std::initializer_list<Variant*> properties) {
  for (Variant* property : properties) *property = Variant(text_rules::SqlIn(property->Text()));
}

double Entity::Count(const std::string& statement) { return db().Execute(statement, "", StrType_Fun).CDbl(); }

// Every count runs before any is tested, so that a class with several rules asks them all.
void Entity::RefuseWhenFound(const std::vector<CountCheck>& duplicates) {
  std::vector<double> counts;
  for (const CountCheck& rule : duplicates) counts.push_back(Count(rule.count));
  for (size_t i = 0; i < duplicates.size(); ++i) {
    if (counts[i] > 0) fun().CueBox(Variant(duplicates[i].message), Variant(CueURL_Back));
  }
}

void Entity::RefuseWhenMissing(const CountCheck& existence) {
  if (Count(existence.count) <= 0) fun().CueBox(Variant(existence.message), Variant(CueURL_Back));
}

void Entity::Succeed(AfterWrite after, const std::string& success, FormKept form) {
  if (after == AfterWrite::ClearApplication) CurrentApplication().RemoveAll();
  if (after == AfterWrite::ClearLookupCache) ClearLookupCache(CurrentApplication());
  if (form == FormKept::Yes) CurrentResponse().Write(kSavedMarkScript);
  fun().CueBox(Variant(success), file_names_);
}

void Entity::RefuseToFileNames(const std::string& message) { fun().CueBox(Variant(message), file_names_); }

// The duplicate tests and the write run in one write transaction: SQLite admits one writer at a time
// and the others wait for it, so two simultaneous adds of one name cannot both pass the test.
void Entity::Add(const AddSteps& steps) {
  db().InTransaction([&] {
    RefuseWhenFound(steps.duplicates);
    db().Execute(steps.insert, "", StrType_Conn);
  });
  Succeed(steps.after, steps.success, steps.form);
}

void Entity::Delete(const DeleteSteps& steps) {
  if (steps.existence) RefuseWhenMissing(*steps.existence);
  db().Execute(steps.statement, "", StrType_Conn);
  Succeed(steps.after, steps.success);
}

void Entity::Change(const ChangeSteps& steps) {
  db().InTransaction([&] {
    RefuseWhenMissing(steps.existence);
    RefuseWhenFound(steps.duplicates);
    db().Execute(steps.update, "", StrType_Conn);
  });
  Succeed(steps.after, steps.success, steps.form);
}

Variant Entity::Show(const ShowSteps& steps) {
  RefuseWhenMissing(steps.existence);
  Variant rows = db().Execute(steps.select, "", StrType_Arr);
  // Gone between the count and the select: the same answer as not found.
  if (!rows.IsRows()) fun().CueBox(Variant(steps.existence.message), Variant(CueURL_Back));
  const RowArray& row = rows.Rows();
  for (size_t i = 0; i < steps.into.size() && int(i) < row.FieldCount(); ++i) *steps.into[i] = row.At(int(i), 0);
  return rows;
}

Variant Entity::ListPage(std::string_view table, std::string_view where) {
  GlobalState& g = Global();
  g.PageSize = 20;
  g.PageNo = fun().GetCurrentPage().CLng();
  return db().Execute(table, where, StrType_Page);
}

}  // namespace qv
