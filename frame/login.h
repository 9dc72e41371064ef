// Login: sign-in and the authentication cookie "Quelvintorad1.1". Every Login checks the cookie when it
// is created and reloads the user from the User table when the session's last check is more than 3
// minutes old, when the cookie's "CheckTime" is no date or later than that check, when the cookie names
// another id or name than the check established, when the session holds no rights text, or when the
// seal does not match. The session, not the cookie, times the recheck, so a lock, a password change or
// a change of rights reaches every live session within 3 minutes. The cookie's "Password" key is the
// sign-in's keyed token (HMAC-SHA256 of the stored password digest and the sign-in's nonce, keyed with
// the server secret), never the digest itself; each sign-in's token is recorded in the SignIn table
// and holds only while its row does: every request with a signed-in cookie looks its token up, so a
// signed-out or password-changed sign-in ends at once on every browser. An account keeps at most
// kMaxSignInsPerAccount recorded sign-ins; a newer one ends the oldest. "CheckHash" seals the id, the
// rights text, the session identifier and that token.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "frame/database.h"
#include "frame/fun.h"
#include "frame/global.h"
#include "frame/md5.h"
#include "frame/owned.h"
#include "frame/sha256.h"

namespace qv {

inline constexpr const char* kLoginCookie = "Quelvintorad1.1";
inline constexpr const char* kPurviewSessionKey = "Quelvintorad1.1Purview";
// The session's record of its last check against the database: when, and the id and name it found.
inline constexpr const char* kCheckedAtSessionKey = "Quelvintorad1.1CheckedAt";
inline constexpr const char* kCheckedIdSessionKey = "Quelvintorad1.1CheckedId";
inline constexpr const char* kCheckedNameSessionKey = "Quelvintorad1.1CheckedName";
inline constexpr const char* kEmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
inline constexpr const char* kEmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";
inline constexpr int kMaxSignInsPerAccount = 20;

class Login : public ContextObject {
 public:
  Login();  // takes the request context, then runs Init

  // Read and written by the hosting pages. Id, Name and Password mirror the cookie keys "UserID",
  // "UserName" and "Password" (the keyed token); Purview is the session's rights text.
  Variant IsLogin;
  Variant Id;
  Variant Name;
  Variant Password;
  Variant Purview;

  void Init();
  void LoadDate();
  void ClearCookies();
  // Signs in with the name (without the blanks and tabs at its ends) and password as typed, or alerts
  // and signs out. A name that is not letters and digits stops the request; the other refusals let it go on.
  void ChkLogin(const Variant& TUserName, const Variant& TPassWord);
  // Signs out for good: the cookie's sign-in token is revoked, so no copy of the cookie signs in
  // again, and the cookie is cleared.
  void SignOut();
  // After the signed-in account's password changed (which ended all its sign-ins): this browser's
  // sign-in is recorded anew with the new digest and its cookie rewritten, so its user stays signed in.
  void Reissue();

 private:
  // Writes the five cookie keys of a signed-in user and the session's rights text.
  void WriteSignedInCookie(const Variant& id, const Variant& name, const std::string& token,
                           const Variant& purview, DateValue check_time);
  // Records a new sign-in's token, so that it holds until it is revoked.
  void RecordSignIn(const Variant& id, const std::string& token, const std::string& nonce);
  // The check hash: MD5 of the id, the rights text, the session identifier and the token, joined.
  std::string Seal(const Variant& id, const Variant& purview, const std::string& token);
  // The keyed token of a sign-in with a stored password digest (the database must be open).
  std::string TokenOf(const std::string& digest, const std::string& nonce);
  // True when the cookie's token is still recorded: a lookup by key, made on every request.
  bool SignInRecorded();
  // True when the session's last check is recent and established what the cookie names.
  bool CheckIsCurrent();
  // Runs the sign-in read into Global().LoginRs.
  ado::Recordset& ReadLoginRs(const std::string& sql, const std::string& where);
  void CloseLoginRs();

  Fun& fun() { return Owned(fun_); }
  DataBase& db() { return Owned(db_); }
  Sha256& sha256() { return Owned(sha256_); }
  MD5& md5() { return Owned(md5_); }

  Variant check_hash_;
  Variant check_time_;
  DateValue start_time_;
  std::shared_ptr<Fun> fun_;
  std::shared_ptr<DataBase> db_;
  std::shared_ptr<Sha256> sha256_;
  std::shared_ptr<MD5> md5_;
};

// HMAC-SHA256 (RFC 2104) of a message, keyed with the server secret, as 64 lowercase hex digits.
std::string PasswordToken(std::string_view secret, std::string_view digest);
// The cookie's token of one sign-in: the keyed hash of the stored digest, "|" and the sign-in's nonce.
std::string SignInToken(std::string_view secret, std::string_view digest, std::string_view nonce);

}  // namespace qv
