// Signing in over HTTP: the gate in front of the pages, the picture code, the new session at sign-in,
// refusals that lead back to the form, the try limit (wrong picture codes and old passwords count),
// sign-out and password changes that end sign-ins at once, the bound on an account's sign-ins,
// the administrator's pages and the password change; the first administrator and the command line.

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "frame/sha256.h"
#include "host/access_gate.h"
#include "host/admin_password.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"
#include "tests/host/server_process.h"
#include "tests/host/test_host.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;
using namespace qv;
using namespace qv::host;
using qv::testing::Browser;
using qv::testing::TestHost;
using qv::testing::Text;

// The picture code every sign-in in this suite uses. The host draws it in each picture because
// SetUpTestSuite hands it to StartBehindSignIn, so a test can type the right code without reading
// the image, and "0000" is reliably a wrong one.
constexpr const char* kCode = "4711";
// The eight-byte PNG signature. It holds no zero byte, so it can stay a plain C string; the IHDR
// and IEND literals compared further down do hold zeros and therefore need an explicit length.
constexpr const char* kPng = "\x89PNG\r\n\x1a\n";

// A page registered without its access; it counts the requests that reached it.
int undeclared_page_runs = 0;

// The sign-in form that a refused sign-in leads to, shown by the browser: the redirect's target must
// be the form (with the typed name and the refusal) and only that address shows the refusal's alert.
std::string FollowRefusal(Browser& browser, const httplib::Result& refused, const std::string& name) {
  // An EXPECT and a separate return, because the fatal ASSERT macros compile only in functions
  // that return void. Without the return, a failed connection would be dereferenced on the next
  // line.
  EXPECT_TRUE(refused);
  if (!refused) return "";
  EXPECT_EQ(refused->status, 302);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The reason after "Refused=" is left open, since callers check the alert's text instead.
  // The name goes into the address unescaped, so pass only names that need no URL encoding.
  EXPECT_EQ(refused->get_header_value("Location").rfind("/Modules/Login/Login.asp?Name=" + name + "&Refused=", 0), 0u)
      << refused->get_header_value("Location");
  auto form = browser.Get(refused->get_header_value("Location"));
  EXPECT_TRUE(form && form->status == 200);
  const std::string text = Text(form);
  EXPECT_NE(text.find("<form action=\"Login.asp?Action=Login\""), std::string::npos);
  // The form asked for on its own has no alert.
  EXPECT_EQ(Text(browser.Get("/Modules/Login/Login.asp")).find("alert("), std::string::npos);
  return text;
}

// A sign-in with the password "abc" and the code given: where its answer leads, and that page.
std::string SignInTry(Browser& browser, const std::string& name, const std::string& code) {
  // Fetches a new picture before every try, because a picture admits one try only. On a used
  // picture even the right code is refused, and a test that wanted another refusal would see the
  // wrong one.
  browser.Get("/Modules/Login/GetCode.asp");
  auto answer =
      browser.Post("/Modules/Login/Login.asp?Action=Login", {{"Name", name}, {"PassWord", "abc"}, {"GetCode", code}});
  // An empty string contains none of the texts the callers search for, so a lost connection shows
  // up as a failed expectation in the caller.
  if (!answer) return "";
  const std::string location = answer->get_header_value("Location");
  // Joins the address and the page's text so that a caller can search for either one, such as
  // "Refused=Code" in the address or an alert in the page.
  return location + Text(browser.Get(location));
}

// A password change from "abc" (or a wrong old password) to "xyz", with the right code or a wrong one.
std::string ChangeTry(Browser& browser, bool right_code, bool right_old) {
  // Needs a browser that is already signed in, as the page lies behind the gate. The two new
  // passwords always agree, so the picture code and the old password are the only things that can
  // be wrong, and each can be made wrong on its own.
  browser.Get("/Modules/Login/GetCode.asp");
  return Text(browser.Post("/ChangeUserPassword.asp?Action=Change", {{"OldPassWord", right_old ? "abc" : "wrong"},
                                                                     {"NewPassWord", "xyz"},
                                                                     {"NewPassWord2", "xyz"},
                                                                     {"GetCode", right_code ? kCode : "0000"}}));
}

