// Login: the cookie check of every request, the reload of the user, signing in and signing out.
#include "frame/login.h"

#include <cmath>

#include "database/server_secret.h"
#include "platform/random_text.h"
#include "platform/text.h"

namespace qv {
namespace {

// Decides on each creation of a Login whether the request belongs to a signed-in user. Init
// compares the cookie with the session and a seal over both; while the last check is recent it
// only looks up the token in [SignIn], otherwise LoadDate checks the user in the database again.
// ChkLogin and Reissue make a new token, record it in [SignIn] and write cookie and session
// together. ClearCookies resets cookie, session and members as one, so that no part still claims a
// sign-in.
constexpr double kRecheckDays = 3.0 / (24 * 60);  // 3 minutes as a fraction of a day

std::string Hex(const std::array<uint8_t, 32>& bytes) {
  return LowerHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Compares two texts in a time that depends on their length only.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // A differing pair leaves a bit set here for good, so the loop can run to the end instead of
  // stopping at the first mismatch.
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// A digest as the cookie carries it: exactly `length` ASCII letters and digits.
bool HasDigestForm(const Variant& value, size_t length) {
  const std::string text = value.Text();
  return text.size() == length && text_rules::IsLetterNumber(text);
}

}  // namespace

// Computes HMAC-SHA-256 of the digest with the secret as key, as hex text. Recorded tokens are
// compared with a fresh result, so a change to any step ends the existing sign-ins.
std::string PasswordToken(std::string_view secret, std::string_view digest) {
  constexpr size_t kBlock = 64;
  std::string key(secret);
  // SHA-256 works on blocks of 64 bytes. A longer key is replaced by its 32-byte hash, and the
  // resize below fills up with zero bytes: a 20-byte secret gets 44 of them.
  if (key.size() > kBlock) {
    const auto hashed = Sha256Bytes(key);
    key.assign(hashed.begin(), hashed.end());
  }
  key.resize(kBlock, '\0');
  std::string inner(kBlock, '\0'), outer(kBlock, '\0');
  for (size_t i = 0; i < kBlock; ++i) {
    inner[i] = static_cast<char>(key[i] ^ 0x36);
    outer[i] = static_cast<char>(key[i] ^ 0x5c);
  }
  const auto inner_hash = Sha256Bytes(inner + std::string(digest));
  // The outer hash takes the 32 raw bytes of the inner one, not their hex text.
  return Hex(Sha256Bytes(outer + std::string(inner_hash.begin(), inner_hash.end())));
}

// The nonce gives every sign-in of an account its own token, so one can end without the others;
// the digest ties the token to the current password.
std::string SignInToken(std::string_view secret, std::string_view digest, std::string_view nonce) {
  return PasswordToken(secret, std::string(digest) + "|" + std::string(nonce));
}

Login::Login() {
  IsLogin = false;
  Init();
}

void Login::Init() {
  IsLogin = false;
  start_time_ = Now();
  const Request& request = CurrentRequest();
  Id = request.Cookies(kLoginCookie, "UserID");
  Name = request.Cookies(kLoginCookie, "UserName");
  Password = request.Cookies(kLoginCookie, "Password");
  check_hash_ = request.Cookies(kLoginCookie, "CheckHash");
  check_time_ = request.Cookies(kLoginCookie, "CheckTime");
  // The rights come from the session, never from the cookie, which carries them only inside the
  // seal.
  Purview = CurrentSession().Get(kPurviewSessionKey);

  // Each test sees the values the tests before it left.
  if (!IsNumeric(Id)) ClearCookies();
  if (fun().BadName(Name).CBool()) ClearCookies();
  // A token is a SHA-256 in hex, 64 characters; the seal below is an MD5 in hex, 32 characters.
  if (!HasDigestForm(Password, 64)) ClearCookies();
  if (!HasDigestForm(check_hash_, 32)) ClearCookies();

  // A failed test above has emptied Purview, so this leads to LoadDate. The lookup in the other
  // branch is needed only when the stored check is reused, as LoadDate joins [SignIn] itself.
  if (!CheckIsCurrent() || Purview.Text().empty() || check_hash_.Text() != Seal(Id, Purview, Password.Text())) {
    LoadDate();
  } else if (!SignInRecorded()) {
    ClearCookies();  // signed out or the password changed, perhaps on another browser: at once
  }
  // Worked out from what the steps above left: after ClearCookies the Id is "0" and this gives
  // false. IsNumeric comes first because CDbl needs a number.
  IsLogin = IsNumeric(Id) && Id.CDbl() > 0 && !Purview.Text().empty();
}

bool Login::CheckIsCurrent() {
  Session& session = CurrentSession();
  DateValue checked;
  // ClearCookies leaves this session value blank, which is no date, so the next request goes to
  // the database.
  if (!ParseDateText(session.Get(kCheckedAtSessionKey).Text(), checked)) return false;
  // A check made at 10:00 still counts at 10:02 but not at 10:04.
  if (start_time_.serial - kRecheckDays > checked.serial) return false;
  // A cookie "CheckTime" that is no date or later than the session's check is stale (rewritten).
  if (!IsDate(check_time_) || check_time_.CDate().serial > checked.serial) return false;
  // A cookie that names another user than the one checked in this session is not covered by that
  // check.
  return session.Get(kCheckedIdSessionKey).Text() == Id.Text() &&
         session.Get(kCheckedNameSessionKey).Text() == Name.Text();
}

void Login::LoadDate() {
  db().Opens();
  ado::Recordset& rs = ReadLoginRs(
      "Select [User].[Id] As [Id],[User].[Name] As [Name],[User].[Password] As [Password],"
      "[User].[Purview] As [Purview],[SignIn].[Nonce] As [Nonce] From [User] Join [SignIn] On [SignIn].[UserId] = [User].[Id]",
      "[User].[Name] = '" + fun().SQLIn(Name).Text() + "' And [User].[IsLock] = 0 And [SignIn].[Token] = '" +
          fun().SQLIn(Password).Text() + "'");
  // The row is found by name, unlocked state and a recorded sign-in of the cookie's token; the token
  // must still be the one of the row's current digest.
  const std::string token =
      rs.Eof() ? std::string() : TokenOf(rs.Fields("Password").Text(), rs.Fields("Nonce").Text());
  // An empty token means that no row was found. A found row can still fail: once the stored digest
  // changes, the token computed from it differs from the cookie's.
  if (token.empty() || !SameText(token, Password.Text())) {
    ClearCookies();
  } else {
    const DateValue now = Now();
    WriteSignedInCookie(rs.Fields("Id"), rs.Fields("Name"), token, rs.Fields("Purview"), now);
    Id = rs.Fields("Id");
    Name = rs.Fields("Name");
    Password = token;
    // Read back after WriteSignedInCookie has stored it, so the seal below is made from the same
    // text that the next request finds in the session.
    Purview = CurrentSession().Get(kPurviewSessionKey);
    check_hash_ = Seal(Id, Purview, token);
    check_time_ = now;
    IsLogin = Id.CDbl() > 0 && !Purview.Text().empty();
  }
  CloseLoginRs();
}

bool Login::SignInRecorded() {
  db().Opens();
  return !db().Conn()->Query("SELECT 1 FROM [SignIn] WHERE [Token] = ?", {Variant(Password.Text())})->Eof();
}

// Gives the signed-in user a new token made from the digest now stored, since a token of an
// earlier digest fails the comparison in LoadDate.
void Login::Reissue() {
  if (!IsLogin.CBool()) return;
  db().Opens();
  const auto row =
      db().Conn()->Query("SELECT [Password] FROM [User] WHERE [Id] = ? AND [IsLock] = 0", {Variant(Id.Text())});
  // A locked or deleted account gets no new token, and its cookie stays untouched.
  if (row->Eof()) return;
  // Dropping the time of day makes the cookie end at midnight, 365 days after today.
  CurrentResponse().Cookies(kLoginCookie).Expires(DateValue{std::floor(Now().serial) + 365});
  const std::string nonce = RandomText(kLowerHexDigits, 32);
  const std::string token = TokenOf(row->Fields("Password").Text(), nonce);
  RecordSignIn(Id, token, nonce);
  WriteSignedInCookie(Id, Name, token, Purview, Now());
  Password = token;
  check_hash_ = Seal(Id, Purview, token);
}

void Login::SignOut() {
  // Taken from the request and not from Password, which Init may already have reset. Only this
  // token's record is deleted, so the account's sign-ins on other browsers go on.
  const std::string token = CurrentRequest().Cookies(kLoginCookie, "Password").Text();
  db().Opens();
  TrapDatabaseFailures([&] { db().Conn()->Query("DELETE FROM [SignIn] WHERE [Token] = ?", {Variant(token)}); });
  ClearCookies();
}

// Leaves the record in [SignIn] alone; SignOut deletes that itself. Init must have set start_time_
// before this runs, as it becomes the new check time.
void Login::ClearCookies() {
  ResponseCookie& cookie = CurrentResponse().Cookies(kLoginCookie);
  cookie.Key("UserID", "0");
  cookie.Key("UserName", "");
  cookie.Key("Password", kEmptySha256);
  cookie.Key("CheckHash", kEmptyMd5);
  cookie.Key("CheckTime", Variant(start_time_).CStr());
  Session& session = CurrentSession();
  session.Set(kPurviewSessionKey, Variant(""));
  session.Set(kCheckedAtSessionKey, Variant(""));
  session.Set(kCheckedIdSessionKey, Variant(""));
  session.Set(kCheckedNameSessionKey, Variant(""));
  Id = "0";
  Name = "";
  Purview = "";
  Password = kEmptySha256;
  check_hash_ = kEmptyMd5;
  check_time_ = start_time_;
  IsLogin = false;
}

void Login::ChkLogin(const Variant& TUserName, const Variant& TPassWord) {
  // Account names are stored without the blanks and tabs at their ends: "plain1 " signs in as "plain1".
  Name = Variant(TrimBlanksAndTabs(TUserName.Text()));
  Password = TPassWord;
  if (!fun().LetterNumber(Name).CBool()) {
    // Must come before the alert, because CueBox with CueURL_Back ends the request.
    ClearCookies();
    fun().CueBox("用户名只能含有字母和数字!", CueURL_Back);
  }
  const std::string digest = sha256().Digest(Password).Str();
  Password = digest;
  db().Opens();
  const std::string quoted_name = fun().SQLIn(Name).Text();
  ado::Recordset& rs = ReadLoginRs("Select [ID],[Purview],[IsLock],[Password] From [User]",
                                   "[Name] = '" + quoted_name + "'");
  // The order decides what the user learns: that an account is locked is told only after the right
  // password. These alerts use CueURL_Continue, which returns, so that ClearCookies and
  // CloseLoginRs still run.
  if (rs.Eof()) {
    fun().CueBox(Name.Text() + "用户不存在!请重新输入", CueURL_Continue);
    ClearCookies();
  } else if (!SameText(rs.Fields("Password").Text(), digest)) {
    fun().CueBox("用户密码错误!请重新输入", CueURL_Continue);
    ClearCookies();
  } else if (rs.Fields("IsLock").Equals(1)) {
    fun().CueBox("用户已被锁定,请于管理员联系!", CueURL_Continue);
    ClearCookies();
  } else {
    db().Execute("Update [User] Set [LoginDate] = GetDate(),[LoginIp] = '" + fun().SQLIn(fun().GetClientIP()).Text() + "'",
                 "[Name] = '" + quoted_name + "'", StrType_Conn);
    CurrentResponse().Cookies(kLoginCookie).Expires(DateValue{std::floor(Now().serial) + 365});
    const std::string nonce = RandomText(kLowerHexDigits, 32);
    const std::string token = TokenOf(digest, nonce);
    // The token must be in [SignIn], or the next request finds no record of it and clears the
    // cookie.
    RecordSignIn(rs.Fields("ID"), token, nonce);
    WriteSignedInCookie(rs.Fields("ID"), Name, token, rs.Fields("Purview"), Now());
    // Id and Purview keep what the cookie check left; the next request reads the new state.
    Password = token;
    IsLogin = true;
  }
  CloseLoginRs();
}

void Login::WriteSignedInCookie(const Variant& id, const Variant& name, const std::string& token,
                                const Variant& purview, DateValue check_time) {
  ResponseCookie& cookie = CurrentResponse().Cookies(kLoginCookie);
  cookie.Key("UserID", id.Text());
  cookie.Key("UserName", name.Text());
  cookie.Key("Password", token);
  cookie.Key("CheckHash", Seal(id, purview, token));
  // Cookie and session get the same text, so in CheckIsCurrent the cookie's time is not later than
  // the session's, whatever CStr does with fractions of a second.
  const std::string checked_at = Variant(check_time).CStr();
  cookie.Key("CheckTime", checked_at);
  Session& session = CurrentSession();
  session.Set(kPurviewSessionKey, Variant(purview.Text()));
  session.Set(kCheckedAtSessionKey, Variant(checked_at));
  session.Set(kCheckedIdSessionKey, Variant(id.Text()));
  session.Set(kCheckedNameSessionKey, Variant(name.Text()));
}

// Clears out old records, adds the new one and then trims the account to its newest
// kMaxSignInsPerAccount.
void Login::RecordSignIn(const Variant& id, const std::string& token, const std::string& nonce) {
  ado::Connection& connection = *db().Conn();
  TrapDatabaseFailures([&] {
    // A sign-in's cookie lasts a year; older records can sign no one in.
    connection.Query("DELETE FROM [SignIn] WHERE [SignedIn] < datetime('now', '-366 days')");
    // Added before the trimming below, so that the new row counts among those kept; the oldest one
    // beyond the limit goes instead.
    connection.Query("INSERT INTO [SignIn] ([Token],[UserId],[Nonce]) VALUES (?,?,?)",
                     {Variant(token), Variant(id.Text()), Variant(nonce)});
    // An account keeps its newest sign-ins only: the oldest beyond them ends.
    connection.Query(
        "DELETE FROM [SignIn] WHERE [UserId] = ?1 AND [rowid] NOT IN "
        "(SELECT [rowid] FROM [SignIn] WHERE [UserId] = ?1 ORDER BY [rowid] DESC LIMIT ?2)",
        {Variant(id.Text()), Variant(static_cast<int32_t>(kMaxSignInsPerAccount))});
  });
}

// Binds user, rights, session and token together. A cookie taken into another session no longer
// matches, and Init falls back to LoadDate. Init and the writers of the cookie must all build it
// here, as the order of the parts counts.
std::string Login::Seal(const Variant& id, const Variant& purview, const std::string& token) {
  return md5().Digest(Variant(id.Text() + purview.Text() + CurrentSession().SessionID() + token)).Str();
}

// Reads the secret over the open connection, so callers run db().Opens() first.
std::string Login::TokenOf(const std::string& digest, const std::string& nonce) {
  std::string secret;
  TrapDatabaseFailures([&] { secret = database::ServerSecret(*db().Conn()); });
  return SignInToken(secret, digest, nonce);
}

// The record set lives in the thread's shared state, and the returned reference holds only until
// CloseLoginRs or the next call here replaces it.
ado::Recordset& Login::ReadLoginRs(const std::string& sql, const std::string& where) {
  Variant result = db().Execute(sql, where, StrType_Set);
  Global().LoginRs = std::dynamic_pointer_cast<ado::Recordset>(result.Obj());
  return *Global().LoginRs;
}

// Comes last in LoadDate and ChkLogin, after the final read of a field, because the reset drops
// the shared reference to the record set.
void Login::CloseLoginRs() {
  Global().LoginRs->Close();
  Global().LoginRs.reset();
}

}  // namespace qv
