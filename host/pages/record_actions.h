// What the hosting pages build their Action tables from: the record class a write works on, created
// with the page its messages lead back to; the copying of posted fields into the record's properties
// in the order of the form; and the handlers that write a page member's Html.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>

#include "frame/interface.h"
#include "host/page_registry.h"
#include "platform/asp.h"
#include "platform/com.h"

namespace qv::host {

// Creates the record class of `prog_id`; its messages lead back to the hosting page `page`.
template <class Record>
std::shared_ptr<Record> CreateRecord(const char* prog_id, const char* page) {
  auto record = CreateObjectAs<Record>(prog_id);
  record->FileNames(page);
  return record;
}

struct PostedField {
  const char* form_name;
  std::function<void(const Variant&)> assign;
};

// Assigns each posted field, in the order given, to its property (each assignment validates).
void AssignPostedFields(const Request& request, std::initializer_list<PostedField> fields);

// Creates the page object, lets `build` fill its Html, and writes the Html out.
void WriteRecordPage(Response& response, const std::function<void(InterFace&)>& build);

// The handler that writes the Html of a page member without arguments (a form, a list, a show page).
PageHandler Shows(void (InterFace::*member)());

}  // namespace qv::host
