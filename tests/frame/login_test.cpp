// Login: the keyed password token, the cookie check of every request (when it reads the database,
// what it writes back) and signing in with its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

#include "database/server_secret.h"
#include "frame/login.h"
#include "frame/md5.h"
#include "platform/text.h"
#include "tests/support/fake_request.h"
#include "tests/support/seed.h"

namespace qv {
namespace {

using testing::FakeRequest;
using testing::StatementLog;
using testing::Stops;
using testing::TempDatabase;

TEST(PasswordToken, IsHmacSha256AsOpensslComputesIt) {
  const std::string digest = kEmptySha256;
  const struct {
    std::string key, message, hex;
  } cases[] = {
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      // A key of one block, the shape of the server secret.
      {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", digest,
       "942d50d81c4a4354ba228d2478ca583aa82ab787dfa140bd307d519dfe909322"},
      // A key longer than a block is hashed first.
      {std::string(100, 'k'), digest, "cb926128d5b5d064236362f613ef11e05ea2005fd8195d27e8ad8cef9baec437"},
  };
  for (const auto& c : cases) EXPECT_EQ(PasswordToken(c.key, c.message), c.hex) << c.key.size();
}

// The keys of the response's authentication cookie, decoded; nullopt when none was set.
struct SentCookie {
  std::map<std::string, std::string> keys;
  std::optional<std::time_t> expires;
};

std::optional<SentCookie> SentLoginCookie(const Response& response) {
  const std::string prefix = std::string(kLoginCookie) + "=";
  for (const std::string& header : response.SetCookieHeaders(false)) {
    if (header.rfind(prefix, 0) != 0) continue;
    SentCookie cookie;
    const std::string value = header.substr(prefix.size(), header.find(';') - prefix.size());
    for (const std::string& pair : Split(value, "&")) {
      const size_t eq = pair.find('=');
      cookie.keys[Cp936ToUtf8(UrlDecode(pair.substr(0, eq)))] = Cp936ToUtf8(UrlDecode(pair.substr(eq + 1)));
    }
    if (const size_t at = header.find("; Expires="); at != std::string::npos) {
      std::tm gmt{};
      strptime(header.c_str() + at + 10, "%a, %d %b %Y %H:%M:%S GMT", &gmt);
      cookie.expires = timegm(&gmt);
    }
    return cookie;
  }
  return std::nullopt;
}

// Sets the request's cookie from the keys, each URL-encoded as a browser sends them back.
void SendCookie(Request& request, const std::map<std::string, std::string>& keys) {
  std::string raw;
  for (const auto& [key, value] : keys) {
    if (!raw.empty()) raw += '&';
    raw += key + "=" + UrlEncodeCp936(value);
  }
  request.SetCookie(kLoginCookie, raw);
}

std::string Md5Of(const std::string& text) { return MD5().Digest(Variant(text)).Str(); }

constexpr const char* kSessionId = "123456789";  // the fake request's session
constexpr const char* kBobDigest = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";  // "password"
constexpr const char* kBobNonce = "0123456789abcdef0123456789abcdef";
constexpr double kMinute = 1.0 / (24 * 60);

// A fake request with a User table holding "bob" (id 1, not locked), the server secret, and a
// recorded sign-in of bob's.
class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.Publish(fake.application());
    testing::Seed(*temp.connection)
        .User({.name = "bob", .real_name = "Bob Smith", .password_digest = kBobDigest, .purview = kPurview});
    token = SignInToken(database::ServerSecret(*temp.connection), kBobDigest, kBobNonce);
    RecordBobsSignIn();
    fake.request().SetServerVariable("REMOTE_ADDR", "10.1.2.3");
  }

  void RecordBobsSignIn() {
    temp.connection->Query("INSERT OR REPLACE INTO [SignIn] ([Token],[UserId],[Nonce]) VALUES (?,1,?)",
                           {Variant(token), Variant(kBobNonce)});
  }

  // What a signed-in browser sends: its five keys, checked `minutes_ago`.
  std::map<std::string, std::string> BobsCookie(double minutes_ago) const {
    return {{"UserID", "1"},
            {"UserName", "bob"},
            {"Password", token},
            {"CheckHash", Md5Of(std::string("1") + kPurview + kSessionId + token)},
            {"CheckTime", FormatGeneralDate(DateValue{Now().serial - minutes_ago * kMinute})}};
  }

