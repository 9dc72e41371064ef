// GetCode.asp: a new picture code for the session, answered as its picture.
#include "frame/global.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"

namespace qv::host {

void GetCodePage(Request&, Response& response) {
  response.ContentType = "image/png";
  response.Write(PictureCodeImage(NewPictureCode(CurrentSession())));
}

}  // namespace qv::host
