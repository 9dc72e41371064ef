// Tests of the request objects: decoding of the query, form and cookies, the cookies to set, the
// redirect, the session store, the application lock and values, web root mapping and the object
// context of the worker thread.
#include "platform/asp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "platform/errors.h"
#include "tests/platform/error_of.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

using testing::ErrorOf;

// Empty reads as nullopt, any text as itself.
std::optional<std::string> TextOf(const Variant& value) {
  // An absent field gives Empty and a field without text gives an empty string; the optional keeps
  // the two apart, which a plain string would not.
  if (value.IsEmpty()) return std::nullopt;
  return value.Str();
}

// ---- Request ----

struct FieldCase {
  const char* raw;
  const char* key;
  // nullopt expects the key to be absent, "" expects it to be present without text.
  std::optional<std::string> expected;
};

// Query and form must decode alike, so each raw text goes through both parsers. Names match in any
// case after decoding, the values of a=1&A=2 join to "1, 2", only the first = splits a pair
// (eq=x=y gives "x=y"), and a bare name such as flag counts as present with empty text.
TEST(RequestFields, QueryAndFormDecodeCp936AndJoinRepeatedKeys) {
  const std::vector<FieldCase> cases = {
      {"name=%D6%D0%CE%C4", "NAME", "中文"},
      {"%B9%FA=x", "国", "x"},
      {"a=1&A=2&b=3", "a", "1, 2"},
      {"q=a+b%2B%26c", "q", "a b+&c"},
      {"eq=x=y", "eq", "x=y"},
      {"flag&x=1", "flag", ""},
      {"a=1&&b=", "b", ""},
      {"a=1", "missing", std::nullopt},
  };
  for (const FieldCase& c : cases) {
    // A new Request for each case, so that no field of one case can join the values of the next.
    Request request;
    request.ParseQuery(c.raw);
    request.ParseForm(c.raw);
    EXPECT_EQ(TextOf(request.QueryString(c.key)), c.expected) << c.raw;
    EXPECT_EQ(TextOf(request.Form(c.key)), c.expected) << c.raw;
  }
}

// The raw text holds only the escape %00, so the refusal has to look at the decoded text, on the
// key side as well as the value side.
TEST(RequestFields, NulIsRefusedInKeysAndValues) {
  for (const char* raw : {"a=%00", "%00=1", "a=x%00y"}) {
    Request request;
    EXPECT_EQ(ErrorOf([&] { request.ParseQuery(raw); }), ErrorCode::InvalidProcedureCall) << raw;
    EXPECT_EQ(ErrorOf([&] { request.ParseForm(raw); }), ErrorCode::InvalidProcedureCall) << raw;
  }
  Request request;
  // Here the NUL sits in the value of a key inside a cookie, one level deeper than in a query or
  // form field.
  EXPECT_EQ(ErrorOf([&] { request.ParseCookieHeader("c=k=%00"); }),
            ErrorCode::InvalidProcedureCall);
}

TEST(RequestFields, ItemSearchesQueryFormCookiesThenServerVariables) {
  Request request;
  // Each name is present in two neighbouring sources, so every expectation below settles one step
  // of the order: a is in query and form, b in form and cookies, c in cookies and server
  // variables.
  request.ParseQuery("a=query");
  request.ParseForm("a=form&b=form");
  request.ParseCookieHeader("b=cookie; c=%D6%D0");
  request.SetServerVariable("C", "variable");
  request.SetServerVariable("SERVER_NAME", "old");
  // The same variable in another case replaces the first value; it is not joined to it as repeated
  // query keys are.
  request.SetServerVariable("server_name", "host");

  EXPECT_EQ(TextOf(request.Item("A")), "query");
  EXPECT_EQ(TextOf(request.Item("b")), "form");
  EXPECT_EQ(TextOf(request.Item("c")), "中");
  EXPECT_EQ(TextOf(request.Item("Server_Name")), "host");
  EXPECT_EQ(TextOf(request.ServerVariables("SERVER_NAME")), "host");
  EXPECT_EQ(TextOf(request.Item("none")), std::nullopt);
}

