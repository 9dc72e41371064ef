// The Action dispatch of the record hosting pages.
#include "host/pages/record_actions.h"

#include "platform/com.h"
#include "platform/text.h"

namespace qv::host {

RecordAction ActionOf(const Request& request) {
  const std::string action = request.QueryString("Action").Text();
  struct Named {
    const char* name;
    RecordAction action;
  };
  static constexpr Named kActions[] = {{"Add", RecordAction::Add},
                                       {"SaveAdd", RecordAction::SaveAdd},
                                       {"Modifi", RecordAction::Modifi},
                                       {"ModifiSave", RecordAction::ModifiSave},
                                       {"Del", RecordAction::Del}};
  for (const Named& named : kActions) {
    if (EqualsNoCase(action, named.name)) return named.action;
  }
  return RecordAction::List;
}

std::vector<std::string> RecordWriteActions() { return {"SaveAdd", "ModifiSave", "Del"}; }

void AssignPostedFields(const Request& request, std::initializer_list<PostedField> fields) {
  for (const PostedField& field : fields) field.assign(request.Form(field.form_name));
}

void WriteRecordPage(Response& response, const std::function<void(InterFace&)>& build) {
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  build(*page);
  response.Write(page->Html);
}

}  // namespace qv::host