  // What the session keeps of a check of bob `minutes_ago`: his rights, the time, his id and name.
  static void BobCheckedInSession(Session& session, double minutes_ago) {
    session.Set(kPurviewSessionKey, Variant(kPurview));
    session.Set(kCheckedAtSessionKey, Variant(FormatGeneralDate(DateValue{Now().serial - minutes_ago * kMinute})));
    session.Set(kCheckedIdSessionKey, Variant("1"));
    session.Set(kCheckedNameSessionKey, Variant("bob"));
  }

  Variant Column(const char* column) {
    return temp.connection->Query(std::string("SELECT [") + column + "] FROM [User] WHERE [Id] = 1")->Fields(0);
  }

  static constexpr const char* kPurview = "1||0||";
  FakeRequest fake;
  TempDatabase temp;
  std::string token;
};

void ExpectCleared(const std::optional<SentCookie>& cookie, Session& session) {
  ASSERT_TRUE(cookie);
  EXPECT_EQ(cookie->keys.at("UserID"), "0");
  EXPECT_EQ(cookie->keys.at("UserName"), "");
  EXPECT_EQ(cookie->keys.at("Password"), kEmptySha256);
  EXPECT_EQ(cookie->keys.at("CheckHash"), kEmptyMd5);
  EXPECT_TRUE(IsDate(Variant(cookie->keys.at("CheckTime"))));
  EXPECT_FALSE(cookie->expires);
  EXPECT_EQ(session.Get(kPurviewSessionKey).Text(), "");
  EXPECT_EQ(session.Get(kCheckedAtSessionKey).Text(), "");
}

enum class Written { Nothing, Cleared, Renewed };
// What happened to bob's account since the session's check.
enum class Since { Nothing, Locked, PasswordChanged, SignInRevoked };

struct CookieCase {
  const char* what;
  std::function<void(std::map<std::string, std::string>&)> edit;  // of a cookie checked 2 minutes ago
  std::optional<double> session_checked;  // minutes ago; none: a new session without rights
  Since since;
  int reads;
  bool signed_in;
  Written written;
};