TEST(RequestCookies, KeyedCookieAsTheBrowserSendsIt) {
  Request request;
  // The two blanks before the second cookie's name must not become part of the name.
  request.ParseCookieHeader("other=1;  Quelvintorad1.1=UserID=5&UserName=%D5%C5%C8%FD&E=");
  EXPECT_EQ(TextOf(request.Cookies("quelvintorad1.1", "USERID")), "5");
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1", "username")), "张三");
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1", "E")), "");
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1", "Password")), std::nullopt);
  // Without a key the whole cookie comes back as decoded text, its = and & separators included.
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1")), "UserID=5&UserName=张三&E=");
  EXPECT_EQ(TextOf(request.Cookies("missing", "UserID")), std::nullopt);
  EXPECT_EQ(TextOf(request.Cookies("missing")), std::nullopt);
  // Keys are matched decoded, escaped or not.
  request.ParseCookieHeader("Escaped=Check%54ime=1&Two+Words=2&%D0%D5=3&CheckTime=4");
  // %54 is T, so the cookie holds CheckTime twice, as 1 and as 4; the first one answers, and the
  // two are not joined.
  EXPECT_EQ(TextOf(request.Cookies("Escaped", "checktime")), "1");
  EXPECT_EQ(TextOf(request.Cookies("Escaped", "two words")), "2");
  EXPECT_EQ(TextOf(request.Cookies("Escaped", "姓")), "3");
  // The key asked for is taken literally: only the names in the header are unescaped.
  EXPECT_EQ(TextOf(request.Cookies("Escaped", "Check%54ime")), std::nullopt);
}

// What the response sets, sent back by the browser, reads back as it was written.
TEST(RequestCookies, WrittenCookiesParseBack) {
  // Holds the characters that separate cookies, keys and values, besides a blank, a percent sign,
  // a plus and two-byte text; one left unescaped could cut or alter the value on the way back.
  const std::string awkward = "张三 & co=1%; \"+,";
  Response response;
  ResponseCookie& keyed = response.Cookies("Quelvintorad1.1");
  keyed.Key("UserName", awkward);
  keyed.Key("CheckTime", "2025-03-01 08:30:00");
  response.Cookies("Plain").Value(awkward);

  std::string cookie_header;
  for (const std::string& set_cookie : response.SetCookieHeaders(true)) {
    if (!cookie_header.empty()) cookie_header += "; ";
    // A browser returns only name=value, so everything from the first semicolon on is dropped.
    // This works only because a semicolon inside a value is written escaped.
    cookie_header += set_cookie.substr(0, set_cookie.find(';'));
  }
  Request request;
  request.ParseCookieHeader(cookie_header);
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1", "username")), awkward);
  EXPECT_EQ(TextOf(request.Cookies("Quelvintorad1.1", "CheckTime")), "2025-03-01 08:30:00");
  EXPECT_EQ(TextOf(request.Cookies("plain")), awkward);
}

// ---- Response ----

// Expires is given in local time; the fixture pins the zone to UTC+8 with no daylight saving.
class SetCookieHeaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    // POSIX counts the offset westward, so CST-8 means eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    // The C library takes up the changed TZ here; conversions may otherwise go on with the earlier
    // zone.
    tzset();
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      // A variable that was not set is removed again, since an empty TZ is not the same as none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_tz_;
};

