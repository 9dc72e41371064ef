// The web server's intrinsic objects that the component reads and writes: Request, Response, Session,
// Application and Server, and the object context of the current request through which each class
// takes them. Texts are UTF-8 here; the host decodes and encodes code page 936 at the edges.
#pragma once
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

using Fields = std::vector<std::pair<std::string, std::string>>;

class Request : public Object {
 public:
  // Building (host and tests). Values are UTF-8, already decoded from code page 936.
  void AddQuery(std::string key, std::string value);
  void AddForm(std::string key, std::string value);
  // Parses "a=1&b=2" in code page 936 percent-encoding ("+" is a blank). NUL bytes are refused.
  void ParseQuery(std::string_view raw);
  void ParseForm(std::string_view raw);
  // Parses a Cookie header: "name=value; name2=k1=v1&k2=v2".
  void ParseCookieHeader(std::string_view header);
  void SetCookie(std::string name, std::string raw_value);  // raw value as sent (URL-encoded)
  void SetServerVariable(std::string name, std::string value);

  // Reading: keys match without regard to case; a repeated key gives its values joined by ", ";
  // an absent key gives Empty.
  Variant QueryString(std::string_view key) const;
  Variant Form(std::string_view key) const;
  Variant Cookies(std::string_view name) const;                        // the whole decoded value
  Variant Cookies(std::string_view name, std::string_view key) const;  // one key of a keyed cookie
  Variant ServerVariables(std::string_view name) const;
  // The combined collection: QueryString, then Form, then Cookies, then ServerVariables.
  Variant Item(std::string_view key) const;
  const Fields& FormFields() const { return form_; }  // in the order they were posted

 private:
  Fields query_;
  Fields form_;
  Fields cookies_;  // name, raw value
  Fields server_variables_;
};

class ResponseCookie {
 public:
  void Value(std::string value);                 // a plain cookie value
  void Key(std::string key, std::string value);  // one key of a keyed cookie
  void Expires(DateValue when);
  std::string HeaderValue(std::string_view name, bool secure) const;  // the Set-Cookie value

 private:
  std::optional<std::string> value_;
  Fields keys_;
  std::optional<DateValue> expires_;
};

class Response : public Object {
 public:
  void Write(std::string_view text);
  // Records a redirect (status 302). An address holding CR or LF raises InvalidProcedureCall.
  void Redirect(std::string_view url);
  ResponseCookie& Cookies(std::string_view name);
  void Clear() { body_.clear(); }

  const std::string& Body() const { return body_; }
  const std::string& RedirectUrl() const { return redirect_; }
  int Status() const { return redirect_.empty() ? status_ : 302; }
  void SetStatus(int status) { status_ = status; }
  std::vector<std::string> SetCookieHeaders(bool secure) const;
  std::string ContentType = "text/html; charset=gb2312";

 private:
  std::string body_;
  std::string redirect_;
  int status_ = 200;
  // A deque so that the reference Cookies hands out stays valid when further cookies are added.
  std::deque<std::pair<std::string, ResponseCookie>> cookies_;
};

class Session : public Object {
 public:
  explicit Session(std::string id);
  Variant Get(std::string_view key) const;
  void Set(std::string_view key, Variant value);
  void RemoveAll();
  // Whether some value is neither Empty nor the empty text: a session that holds nothing else is not
  // worth keeping.
  bool HoldsValue() const;
  // Whether some value other than the key's is neither Empty nor the empty text.
  bool HoldsValueOtherThan(std::string_view key) const;
  const std::string& SessionID() const { return id_; }
  // The cookie id that finds this session (distinct from SessionID, which the component sees).
  std::string cookie_id;
  int64_t last_used = 0;  // seconds, for the idle time-out
  std::atomic<bool> brief = false;  // kept in the store's pool of brief sessions

 private:
  mutable std::mutex mutex_;
  std::string id_;
  std::map<std::string, Variant, std::less<>> values_;  // keys lowercased
};

