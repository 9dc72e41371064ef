// Entity: the base of the record classes. It takes the request context and opens its own DataBase
// when created, holds FileNames, stores and tests property values by their field rules, and runs the
// add, delete, change, show and list shapes from the statements and messages a class states.
#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/database.h"
#include "frame/entity_rules.h"
#include "frame/fun.h"
#include "frame/global.h"

namespace qv {

// What a write does to the application values once it has run.
enum class AfterWrite {
  Nothing,
  ClearApplication,  // Contents.RemoveAll: the lookup cache and the shared connection go
  ClearLookupCache,  // the eight lookup-cache entries go, the connection stays
};

// Whether a write saves a form that FormKeep.Js keeps (the catalogue's products, sorts and fail codes,
// job orders, the trade documents): its answer then marks the save, so that going back to the form
// shows it fresh.
enum class FormKept { No, Yes };

// A count statement and the message that answers its outcome.
struct CountCheck {
  std::string count;
  std::string message;
};

struct AddSteps {
  std::vector<CountCheck> duplicates;  // refused when a count is above 0
  std::string insert;
  AfterWrite after = AfterWrite::Nothing;
  std::string success;
  FormKept form = FormKept::No;
};

struct DeleteSteps {
  std::optional<CountCheck> existence;  // refused when the count is 0 or less
  std::string statement;
  AfterWrite after = AfterWrite::Nothing;
  std::string success;
};

struct ChangeSteps {
  CountCheck existence;  // the record's own not-found answer when it is gone
  std::vector<CountCheck> duplicates;
  std::string update;
  AfterWrite after = AfterWrite::Nothing;
  std::string success;
  FormKept form = FormKept::No;
};

struct ShowSteps {
  CountCheck existence;
  std::string select;
  // The properties that receive the columns of the first row, by position; no setter runs.
  std::vector<Variant*> into;
};

// A record's name as the alerts name it: between square brackets, escaped for the alert's string
// literal but for its quotes, which CueBox escapes over the whole message.
std::string Bracketed(std::string_view name);

class Entity : public ContextReleasingObject {
 public:
  // The page the success alerts and the refusals that lead there make the browser load.
  void FileNames(const Variant& v) { file_names_ = v; }

 protected:
  Entity();

  Fun& fun();
  DataBase& db() { return *db_; }

  // Stores a copy of `value` in `slot` in the rule's form, then runs the rule's tests in order; the
  // first that fails alerts its message (back or to FileNames) and stops the request.
  void Assign(Variant& slot, const Variant& value, const FieldRule& rule);
  // Each property quoted by SQLIn in place (the quoted value replaces the stored one).
  static void Quote(std::initializer_list<Variant*> properties);

  // The shapes. Each write ends the request with its alert; a refusal writes nothing. Add and Change
  // test and write in one transaction.
  void Add(const AddSteps& steps);
  void Delete(const DeleteSteps& steps);
  void Change(const ChangeSteps& steps);
  // Returns the record's row array after copying its first row into the properties.
  Variant Show(const ShowSteps& steps);
  // One page of 20 records of the table or view, highest id first; the total goes to RecordCount.
  Variant ListPage(std::string_view table, std::string_view where);

  // The steps of the shapes, for operations whose writes take more than one statement.
  double Count(const std::string& statement);
  void RefuseWhenFound(const std::vector<CountCheck>& duplicates);
  void RefuseWhenMissing(const CountCheck& existence);
  // The answer of a write that went through: the saved mark (kSavedMarkScript) when the write saved a
  // form that FormKeep.Js keeps, then the alert that leads to FileNames.
  void Succeed(AfterWrite after, const std::string& success, FormKept form = FormKept::No);
  // The answer of a refusal that leads to FileNames rather than back to the form.
  void RefuseToFileNames(const std::string& message);

 private:
  std::shared_ptr<DataBase> db_;
  std::shared_ptr<Fun> fun_;
  Variant file_names_;
};

}  // namespace qv
