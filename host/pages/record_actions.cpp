// What the hosting pages build their Action tables from.
#include "host/pages/record_actions.h"

namespace qv::host {

// Copies posted values into a record one at a time in list order, and sends pages out by letting a
// fresh InterFace build its Html before writing it.
void AssignPostedFields(const Request& request, std::initializer_list<PostedField> fields) {
  for (const PostedField& field : fields) field.assign(request.Form(field.form_name));
}

void WriteRecordPage(Response& response, const std::function<void(InterFace&)>& build) {
  auto page = CreateObjectAs<InterFace>("Quelvintorad.interface");
  build(*page);
  response.Write(page->Html);
}

PageHandler Shows(void (InterFace::*member)()) {
  // Only the member pointer is captured, so requests share no page object.
  return [member](Request&, Response& response) {
    WriteRecordPage(response, [member](InterFace& page) { (page.*member)(); });
  };
}

}  // namespace qv::host