// Sessions of the process: 128-bit random cookie ids, 20 minutes idle. A new session is stored only
// when Keep is called (the host does so once it holds a value), so requests that store nothing leave
// nothing behind; and the store is bounded: when full it drops its least recently used tenth.
// Sessions that hold only a value of passing worth (a picture code) are kept apart, with KeepBrief, in
// a pool of their own: a shorter life, a bound of their own and one per owner (an address). Making
// room there drops only brief sessions whose life is over, so no number of them ends a lasting session
// or a brief one still alive: when the pool or the owner's share is full, the new one is not kept.
class SessionStore {
 public:
  struct BriefLimits {
    int64_t life_seconds = 5 * 60;
    size_t max_sessions = 50000;
    size_t max_per_owner = 64;
  };
  explicit SessionStore(size_t max_sessions = kMaxSessions) : SessionStore(max_sessions, BriefLimits()) {}
  SessionStore(size_t max_sessions, BriefLimits brief) : max_sessions_(max_sessions), brief_limits_(brief) {}
  std::shared_ptr<Session> Find(std::string_view cookie_id);  // null when unknown or expired
  // A session with new random ids, not yet stored.
  static std::shared_ptr<Session> NewSession();
  // Stores the session among the lasting ones; its cookie id is drawn again in the unlikely case that
  // it is taken. A brief session moves over with its cookie id.
  void Keep(const std::shared_ptr<Session>& session);
  // Stores a new session in the brief pool for its owner; false when there is no room (not kept).
  bool KeepBrief(const std::shared_ptr<Session>& session, const std::string& owner);
  void Remove(std::string_view cookie_id);
  size_t Count() const;  // lasting and brief
  static constexpr int64_t kIdleSeconds = 20 * 60;
  static constexpr size_t kMaxSessions = 100000;
  // The clock of Session::last_used: monotonic seconds.
  static int64_t NowSeconds();

 private:
  struct BriefSession {
    std::shared_ptr<Session> session;
    std::string owner;
  };
  void DropIdleSessions(int64_t now);  // under mutex_
  void DropLeastRecentlyUsed();        // under mutex_
  void DropEndedBriefSessions(int64_t now);  // under mutex_
  bool BriefLifeOver(const Session& session, int64_t now) const;
  void EraseBrief(std::map<std::string, BriefSession, std::less<>>::iterator it);  // under mutex_
  bool CookieIdTaken(std::string_view cookie_id) const;                            // under mutex_
  const size_t max_sessions_;
  const BriefLimits brief_limits_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Session>, std::less<>> sessions_;
  std::map<std::string, BriefSession, std::less<>> brief_;
  std::map<std::string, size_t, std::less<>> brief_per_owner_;
  int64_t last_sweep_ = 0;
  int64_t last_brief_sweep_ = 0;
};

class Application : public Object {
 public:
  Variant Get(std::string_view key) const;   // every get and set is thread-safe by itself
  void Set(std::string_view key, Variant value);
  // A recursive lock owned by the calling thread's request.
  void Lock();
  void UnLock();
  // Releases what the calling thread still holds; the host calls it when a request ends.
  void ReleaseThreadLocks();
  // Contents.RemoveAll: drops every value; running requests keep the objects they hold.
  void RemoveAll();

 private:
  mutable std::mutex values_mutex_;
  std::map<std::string, Variant, std::less<>> values_;  // keys lowercased
  std::recursive_mutex lock_;
  // The thread that holds lock_ and how often it took it (lock_depth_ is touched only by that
  // thread).
  std::atomic<std::thread::id> lock_owner_{};
  int lock_depth_ = 0;
};

// Holds the application lock from its construction to the end of its scope, however the scope ends
// (the stop included).
class ApplicationLock {
 public:
  explicit ApplicationLock(Application& application) : application_(application) { application_.Lock(); }
  ~ApplicationLock() { application_.UnLock(); }
  ApplicationLock(const ApplicationLock&) = delete;
  ApplicationLock& operator=(const ApplicationLock&) = delete;

 private:
  Application& application_;
};

class Server : public Object {
 public:
  explicit Server(std::string web_root = ".") : web_root_(std::move(web_root)) {}
  // Creates by ProgID through the class factory.
  ObjectRef CreateObject(std::string_view prog_id) const;
  // The physical path of a virtual path below the site's root ("/" is the root itself).
  std::string MapPath(std::string_view virtual_path) const;
  int32_t ScriptTimeout = 90;

 private:
  std::string web_root_;
};

// The object context of one request: its five intrinsic objects.
class ObjectContext : public Object {
 public:
  std::shared_ptr<qv::Application> application;
  std::shared_ptr<qv::Session> session;
  std::shared_ptr<qv::Server> server;
  std::shared_ptr<qv::Response> response;
  std::shared_ptr<qv::Request> request;
  // The item by name ("Application", "Session", "Server", "Response", "Request"); null when missing.
  ObjectRef Item(std::string_view name) const;
};

// The host sets the context of the request its worker thread serves before any creation, and clears
// it afterwards. GetObjectContext raises ObjectNotSet outside a request.
void SetCurrentObjectContext(std::shared_ptr<ObjectContext> context);
std::shared_ptr<ObjectContext> GetObjectContext();

}  // namespace qv