TEST_F(SetCookieHeaders, AttributesValuesAndExpiry) {
  struct Case {
    const char* what;
    std::function<void(ResponseCookie&)> fill;
    bool secure;
    std::string expected;
  };
  const std::string attributes = "; Path=/; HttpOnly; SameSite=Strict";
  const std::vector<Case> cases = {
      {"plain", [](ResponseCookie& c) { c.Value("v"); }, false, "A=v" + attributes},
      {"secure", [](ResponseCookie& c) { c.Value("v"); }, true, "A=v" + attributes + "; Secure"},
      {"keys encoded in code page 936",
       [](ResponseCookie& c) {
         c.Key("k1", "v1");
         // The = and & between keys stay bare while names and values are escaped byte by byte; the
         // blank becomes %20, not a plus.
         c.Key("名", "中 文");
       },
       false, "A=k1=v1&%C3%FB=%D6%D0%20%CE%C4" + attributes},
      {"same key in another case replaces",
       [](ResponseCookie& c) {
         c.Key("k", "1");
         // The later spelling of the name is the one sent: K=2, with no trace of k.
         c.Key("K", "2");
       },
       false, "A=k=2" + attributes},
      {"expiry in GMT",
       [](ResponseCookie& c) {
         c.Value("v");
         // 08:30 local time less the eight hours of the pinned zone is 00:30 GMT on the same day.
         c.Expires(MakeDate({2025, 3, 1, 8, 30, 0}));
       },
       false, "A=v" + attributes + "; Expires=Sat, 01 Mar 2025 00:30:00 GMT"},
  };
  for (const Case& c : cases) {
    Response response;
    c.fill(response.Cookies("A"));
    // Comparing the whole list also checks that exactly one header is made for the cookie.
    EXPECT_EQ(response.SetCookieHeaders(c.secure), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(SetCookieHeaders, OneCookiePerNameInAnyCase) {
  Response response;
  // The reference is kept across the additions below, so the response must store its cookies where
  // growth does not move them.
  ResponseCookie& first = response.Cookies("Name");
  for (int i = 0; i < 50; ++i) response.Cookies("other" + std::to_string(i)).Value("x");
  first.Value("kept");  // still the same cookie after many others were added
  // Setting a key drops the plain value "kept", and the header goes on using the name as first
  // written.
  response.Cookies("NAME").Key("k", "v");
  std::vector<std::string> headers = response.SetCookieHeaders(false);
  // The 50 others and the one cookie reached as both Name and NAME.
  ASSERT_EQ(headers.size(), 51u);
  EXPECT_EQ(headers[0], "Name=k=v; Path=/; HttpOnly; SameSite=Strict");
}

TEST(ResponseRedirect, RefusesLineBreaks) {
  for (const char* url : {"Login.asp\r\nSet-Cookie: x=1", "a\rb", "a\nb"}) {
    Response response;
    EXPECT_EQ(ErrorOf([&] { response.Redirect(url); }), ErrorCode::InvalidProcedureCall);
    // The refusal comes before the response changes, so the status is still the initial 200.
    EXPECT_EQ(response.Status(), 200);
  }
  Response response;
  response.Redirect("Login.asp?Action=Logout");
  EXPECT_EQ(response.Status(), 302);
  EXPECT_EQ(response.RedirectUrl(), "Login.asp?Action=Logout");
}

// ---- Session ----

TEST(SessionStoreTest, RandomIdsAndIdleTimeOut) {
  SessionStore store;
  auto first = SessionStore::NewSession();
  auto second = SessionStore::NewSession();
  EXPECT_EQ(store.Find(first->cookie_id), nullptr);  // not stored until kept
  store.Keep(first);
  store.Keep(second);
  EXPECT_NE(first->cookie_id, second->cookie_id);
  EXPECT_NE(first->SessionID(), second->SessionID());
  EXPECT_EQ(first->cookie_id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(first->cookie_id.size(), 32u);
  EXPECT_EQ(first->SessionID().find_first_not_of("0123456789"), std::string::npos);

  first->Set("Quelvintorad1.1Purview", Variant("1||0||"));
  // The value set through first shows up in the found session because the store hands out the same
  // object; value names match in any case.
  EXPECT_EQ(store.Find(first->cookie_id)->Get("QUELVINTORAD1.1PURVIEW").Str(), "1||0||");

  // Used 20 minutes less 5 seconds ago: found, and the idle time starts again.
  first->last_used = SessionStore::NowSeconds() - SessionStore::kIdleSeconds + 5;
  ASSERT_EQ(store.Find(first->cookie_id), first);
  // One second of slack, as the clock may tick between Find and this line.
  EXPECT_GE(first->last_used, SessionStore::NowSeconds() - 1);

  // Idle for longer than 20 minutes: gone for good.
  first->last_used = SessionStore::NowSeconds() - SessionStore::kIdleSeconds - 1;
  EXPECT_EQ(store.Find(first->cookie_id), nullptr);
  // A fresh time does not bring the session back, which shows that the Find above removed it
  // instead of just passing over it.
  first->last_used = SessionStore::NowSeconds();
  EXPECT_EQ(store.Find(first->cookie_id), nullptr);

  store.Remove(second->cookie_id);
  EXPECT_EQ(store.Find(second->cookie_id), nullptr);
  EXPECT_EQ(store.Find("unknown"), nullptr);
}

TEST(SessionStoreTest, AFullStoreDropsItsLeastRecentlyUsedSessions) {
  SessionStore store(20);
  std::vector<std::shared_ptr<Session>> kept;
  for (int i = 0; i < 20; ++i) {
    kept.push_back(SessionStore::NewSession());
    store.Keep(kept.back());
    // Times run from 100 seconds ago for the first to 81 for the last, far below the idle limit,
    // so what goes below goes for lack of room and not for age.
    kept.back()->last_used -= 100 - i;  // the first one is the least recently used
  }
  auto newest = SessionStore::NewSession();
  store.Keep(newest);
  // A tenth of 20 is 2, so 20 - 2 + 1 = 19.
  EXPECT_EQ(store.Count(), 19u);  // the oldest tenth made room
  EXPECT_EQ(store.Find(kept[0]->cookie_id), nullptr);
  EXPECT_EQ(store.Find(kept[1]->cookie_id), nullptr);
  EXPECT_EQ(store.Find(kept[2]->cookie_id), kept[2]);
  EXPECT_EQ(store.Find(newest->cookie_id), newest);
}

TEST(SessionStoreTest, BriefSessionsHaveTheirOwnBoundsAndNeverPushOutOthers) {
  // Room for 4 lasting sessions and, counted apart, 6 brief ones with at most 3 for each owner.
  SessionStore store(4, {.life_seconds = 300, .max_sessions = 6, .max_per_owner = 3});
  auto lasting = SessionStore::NewSession();
  store.Keep(lasting);
  std::vector<std::shared_ptr<Session>> kept;
  const auto keep_brief = [&](const std::string& owner) {
    auto session = SessionStore::NewSession();
    const bool stored = store.KeepBrief(session, owner);
    if (stored) kept.push_back(session);
    return stored;
  };
  // The first brief session of an address, then a flood from another one: its share fills, and the
  // rest are not kept; then the pool is full. Nothing already kept goes.
  const struct {
    const char* owner;
    bool kept;
  } cases[] = {
      {"10.0.0.1", true},  {"10.0.0.9", true}, {"10.0.0.9", true}, {"10.0.0.9", true},  {"10.0.0.9", false},
      {"10.0.0.9", false}, {"10.0.0.8", true}, {"10.0.0.7", true}, {"10.0.0.6", false},  // 6 brief sessions
  };
  for (const auto& c : cases) EXPECT_EQ(keep_brief(c.owner), c.kept) << c.owner;
  EXPECT_EQ(store.Count(), 7u);
  EXPECT_EQ(store.Find(lasting->cookie_id), lasting);
  for (const auto& session : kept) EXPECT_EQ(store.Find(session->cookie_id), session);
  // A copy of the pointer, since keep_brief appends to the list later and may move its elements.
  const std::shared_ptr<Session> started = kept.front();
  EXPECT_TRUE(started->brief);

  // Kept as lasting, a brief session leaves the pool with its cookie id and makes room there.
  const std::string cookie_id = started->cookie_id;
  store.Keep(started);
  EXPECT_EQ(started->cookie_id, cookie_id);
  EXPECT_FALSE(started->brief);
  EXPECT_EQ(store.Find(cookie_id), started);
  // The pool went from 6 to 5, so one more fits and the next is refused.
  EXPECT_TRUE(keep_brief("10.0.0.6"));
  EXPECT_FALSE(keep_brief("10.0.0.6"));

  // A brief session lives five minutes; a lasting one stays for its twenty.
  kept[1]->last_used = SessionStore::NowSeconds() - 301;
  EXPECT_EQ(store.Find(kept[1]->cookie_id), nullptr);
  // The expired session gave back its place in the pool and in its owner's share, which went from
  // 3 to 2.
  EXPECT_TRUE(keep_brief("10.0.0.9"));
  lasting->last_used = SessionStore::NowSeconds() - 301;
  EXPECT_EQ(store.Find(lasting->cookie_id), lasting);
  store.Remove(kept[2]->cookie_id);
  EXPECT_EQ(store.Find(kept[2]->cookie_id), nullptr);
  // Two lasting sessions, lasting and started, and five brief ones: the pool was full at 6 before
  // the removal.
  EXPECT_EQ(store.Count(), 7u);
}

// ---- Application ----

// Runs `work` on another thread; true when it finished within the time given. A thread that does
// not finish is left blocked, detached.
bool FinishesOnAnotherThread(std::function<void()> work, std::chrono::milliseconds within) {
  // Owned by the thread as well, because a blocked thread may set the promise long after this
  // function has returned.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([work = std::move(work), done] {
    work();
    done->set_value();
  }).detach();
  return finished.wait_for(within) == std::future_status::ready;
}

// The application is shared with the other threads, which may outlive a failed expectation.
TEST(ApplicationLock, ReleaseThreadLocksFreesWhatTheThreadStillHolds) {
  auto application = std::make_shared<Application>();
  auto lock_and_unlock = [application] {
    application->Lock();
    application->UnLock();
  };
  application->Lock();
  application->Lock();
  // Locks are counted per thread: two Lock calls and one UnLock leave one.
  application->UnLock();  // still held once
  // The thread that fails here stays blocked until the release below, then takes the lock and
  // gives it back itself.
  EXPECT_FALSE(FinishesOnAnotherThread(lock_and_unlock, 100ms));
  application->ReleaseThreadLocks();
  EXPECT_TRUE(FinishesOnAnotherThread(lock_and_unlock, 5s));
}

TEST(ApplicationLock, UnLockOfAThreadThatHoldsNothingDoesNothing) {
  auto application = std::make_shared<Application>();
  application->UnLock();  // nothing held: no effect
  application->Lock();
  EXPECT_FALSE(FinishesOnAnotherThread(
      [application] {
        application->UnLock();
        application->ReleaseThreadLocks();
        // Blocks as long as the first thread's lock stands; had either call above freed that lock,
        // this thread would finish and the expectation fail.
        application->Lock();
        // Once the first thread unlocks, the waiting thread gets the lock and must give it up, or
        // the last check would wait in vain.
        application->ReleaseThreadLocks();
      },
      100ms));
  application->UnLock();
  EXPECT_TRUE(FinishesOnAnotherThread(
      [application] {
        application->Lock();
        application->UnLock();
      },
      5s));
}

struct Probe : Object {};

TEST(ApplicationValues, RemoveAllKeepsObjectsThatRequestsHold) {
  Application application;
  std::weak_ptr<Object> watch;
  {
    auto probe = std::make_shared<Probe>();
    // The weak pointer watches the object without keeping it alive; after this block the
    // application holds the only reference.
    watch = probe;
    application.Set("Conn", Variant(ObjectRef(probe)));
  }
  application.Set("Count", Variant(3));
  ObjectRef held = application.Get("CONN").Obj();
  EXPECT_EQ(held, watch.lock());

  // Drops the application's own references; the object lives on through held and ends with the
  // reset below.
  application.RemoveAll();
  EXPECT_TRUE(application.Get("conn").IsEmpty());
  EXPECT_TRUE(application.Get("count").IsEmpty());
  EXPECT_FALSE(watch.expired());
  held.reset();
  EXPECT_TRUE(watch.expired());
}

// ---- Server ----

TEST(ServerMapPath, StaysBelowTheWebRoot) {
  Server server("/srv/web/");
  const std::vector<std::pair<const char*, const char*>> mapped = {
      {"/", "/srv/web/"},
      {"/Css/style.css", "/srv/web/Css/style.css"},
      {"/Css/../Images/./a.gif", "/srv/web/Images/a.gif"},
      {"Script//Comman.Js", "/srv/web/Script/Comman.Js"},
  };
  for (const auto& [virtual_path, physical] : mapped) {
    EXPECT_EQ(server.MapPath(virtual_path), physical) << virtual_path;
  }
  // In the last path the first .. only returns to the root; the second would climb above it.
  for (const char* escaping : {"/..", "/../etc/passwd", "/Css/../../x"}) {
    EXPECT_EQ(ErrorOf([&] { server.MapPath(escaping); }), ErrorCode::InvalidProcedureCall)
        << escaping;
  }
}

// ---- Object context ----

TEST(ObjectContextTest, BelongsToTheThreadThatSetIt) {
  // Starts from a thread without a context, whatever ran on it before.
  SetCurrentObjectContext(nullptr);
  EXPECT_EQ(ErrorOf([] { GetObjectContext(); }), ErrorCode::ObjectNotSet);

  auto context = std::make_shared<ObjectContext>();
  context->response = std::make_shared<Response>();
  SetCurrentObjectContext(context);
  EXPECT_EQ(GetObjectContext()->Item("rEsPoNsE"), context->response);
  // A member that was not set and an unknown name both give null, not an error.
  EXPECT_EQ(GetObjectContext()->Item("Request"), nullptr);
  EXPECT_EQ(GetObjectContext()->Item("Other"), nullptr);

  std::optional<ErrorCode> elsewhere;
  // The join comes before the result is read, so the two threads do not touch it at once.
  std::thread([&] { elsewhere = ErrorOf([] { GetObjectContext(); }); }).join();
  EXPECT_EQ(elsewhere, ErrorCode::ObjectNotSet);
  // Leaves no context behind for later tests on this thread.
  SetCurrentObjectContext(nullptr);
}

}  // namespace
}  // namespace qv
