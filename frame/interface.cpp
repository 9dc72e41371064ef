// InterFace: the frame of the page class (creation with its own open DataBase, the owned Fun).
#include "frame/interface.h"

namespace qv {

InterFace::InterFace() : db_(std::make_shared<DataBase>()) { db_->Opens(); }

Fun& InterFace::fun() { return Owned(fun_); }

}  // namespace qv
