// The Action dispatch of the record hosting pages (clients, sellers, maintenance men, providers):
// which step a request asks for, the Actions that change data, and the copying of posted fields into
// the record's properties in the order of the form.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/interface.h"
#include "platform/asp.h"

namespace qv::host {

// No Action (or an unknown one): the list; "Add": the add form; "SaveAdd": the add; "Modifi": the
// change form; "ModifiSave": the change; "Del": the delete. Compared without regard to case.
enum class RecordAction { List, Add, SaveAdd, Modifi, ModifiSave, Del };
RecordAction ActionOf(const Request& request);

// The Actions of a record page that write, for the same-site check of GETs.
std::vector<std::string> RecordWriteActions();

struct PostedField {
  const char* form_name;
  std::function<void(const Variant&)> assign;
};

// Assigns each posted field, in the order given, to its property (each assignment validates).
void AssignPostedFields(const Request& request, std::initializer_list<PostedField> fields);

// Creates the page object, lets `build` fill its Html, and writes the Html out.
void WriteRecordPage(Response& response, const std::function<void(InterFace&)>& build);

}  // namespace qv::host
