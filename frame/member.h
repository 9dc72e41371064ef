// Member: adds user accounts and changes passwords. Passwords are stored as their SHA-256 digests.
// Every refusal alerts and goes back, and success alerts and goes to a fixed page; all of them stop
// the request. Releasing a Member clears the thread's request context, so the hosting page keeps it
// until its last call on any object.
#pragma once
#include <memory>

#include "frame/database.h"
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/login.h"
#include "frame/owned.h"
#include "frame/sha256.h"

namespace qv {

class Member : public ContextReleasingObject {
 public:
  Member();  // takes the request context

  // A new account with DepartmentID 0, the rights text "0||0||" and no lock; the names are stored
  // without the blanks and tabs at their ends, and the password may not be empty.
  void Add(const Variant& TUserName, const Variant& TPassWord, const Variant& TRealName);
  // The named account's password, when the old one is right and the new one is not empty; all the
  // account's sign-ins are revoked. The hosting page passes the name that the sign-in's last check
  // established, and that sign-in, which is then re-issued so that its user stays signed in.
  void ChangePassword(const Variant& UserName, const Variant& NewPassWord, const Variant& OldPassWord,
                      Login* signed_in = nullptr);
  // True when the named account's stored digest is that of the password.
  bool HasPassword(const Variant& UserName, const Variant& PassWord);

 private:
  // The width and character tests of a name; the first refusal goes back.
  void CheckName(const Variant& name, const char* width_message, const char* character_message);
  // An empty password is refused and goes back.
  void CheckPassword(const Variant& password);

  Fun& fun() { return Owned(fun_); }
  DataBase& db() { return Owned(db_); }
  Sha256& sha256() { return Owned(sha256_); }

  std::shared_ptr<Fun> fun_;
  std::shared_ptr<DataBase> db_;
  std::shared_ptr<Sha256> sha256_;
};

}  // namespace qv