// Runs all its tests against one server and one database, started once, so accounts, sign-ins and
// counted failures outlive the test that made them. SetUp restores nothing but the clerk's
// password. A test that uses up an account's tries or sign-ins must therefore seed an account of
// its own, and no test may change the administrator's password, which is generated once and kept
// in admin_password_.
class SignIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_.StartBehindSignIn("signin", kCode, [] {
      database_ = TestHost::OpenDatabase();
      // The generated password is available only from this call, so it is kept for the tests. A
      // repeated call returns no value, as the FirstAdministrator test shows, and value() would
      // then throw and stop the suite's setup.
      admin_password_ = CreateFirstAdministrator(*database_).value();
      qv::testing::AddClerk(*database_);
      RegisterPage("Undeclared.asp", [](Request&, Response& response) {
        ++undeclared_page_runs;
        response.Write("undeclared");
      });
    });
  }

  static void TearDownTestSuite() {
    host_.Stop();
    database_.reset();
  }

  // The clerk's password is "abc" at the start of every test.
  void SetUp() override {
    // Some tests change this password to "xyz", and without the reset the next clerk sign-in with
    // "abc" would fail. The digest is written straight to the table, so no password change runs on
    // the server. One test also calls this by hand between its cases.
    database_->Query("UPDATE [User] SET [PassWord] = ? WHERE [Name] = 'clerk'", {Variant(qv::testing::kClerkPasswordDigest)});
  }

  static std::string Digest(const char* name) {
    // The account must exist: the first row is read without testing for an empty result.
    return database_->Query("SELECT [PassWord] FROM [User] WHERE [Name] = ?", {Variant(name)})->Fields(0).Text();
  }

  static inline TestHost host_;
  static inline std::shared_ptr<ado::Connection> database_;
  static inline std::string admin_password_;
};

TEST_F(SignIn, PagesWithoutSignInGoToTheSignInPage) {
  for (const char* path : {"/", "/SysInfo.asp", "/Modules/SysInfo/User.asp", "/ChangeUserPassword.asp",
                           "/Modules/SysInfo/User.asp?Action=SaveAdd"}) {
    // A fresh browser for each path carries no cookies over from the one before. The list includes
    // a SaveAdd address, so the gate is shown to cover a page's actions as well as its plain view.
    auto result = Browser(host_).Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 302) << path;
    EXPECT_EQ(result->get_header_value("Location"), "/Modules/Login/Login.asp") << path;
  }
  Browser browser(host_);
  auto form = browser.Get("/Modules/Login/Login.asp");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 200);
  EXPECT_NE(Text(form).find("<form action=\"Login.asp?Action=Login\""), std::string::npos);
}