TEST_F(LoginTest, CookieCheckReadsTheDatabaseOnlyWhenItMustAndWritesBackWhatItFound) {
  const auto check_time = [](double minutes_ago) {
    return [=](auto& keys) { keys["CheckTime"] = FormatGeneralDate(DateValue{Now().serial - minutes_ago * kMinute}); };
  };
  const std::vector<CookieCase> cases = {
      {"no cookie", [](auto& keys) { keys.clear(); }, std::nullopt, Since::Nothing, 1, false, Written::Cleared},
      {"checked 2 minutes ago, rights in the session", [](auto&) {}, 2, Since::Nothing, 0, true, Written::Nothing},
      {"checked 4 minutes ago", check_time(4), 4, Since::Nothing, 1, true, Written::Renewed},
      {"a new session: other session id, no rights",
       [](auto& keys) { keys["CheckHash"] = Md5Of(std::string("1") + kPurview + "987654321" + keys["Password"]); },
       std::nullopt, Since::Nothing, 1, true, Written::Renewed},
      {"UserID changed by hand", [](auto& keys) { keys["UserID"] = "2"; }, 2, Since::Nothing, 1, true, Written::Renewed},
      {"CheckTime not a date", [](auto& keys) { keys["CheckTime"] = "yesterday"; }, 2, Since::Nothing, 1, true,
       Written::Renewed},
      {"CheckTime in the future", check_time(-24 * 60), 2, Since::Nothing, 1, true, Written::Renewed},
      {"CheckTime later than the session's check", check_time(0), 2, Since::Nothing, 1, true, Written::Renewed},
      {"token one digit short", [](auto& keys) { keys["Password"].pop_back(); }, 2, Since::Nothing, 1, false,
       Written::Cleared},
      {"token with a hyphen", [](auto& keys) { keys["Password"][10] = '-'; }, 2, Since::Nothing, 1, false,
       Written::Cleared},
      // The stored digest is no credential: only the keyed token of it is.
      {"the password digest in place of the token, sealed",
       [](auto& keys) {
         keys["Password"] = kBobDigest;
         keys["CheckHash"] = Md5Of(std::string("1") + kPurview + kSessionId + kBobDigest);
         keys["CheckTime"] = "stale";
       },
       2, Since::Nothing, 1, false, Written::Cleared},
      // The seal does not cover the name: another account's name, with bob's own seal, reaches no one.
      {"UserName changed by hand", [](auto& keys) { keys["UserName"] = "alice"; }, 2, Since::Nothing, 1, false,
       Written::Cleared},
      // The session times the recheck: a client that rewrites "CheckTime" to the present is rechecked
      // all the same, and what changed since reaches it.
      {"account locked, CheckTime rewritten to now", check_time(0), 4, Since::Locked, 1, false, Written::Cleared},
      {"password changed, CheckTime rewritten to now", check_time(0), 4, Since::PasswordChanged, 1, false,
       Written::Cleared},
      {"sign-in revoked, new session", [](auto&) {}, std::nullopt, Since::SignInRevoked, 1, false, Written::Cleared},
      {"account locked, checked 2 minutes ago", [](auto&) {}, 2, Since::Locked, 0, true, Written::Nothing},
  };
  for (const CookieCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRequest fake_request;
    temp.Publish(fake_request.application());
    auto keys = BobsCookie(c.session_checked.value_or(2));
    c.edit(keys);
    if (!keys.empty()) SendCookie(fake_request.request(), keys);
    if (c.session_checked) BobCheckedInSession(fake_request.session(), *c.session_checked);
    temp.connection->Query("UPDATE [User] SET [IsLock] = ?, [PassWord] = ?",
                           {Variant(c.since == Since::Locked ? 1 : 0),
                            Variant(c.since == Since::PasswordChanged ? kEmptySha256 : kBobDigest)});
    RecordBobsSignIn();
    if (c.since == Since::SignInRevoked) temp.connection->Query("DELETE FROM [SignIn]");
    StatementLog log;
    Login login;
    EXPECT_EQ(login.IsLogin.CBool(), c.signed_in);
    EXPECT_EQ(static_cast<int>(log.statements.size()), c.reads);
    const auto sent = SentLoginCookie(fake_request.response());
    switch (c.written) {
      case Written::Nothing:
        EXPECT_FALSE(sent);
        EXPECT_EQ(login.Id.Text(), "1");
        EXPECT_EQ(login.Name.Text(), "bob");
        break;
      case Written::Cleared:
        ExpectCleared(sent, fake_request.session());
        EXPECT_EQ(login.Id.Text(), "0");
        break;
      case Written::Renewed: {
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->keys.at("UserID"), "1");
        EXPECT_EQ(sent->keys.at("UserName"), "bob");
        EXPECT_EQ(sent->keys.at("Password"), token);
        EXPECT_EQ(sent->keys.at("CheckHash"), Md5Of(std::string("1") + kPurview + kSessionId + token));
        DateValue checked;
        ASSERT_TRUE(ParseDateText(sent->keys.at("CheckTime"), checked));
        EXPECT_LT(std::abs(checked.serial - Now().serial), kMinute);
        EXPECT_FALSE(sent->expires);
        Session& session = fake_request.session();
        EXPECT_EQ(session.Get(kPurviewSessionKey).Text(), kPurview);
        EXPECT_EQ(session.Get(kCheckedAtSessionKey).Text(), sent->keys.at("CheckTime"));
        EXPECT_EQ(session.Get(kCheckedIdSessionKey).Text(), "1");
        EXPECT_EQ(login.Id.Text(), "1");
        break;
      }
    }
  }
}

struct RefusalCase {
  const char* name;
  const char* password;
  bool locked;
  bool stops;
  std::string alert;
};

TEST_F(LoginTest, ChkLoginRefusalsAlertClearTheCookieAndLeaveTheRowAlone) {
  const std::vector<RefusalCase> cases = {
      {"bob-1", "password", false, true,
       "alert('用户名只能含有字母和数字!');window.location.href='JavaScript:history.go(-1)';</Script>"},
      {"nobody", "password", false, false, "alert('nobody用户不存在!请重新输入');</Script>"},
      {"bob", "wrong", false, false, "alert('用户密码错误!请重新输入');</Script>"},
      {"bob", "password", true, false, "alert('用户已被锁定,请于管理员联系!');</Script>"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name + std::string(" / ") + c.password);
    FakeRequest fake_request;
    temp.Publish(fake_request.application());
    temp.connection->Query("UPDATE [User] SET [IsLock] = ?", {Variant(c.locked ? 1 : 0)});
    // Signed in already, so that what the cookie says afterwards is the refusal's doing.
    SendCookie(fake_request.request(), BobsCookie(2));
    BobCheckedInSession(fake_request.session(), 2);
    Login login;
    ASSERT_TRUE(login.IsLogin.CBool());
    ASSERT_FALSE(SentLoginCookie(fake_request.response()));
    EXPECT_EQ(Stops([&] { login.ChkLogin(Variant(c.name), Variant(c.password)); }), c.stops);
    EXPECT_NE(fake_request.Body().find(c.alert), std::string::npos) << fake_request.Body();
    EXPECT_FALSE(login.IsLogin.CBool());
    ExpectCleared(SentLoginCookie(fake_request.response()), fake_request.session());
    EXPECT_TRUE(Column("LoginDate").IsNull());
  }
}

