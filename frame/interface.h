// InterFace (COM name "interface"): the page class. Its page members write the page head at once and
// leave the page body in Html, which the hosting page writes out. Each subsystem defines its own page
// members in its own source file.
#pragma once
#include <memory>
#include <string>

#include "frame/database.h"
#include "frame/fun.h"
#include "frame/global.h"

namespace qv {

class InterFace : public ContextReleasingObject {
 public:
  InterFace();  // takes the context, creates its DataBase and opens it

  std::string Html;

 private:
  // Owned objects, created on first use and kept for the life of the page object.
  Fun& fun();
  DataBase& db() { return *db_; }
  template <class T>
  T& Owned(std::shared_ptr<T>& slot) {
    if (!slot) slot = std::make_shared<T>();
    return *slot;
  }
  std::shared_ptr<DataBase> db_;
  std::shared_ptr<Fun> fun_;
};

}  // namespace qv