TEST_F(SignIn, ThePictureCodeIsAPngImageDrawnAnewEachTime) {
  Browser browser(host_);
  auto first = browser.Get("/Modules/Login/GetCode.asp");
  auto second = browser.Get("/Modules/Login/GetCode.asp");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->get_header_value("Content-Type"), "image/png");
  // Sent as drawn: the bytes of a PNG survive (no code page conversion), and its header chunk says
  // 212 x 68 pixels.
  ASSERT_GT(first->body.size(), 33u);
  EXPECT_EQ(first->body.substr(0, 8), kPng);
  // A PNG starts with the 8-byte signature and then the header chunk: 4 bytes of length, 4 of
  // type, 13 of data and 4 of checksum, 33 in all. Offset 12 skips the signature and the length,
  // so the 12 bytes read are the type, the width and the height.
  EXPECT_EQ(first->body.substr(12, 12), std::string("IHDR\0\0\0\xd4\0\0\0\x44", 12));
  // A PNG ends with an empty IEND chunk of exactly 12 bytes: zero length, type and checksum.
  // Finding it at the very end shows that the body was neither cut short nor added to.
  EXPECT_EQ(first->body.substr(first->body.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
  // The same code, drawn with other noise and jitter.
  EXPECT_NE(first->body, second->body);
  // The digits may be seen in the drawing only, not read as text from the image's bytes.
  EXPECT_EQ(first->body.find(kCode), std::string::npos);
}

TEST_F(SignIn, SignInNeedsThePictureCodeOnceAndStartsANewSession) {
  Browser browser(host_);
  browser.Get("/Modules/Login/GetCode.asp");
  // Asking for the picture stores a value in the session, which is what gives the browser a
  // session cookie. The id is copied now because a successful sign-in replaces it.
  const std::string planted_session = browser.cookies.at(kSessionCookie);
  auto wrong = browser.PostBody("/Modules/Login/Login.asp?Action=Login", "Name=admin&PassWord=" + admin_password_ + "&GetCode=0000");
  EXPECT_NE(FollowRefusal(browser, wrong, "admin").find("alert('验证码错误,请重新输入!')"), std::string::npos);
  // The picture admitted its one try: the right code does not help any more.
  auto again = browser.PostBody("/Modules/Login/Login.asp?Action=Login", std::string("Name=admin&PassWord=") + admin_password_ + "&GetCode=" + kCode);
  EXPECT_NE(FollowRefusal(browser, again, "admin").find("alert('验证码错误,请重新输入!')"), std::string::npos);
  // Refused tries keep the session; only a successful sign-in changes its id.
  EXPECT_EQ(browser.cookies.at(kSessionCookie), planted_session);

  auto signed_in = browser.SignIn("admin", admin_password_, kCode);
  ASSERT_TRUE(signed_in);
  EXPECT_EQ(signed_in->status, 302);
  EXPECT_EQ(signed_in->get_header_value("Location"), "/");
  // The new id keeps anyone who knew the earlier one out of the signed-in session.
  EXPECT_NE(browser.cookies.at(kSessionCookie), planted_session);
  auto main_page = browser.Get("/");
  ASSERT_TRUE(main_page);
  EXPECT_EQ(main_page->status, 200);
  EXPECT_NE(Text(main_page).find("href=\"/Modules/SysInfo/User.asp\""), std::string::npos);

  // The session from before sign-in is gone: its id finds nothing, so a page that stores a value
  // starts another one.
  Browser planted(host_);
  planted.cookies[kSessionCookie] = planted_session;
  planted.Get("/Modules/Login/GetCode.asp");
  EXPECT_NE(planted.cookies.at(kSessionCookie), planted_session);

  auto signed_out = browser.Get("/Modules/Login/Login.asp?Action=Logout");
  ASSERT_TRUE(signed_out);
  EXPECT_EQ(browser.Get("/")->status, 302);
}

TEST_F(SignIn, OnlyAdministratorsSeeAndAddAccounts) {
  Browser clerk(host_);
  ASSERT_EQ(clerk.SignIn("clerk", "abc", kCode)->status, 302);
  for (const char* path : {"/Modules/SysInfo/User.asp", "/Modules/SysInfo/User.asp?Action=Add"}) {
    auto refused = clerk.Get(path);
    ASSERT_TRUE(refused) << path;
    // A signed-in account without the right gets 403. A 302 here would mean that the clerk was not
    // signed in at all, so the two must not be confused.
    EXPECT_EQ(refused->status, 403) << path;
    EXPECT_EQ(Text(refused).find("帐 号 管 理"), std::string::npos) << path;
  }
  auto add = clerk.PostBody("/Modules/SysInfo/User.asp?Action=SaveAdd", "UserName=intruder&PassWord=x&Password2=x&RealName=Intruder");
  ASSERT_TRUE(add);
  EXPECT_EQ(add->status, 403);
  // The status alone would not show that the add did not run, so the table is read as well.
  EXPECT_TRUE(database_->Query("SELECT [Id] FROM [User] WHERE [Name] = 'intruder'")->Eof());

  Browser admin(host_);
  ASSERT_EQ(admin.SignIn("admin", admin_password_, kCode)->status, 302);
  auto list = admin.Get("/Modules/SysInfo/User.asp");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_NE(Text(list).find("<td>clerk</td>"), std::string::npos);
  auto differ = admin.PostBody("/Modules/SysInfo/User.asp?Action=SaveAdd", "UserName=newbie&PassWord=x&Password2=y&RealName=New%20Bie");
  ASSERT_TRUE(differ);
  EXPECT_NE(Text(differ).find("alert('两次输入的密码不一致!')"), std::string::npos);
  EXPECT_TRUE(database_->Query("SELECT [Id] FROM [User] WHERE [Name] = 'newbie'")->Eof());
}

// An account name with blanks or a tab at its ends is the trimmed name: stored so, a duplicate of it,
// and signing in with it signs in as that account.
TEST_F(SignIn, AnAccountNameTypedWithBlanksIsTheTrimmedNameWhenAddedAndSigningIn) {
  Browser admin(host_);
  ASSERT_EQ(admin.SignIn("admin", admin_password_, kCode)->status, 302);
  auto added =
      admin.Post("/Modules/SysInfo/User.asp?Action=SaveAdd",
                 {{"UserName", " plain1 "}, {"PassWord", "pw1"}, {"Password2", "pw1"}, {"RealName", "Plain One"}});
  EXPECT_NE(Text(added).find("alert('成功添加系统帐号[plain1]!')"), std::string::npos) << Text(added);
  // The three spellings cover the exact name, a blank at the end, and a leading tab together with
  // another letter case. They post "pw2" and not "pw1", so the digest check below would notice if
  // a refused add had overwritten the stored account.
  for (const char* name : {"plain1", "plain1 ", "\tPLAIN1"}) {
    auto again = admin.Post("/Modules/SysInfo/User.asp?Action=SaveAdd",
                            {{"UserName", name}, {"PassWord", "pw2"}, {"Password2", "pw2"}, {"RealName", "Plain Two"}});
    EXPECT_NE(Text(again).find("alert('该用户帐号已存在!添加失败!')"), std::string::npos) << name;
  }
  // The pattern also matches a row stored with blanks around the name, which a comparison with the
  // trimmed name could overlook.
  EXPECT_EQ(database_->Query("SELECT Count(*) FROM [User] WHERE [Name] LIKE '%plain1%'")->Fields(0).CLng(), 1);
  EXPECT_EQ(Digest("plain1"), "c592df4a86933b92addc9842402ddf198c638ea9be58916ee6e3734e1e3152f8");  // "pw1"

  for (const char* typed : {"plain1 ", " plain1", "plain1"}) {
    Browser user(host_);
    auto signed_in = user.SignIn(typed, "pw1", kCode);
    ASSERT_TRUE(signed_in);
    EXPECT_EQ(signed_in->status, 302) << typed;
    EXPECT_EQ(signed_in->get_header_value("Location"), "/") << typed;
    auto main = user.Get("/");
    EXPECT_EQ(main->status, 200) << typed;
  }
  database_->Query("DELETE FROM [User] WHERE [Name] = 'plain1'");
}

// A crafted post without a password neither adds an account nor changes a password to the empty one.
TEST_F(SignIn, AnEmptyPasswordIsRefusedAtAddAndChange) {
  Browser admin(host_);
  ASSERT_EQ(admin.SignIn("admin", admin_password_, kCode)->status, 302);
  // Both password fields are equally empty, so the check for differing passwords has nothing to
  // object to and the refusal must come from the check for an empty one.
  auto add = admin.Post("/Modules/SysInfo/User.asp?Action=SaveAdd",
                        {{"UserName", "nopass"}, {"PassWord", ""}, {"Password2", ""}, {"RealName", "No Pass"}});
  EXPECT_NE(Text(add).find("alert('请输入密码!');window.location.href='JavaScript:history.go(-1)'"), std::string::npos)
      << Text(add);
  EXPECT_TRUE(database_->Query("SELECT [Id] FROM [User] WHERE [Name] = 'nopass'")->Eof());

  Browser clerk(host_);
  ASSERT_EQ(clerk.SignIn("clerk", "abc", kCode)->status, 302);
  clerk.Get("/Modules/Login/GetCode.asp");
  // The old password and the picture code are right, which leaves the empty new password as the
  // only reason to refuse.
  auto change = clerk.Post("/ChangeUserPassword.asp?Action=Change",
                           {{"OldPassWord", "abc"}, {"NewPassWord", ""}, {"NewPassWord2", ""}, {"GetCode", kCode}});
  EXPECT_NE(Text(change).find("alert('请输入密码!');window.location.href='JavaScript:history.go(-1)'"),
            std::string::npos)
      << Text(change);
  EXPECT_EQ(Digest("clerk"), qv::testing::kClerkPasswordDigest);
}

TEST_F(SignIn, PasswordChangeIsForTheSignedInUserOnly) {
  const std::string admin_digest = Digest("admin");
  Browser clerk(host_);
  ASSERT_EQ(clerk.SignIn("clerk", "abc", kCode)->status, 302);
  clerk.Get("/Modules/Login/GetCode.asp");
  // A posted name is ignored: the change is for the name the sign-in gives.
  auto changed = clerk.PostBody("/ChangeUserPassword.asp?Action=Change",
                            std::string("UserName=admin&OldPassWord=abc&NewPassWord=xyz&NewPassWord2=xyz&GetCode=") + kCode);
  ASSERT_TRUE(changed);
  // This message ends in a full-width exclamation mark, while the refusals end in an ASCII one.
  // The search compares bytes, so the two are not interchangeable.
  EXPECT_NE(Text(changed).find("alert('密码修改成功！');window.location.href='ChangeUserPassWord.asp'"), std::string::npos);
  EXPECT_EQ(Digest("clerk"), "3608bca1e44ea6c4d268eb6db02260269892c0b42b86bbf1e77a6fa16c3c9282");  // "xyz"
  EXPECT_EQ(Digest("admin"), admin_digest);
}

TEST_F(SignIn, RefusedSignInsLeadToTheFormWithTheTypedName) {
  Browser browser(host_);
  auto wrong_password = browser.SignIn("clerk", "wrong", kCode);
  EXPECT_NE(FollowRefusal(browser, wrong_password, "clerk").find("alert('用户密码错误!请重新输入')"), std::string::npos);
  browser.Get("/Modules/Login/GetCode.asp");
  auto wrong_code = browser.Post("/Modules/Login/Login.asp?Action=Login", {{"Name", "clerk"}, {"PassWord", "abc"}, {"GetCode", "0000"}});
  EXPECT_NE(FollowRefusal(browser, wrong_code, "clerk").find("alert('验证码错误,请重新输入!')"), std::string::npos);
  auto unknown = browser.SignIn("nobody", "abc", kCode);
  EXPECT_NE(FollowRefusal(browser, unknown, "nobody").find("alert('nobody用户不存在!请重新输入')"), std::string::npos);
  // The clerk has two refused tries by now, one for the password and one for the code. That is
  // below the five that block a name, so the right password still signs in.
  auto signed_in = browser.SignIn("clerk", "abc", kCode);
  ASSERT_TRUE(signed_in);
  EXPECT_EQ(signed_in->status, 302);
  EXPECT_EQ(signed_in->get_header_value("Location"), "/");
}

TEST_F(SignIn, FiveFailuresBlockTheNameFromTheAddressBeforeThePasswordIsCompared) {
  // Uses its own account because the block lasts longer than the suite needs to run and holds for
  // every browser at this address. Blocking the clerk would make later tests fail.
  qv::testing::Seed(*database_).User(
      {.name = "guessed", .real_name = "Guessed One", .password_digest = qv::testing::kClerkPasswordDigest});
  Browser attacker(host_);
  // Tries 1, 3 and 5 use "guessed" and tries 2 and 4 use "GUESSED". Counted apart, that would be
  // three and two failures and neither spelling would reach five, so the block on the sixth try
  // proves that both share one count.
  for (int failure = 1; failure <= 5; ++failure) {
    SCOPED_TRACE(failure);
    // Any letter case is the same account, and counts as the same name.
    auto wrong = attacker.SignIn(failure % 2 ? "guessed" : "GUESSED", "wrong" + std::to_string(failure), kCode);
    EXPECT_NE(FollowRefusal(attacker, wrong, failure % 2 ? "guessed" : "GUESSED").find("用户密码错误"), std::string::npos);
  }
  const std::string blocked_text = "alert('登录失败次数过多,该帐号已暂停登录15分钟,请稍后再试!')";
  // The sixth try, with the right password, is refused; so is a new browser from the same address.
  auto sixth = attacker.SignIn("guessed", "abc", kCode);
  EXPECT_NE(FollowRefusal(attacker, sixth, "guessed").find(blocked_text), std::string::npos);
  Browser same_address(host_);
  auto fresh = same_address.SignIn("guessed", "abc", kCode);
  EXPECT_NE(FollowRefusal(same_address, fresh, "guessed").find(blocked_text), std::string::npos);
  // Two tries with the right password have been made by now. The date of the last sign-in is still
  // NULL, so neither of them was let through.
  EXPECT_TRUE(database_->Query("SELECT [LoginDate] FROM [User] WHERE [Name] = 'guessed'")->Fields(0).IsNull());
  // Another name from the same address is not affected.
  EXPECT_EQ(attacker.SignIn("clerk", "abc", kCode)->status, 302);
  // A refused sign-in answers 302 too, so the status of the sign-in proves little by itself.
  // Reaching the main page shows that the clerk really is signed in.
  EXPECT_EQ(attacker.Get("/")->status, 200);
}

TEST_F(SignIn, SigningOutOrChangingThePasswordEndsTheCopiedCookies) {
  // Each call uses a new browser that holds nothing but the copied cookie, so the answer depends
  // on whether the server still accepts that sign-in and not on a session left from an earlier
  // call.
  const auto copy_signs_in = [&](const std::string& login_cookie) {
    Browser thief(host_);  // a new session, with a copy of the sign-in cookie
    thief.cookies["Quelvintorad1.1"] = login_cookie;
    return thief.Get("/")->status == 200;
  };
  Browser office(host_), home(host_);
  ASSERT_EQ(office.SignIn("clerk", "abc", kCode)->status, 302);
  ASSERT_EQ(home.SignIn("clerk", "abc", kCode)->status, 302);
  // The cookie values are copied before anything ends the sign-ins, because signing out or
  // changing the password may alter what the browser itself holds.
  const std::string office_cookie = office.cookies.at("Quelvintorad1.1");
  const std::string home_cookie = home.cookies.at("Quelvintorad1.1");
  ASSERT_TRUE(copy_signs_in(office_cookie));

  office.Get("/Modules/Login/Login.asp?Action=Logout");
  EXPECT_FALSE(copy_signs_in(office_cookie));
  EXPECT_TRUE(copy_signs_in(home_cookie));  // the other sign-in goes on

  Browser third(host_);
  ASSERT_EQ(third.SignIn("clerk", "abc", kCode)->status, 302);
  const std::string third_cookie = third.cookies.at("Quelvintorad1.1");
  third.Get("/Modules/Login/GetCode.asp");
  auto changed = third.Post("/ChangeUserPassword.asp?Action=Change",
                            {{"OldPassWord", "abc"}, {"NewPassWord", "xyz"}, {"NewPassWord2", "xyz"}, {"GetCode", kCode}});
  ASSERT_TRUE(changed);
  EXPECT_NE(Text(changed).find("密码修改成功"), std::string::npos);
  // A password change reaches further than a sign-out: it ends the account's sign-ins in other
  // browsers too. The home cookie still worked after the office signed out, so it is the change
  // that ended it.
  EXPECT_FALSE(copy_signs_in(home_cookie));
  EXPECT_FALSE(copy_signs_in(third_cookie));
  // The browser that changed the password holds its sign-in re-issued.
  EXPECT_EQ(third.Get("/")->status, 200);
}

TEST_F(SignIn, WrongPictureCodesAndOldPasswordsAreFailedTriesOfTheAccount) {
  const std::string blocked_text = "alert('登录失败次数过多,该帐号已暂停登录15分钟,请稍后再试!'";
  // One try of a case: right or wrong; the answer's text.
  using Try = std::string (*)(Browser & browser, const std::string& name, bool right);
  // Each row makes the same kind of try, right or wrong, through one function pointer, so the loop
  // below is the same for all three. The lambdas must stay without captures, or they no longer
  // convert to that pointer type. The password change rows need a sign-in first because their page
  // lies behind the gate.
  const struct {
    const char* what;
    bool signed_in_first;
    Try try_once;
    const char* refusal;  // of a wrong try
  } cases[] = {
      {"the sign-in's picture code", false,
       [](Browser& browser, const std::string& name, bool right) {
         return SignInTry(browser, name, right ? kCode : "0000");
       },
       "Refused=Code"},
      {"the password change's old password", true,
       [](Browser& browser, const std::string&, bool right) { return ChangeTry(browser, true, right); }, "原密码错误"},
      {"the password change's picture code", true,
       [](Browser& browser, const std::string&, bool right) { return ChangeTry(browser, right, true); }, "验证码错误"},
  };
  int account = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new account, "tried1" to "tried3", so that its count of failures starts at
    // zero and five wrong tries are exactly the limit.
    const std::string name = "tried" + std::to_string(++account);
    qv::testing::Seed(*database_)
        .User({.name = name, .real_name = "Tried One", .password_digest = qv::testing::kClerkPasswordDigest});
    Browser browser(host_);
    if (c.signed_in_first) {
      ASSERT_EQ(browser.SignIn(name, "abc", kCode)->status, 302);
    }
    for (int failure = 1; failure <= 5; ++failure) {
      EXPECT_NE(c.try_once(browser, name, false).find(c.refusal), std::string::npos) << failure;
    }
    // The right try is refused now, before any password is compared, and so is a sign-in of the name.
    const std::string sixth = c.try_once(browser, name, true);
    // The block is worded in two ways: the password change answers with the alert's text, and a
    // sign-in leads to an address that ends in "Refused=Tries". Either one counts.
    EXPECT_TRUE(sixth.find(blocked_text) != std::string::npos || sixth.find("Refused=Tries") != std::string::npos)
        << sixth;
    // The sixth try of a password change had everything right, so had it been let through, the
    // digest of "xyz" would be stored here.
    EXPECT_EQ(Digest(name.c_str()), qv::testing::kClerkPasswordDigest);
    // A browser without cookies is refused as well, even after failures made only on the password
    // change page. Both pages therefore add to one count for the account.
    Browser again(host_);
    EXPECT_EQ(again.SignIn(name, "abc", kCode)->get_header_value("Location"),
              "/Modules/Login/Login.asp?Name=" + name + "&Refused=Tries");
  }
}