// The nonce of the sign-in whose token the cookie carries; empty when none is recorded for bob.
std::string RecordedNonce(TempDatabase& temp, const std::string& token) {
  auto row = temp.connection->Query("SELECT [Nonce] FROM [SignIn] WHERE [Token] = ? AND [UserId] = 1", {Variant(token)});
  return row->Eof() ? std::string() : row->Fields(0).Text();
}

TEST_F(LoginTest, ChkLoginSignsInForAYearWithTheSealOverTheToken) {
  Login login;
  login.ChkLogin(Variant("BOB"), Variant("password"));  // the name compares without regard to case
  EXPECT_TRUE(login.IsLogin.CBool());
  const auto sent = SentLoginCookie(fake.response());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->keys.at("UserID"), "1");
  EXPECT_EQ(sent->keys.at("UserName"), "BOB");  // as typed
  // A token of this sign-in's own, recorded: not the one of bob's earlier sign-in, not the digest.
  const std::string new_token = sent->keys.at("Password");
  const std::string nonce = RecordedNonce(temp, new_token);
  ASSERT_EQ(nonce.size(), 32u);
  EXPECT_EQ(new_token, SignInToken(database::ServerSecret(*temp.connection), kBobDigest, nonce));
  EXPECT_NE(new_token, token);
  EXPECT_EQ(sent->keys.at("CheckHash"), Md5Of(std::string("1") + kPurview + kSessionId + new_token));
  ASSERT_TRUE(sent->expires);
  EXPECT_LT(std::abs(double(*sent->expires - std::time(nullptr)) - 365 * 86400.0), 86400.0 + 1);
  EXPECT_EQ(fake.session().Get(kPurviewSessionKey).Text(), kPurview);
  EXPECT_EQ(fake.session().Get(kCheckedIdSessionKey).Text(), "1");
  EXPECT_EQ(fake.session().Get(kCheckedNameSessionKey).Text(), "BOB");
  EXPECT_EQ(Column("LoginIp").Text(), "10.1.2.3");
  ASSERT_EQ(Column("LoginDate").type(), VarType::Date);
  EXPECT_LT(std::abs(Column("LoginDate").CDate().serial - Now().serial), kMinute);

  // The next request of the browser, in the same session, is signed in without a database read.
  FakeRequest next;
  temp.Publish(next.application());
  SendCookie(next.request(), sent->keys);
  for (const char* key : {kPurviewSessionKey, kCheckedAtSessionKey, kCheckedIdSessionKey, kCheckedNameSessionKey}) {
    next.session().Set(key, fake.session().Get(key));
  }
  StatementLog log;
  Login again;
  EXPECT_TRUE(again.IsLogin.CBool());
  EXPECT_TRUE(log.statements.empty());
}

TEST_F(LoginTest, SignOutRevokesThatSignInOnly) {
  // Two sign-ins of bob: the fixture's, and one through the form.
  Login form;
  form.ChkLogin(Variant("bob"), Variant("password"));
  const auto second = SentLoginCookie(fake.response());
  ASSERT_TRUE(second);

  // A copy of each cookie, taken before the sign-out, in a new session.
  const auto signed_in_elsewhere = [&](const std::map<std::string, std::string>& keys) {
    FakeRequest elsewhere;
    temp.Publish(elsewhere.application());
    SendCookie(elsewhere.request(), keys);
    return Login().IsLogin.CBool();
  };
  ASSERT_TRUE(signed_in_elsewhere(second->keys));
  ASSERT_TRUE(signed_in_elsewhere(BobsCookie(2)));

  FakeRequest signing_out;
  temp.Publish(signing_out.application());
  SendCookie(signing_out.request(), second->keys);
  Login leaving;
  leaving.SignOut();
  EXPECT_FALSE(leaving.IsLogin.CBool());
  ExpectCleared(SentLoginCookie(signing_out.response()), signing_out.session());
  EXPECT_EQ(RecordedNonce(temp, second->keys.at("Password")), "");

  EXPECT_FALSE(signed_in_elsewhere(second->keys));
  EXPECT_TRUE(signed_in_elsewhere(BobsCookie(2)));
}

}  // namespace
}  // namespace qv