TEST_F(SignIn, ACopiedCookieIsRefusedAtOnceWhileTheBrowserThatChangedThePasswordStays) {
  const struct {
    const char* end;
    bool owner_stays;
    void (*run)(Browser& owner);
  } cases[] = {
      {"sign-out", false, [](Browser& owner) { owner.Get("/Modules/Login/Login.asp?Action=Logout"); }},
      {"password change", true,
       [](Browser& owner) {
         owner.Get("/Modules/Login/GetCode.asp");
         auto changed =
             owner.Post("/ChangeUserPassword.asp?Action=Change",
                        {{"OldPassWord", "abc"}, {"NewPassWord", "xyz"}, {"NewPassWord2", "xyz"}, {"GetCode", kCode}});
         EXPECT_NE(Text(changed).find("密码修改成功"), std::string::npos);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    SetUp();  // the clerk's password is "abc" again
    Browser owner(host_);
    ASSERT_EQ(owner.SignIn("clerk", "abc", kCode)->status, 302);
    const std::string owner_cookie = owner.cookies.at("Quelvintorad1.1");
    // The copy works in a session of its own, which its first request established.
    Browser thief(host_);
    thief.cookies["Quelvintorad1.1"] = owner_cookie;
    // The copy must work before the sign-in ends, or the refusals below would prove nothing.
    // Unlike the copies in the test on copied cookies above, this one keeps its session, so the
    // server has to turn away a session it has already accepted.
    ASSERT_EQ(thief.Get("/")->status, 200);
    ASSERT_EQ(thief.Get("/Seller.asp")->status, 200);
    c.run(owner);
    // At its very next request, long before the three-minute recheck.
    EXPECT_EQ(thief.Get("/Seller.asp")->status, 302);
    EXPECT_EQ(thief.Get("/")->status, 302);
    EXPECT_EQ(owner.Get("/Seller.asp")->status, c.owner_stays ? 200 : 302);
    if (c.owner_stays) {
      // The re-issued cookie is what tells the owner from the copy: the owner sends the new value
      // and goes on, while the old value is refused.
      EXPECT_NE(owner.cookies.at("Quelvintorad1.1"), owner_cookie);
    }
  }
}

TEST_F(SignIn, TheTwentyFirstSignInOfAnAccountEndsTheOldest) {
  qv::testing::Seed(*database_)
      .User({.name = "often", .real_name = "Often One", .password_digest = qv::testing::kClerkPasswordDigest});
  // Growing the vector can move the browsers in memory, so each is reached through back() or its
  // index and no reference is kept from one round to the next.
  std::vector<Browser> browsers;
  for (int i = 0; i < 21; ++i) {
    browsers.emplace_back(host_);
    ASSERT_EQ(browsers.back().SignIn("often", "abc", kCode)->status, 302);
  }
  EXPECT_EQ(
      database_
          ->Query("SELECT Count(*) FROM [SignIn] WHERE [UserId] = (SELECT [Id] FROM [User] WHERE [Name] = 'often')")
          ->Fields(0)
          .CLng(),
      20);
  // The 21 sign-ins have the indexes 0 to 20 and 20 of them are kept, so only index 0 is ended.
  // Index 1 is then the oldest that remains and index 20 the newest, which tests both edges of the
  // limit.
  EXPECT_EQ(browsers[0].Get("/")->status, 302);
  for (int i : {1, 2, 20}) EXPECT_EQ(browsers[i].Get("/")->status, 200) << i;
}

TEST_F(SignIn, PasswordChangeUnderARewrittenNameChangesNoOtherAccount) {
  const std::string admin_digest = Digest("admin");
  Browser clerk(host_);
  ASSERT_EQ(clerk.SignIn("clerk", "abc", kCode)->status, 302);
  clerk.Get("/Modules/Login/GetCode.asp");
  // A reference and not a copy, so that the replacement below changes the cookie the browser sends
  // next.
  std::string& login_cookie = clerk.cookies.at("Quelvintorad1.1");
  const size_t name_at = login_cookie.find("UserName=clerk");
  ASSERT_NE(name_at, std::string::npos);
  // "UserName=clerk" and "UserName=admin" are both 14 characters long, so the rest of the cookie
  // stays as it was. The assertion before this matters because replace throws when the position is
  // npos.
  login_cookie.replace(name_at, 14, "UserName=admin");
  // The old password sent is the administrator's real one and the picture code is right. If the
  // server believed the name in the cookie, the change would succeed, so only the refusal of the
  // rewritten cookie can stop it.
  auto changed = clerk.Post("/ChangeUserPassword.asp?Action=Change", {{"OldPassWord", admin_password_},
                                                                      {"NewPassWord", "taken"},
                                                                      {"NewPassWord2", "taken"},
                                                                      {"GetCode", kCode}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 302);  // the rewritten cookie signs no one in
  EXPECT_EQ(Text(changed).find("密码修改成功"), std::string::npos);
  EXPECT_EQ(Digest("admin"), admin_digest);
  EXPECT_EQ(Digest("clerk"), qv::testing::kClerkPasswordDigest);
}

TEST_F(SignIn, ServerFactsAreForAdministratorsAndUndeclaredPagesForNoOne) {
  Browser clerk(host_), admin(host_);
  ASSERT_EQ(clerk.SignIn("clerk", "abc", kCode)->status, 302);
  ASSERT_EQ(admin.SignIn("admin", admin_password_, kCode)->status, 302);
  auto refused = clerk.Get("/SysInfo.asp");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(Text(refused).find("服 务 器 信 息"), std::string::npos);
  auto shown = admin.Get("/SysInfo.asp");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->status, 200);
  EXPECT_NE(Text(shown).find("服 务 器 信 息"), std::string::npos);

  // The administrator is tried as well, to show that a page without a declared access is closed to
  // everyone and not merely reserved for higher rights.
  for (Browser* browser : {&clerk, &admin}) {
    auto closed = browser->Get("/Undeclared.asp");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, 403);
    EXPECT_EQ(Text(closed).find("undeclared"), std::string::npos);
  }
  // The page's text not appearing in the answers does not prove that its code did not run; the
  // counter does.
  EXPECT_EQ(undeclared_page_runs, 0);
}

TEST(FirstAdministrator, IsCreatedOnceAndItsPasswordCanBeReset) {
  // The random part of the name gives each run a directory of its own, so a database left by an
  // earlier run cannot already hold an administrator.
  const fs::path data = fs::temp_directory_path() / ("qv-admin-" + std::to_string(std::random_device()()));
  // Has to come before the connection is opened, because the connection string names only the
  // database and not the directory it lies in.
  PrepareSystem(data.string());
  ado::Connection connection;
  connection.Open(std::string("Database=") + kDatabaseName + ";");
  const std::optional<std::string> first = CreateFirstAdministrator(connection);
  ASSERT_TRUE(first);
  EXPECT_GE(first->size(), 12u);
  EXPECT_FALSE(CreateFirstAdministrator(connection));
  auto row = connection.Query("SELECT [Name],[PassWord],[Purview],[IsLock] FROM [User]");
  EXPECT_EQ(row->Fields("Name").Text(), "admin");
  // The table holds the digest alone. The readable password exists only in the returned value, so
  // it is hashed again here for the comparison.
  EXPECT_EQ(row->Fields("PassWord").Text(), Sha256().Digest(Variant(*first)).Str());
  EXPECT_EQ(row->Fields("Purview").Text(), "1||0||");
  EXPECT_EQ(row->Fields("IsLock").CLng(), 0);

  // The capital letters show that the name is matched in any letter case. The queries in this test
  // have no WHERE clause and read the first row, which relies on the administrator being the only
  // account.
  const std::optional<std::string> reset = ResetPassword(connection, "ADMIN");
  ASSERT_TRUE(reset);
  EXPECT_NE(*reset, *first);
  EXPECT_EQ(connection.Query("SELECT [PassWord] FROM [User]")->Fields(0).Text(), Sha256().Digest(Variant(*reset)).Str());
  EXPECT_FALSE(ResetPassword(connection, "nobody"));
  EXPECT_EQ(PasswordLine("admin", "pw"), "admin password: pw");
  // Closed before the directory is removed, since open files can prevent their deletion. The error
  // code overload keeps a failed cleanup from throwing and failing the test.
  connection.Close();
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

TEST(SignInCommandLine, FixedPictureCodeOnlyOnLoopbackAndAdminPasswordNeedsAName) {
  // Each command line has one thing wrong: an address for all interfaces in IPv4 or IPv6, a letter
  // in the code, an option without its value, or no account name. Port 0 lets the system choose a
  // free port, so a line accepted by mistake would not fail over a port in use and hide the error.
  const std::vector<std::vector<std::string>> cases = {
      {"serve", "--listen", "0.0.0.0:0", "--fixed-picture-code", "1234"},
      {"serve", "--listen", "[::]:0", "--fixed-picture-code", "1234"},
      {"serve", "--listen", "127.0.0.1:0", "--fixed-picture-code", "12a4"},
      {"serve", "--fixed-picture-code"},
      {"admin-password"},
      {"admin-password", "--data"},
  };
  for (const auto& args : cases) {
    qv::testing::ServerProcess process(args);
    EXPECT_EQ(process.ExitCode(), 2) << ::testing::PrintToString(args);
  }
}

}  // namespace
