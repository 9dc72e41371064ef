// Session: the values of one browser's visits, and the store that finds sessions by their random
// cookie id, drops them after 20 minutes without a request and holds a bounded number of them.
#include "platform/asp.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/random_text.h"
#include "platform/text.h"

namespace qv {

namespace {

// A 9-digit number (no leading zero), as the session identifier the component sees.
std::string RandomSessionId() { return RandomText("123456789", 1) + RandomText("0123456789", 8); }

// 128 random bits as 32 lowercase hexadecimal digits.
std::string RandomCookieId() { return RandomText(kLowerHexDigits, 32); }

}  // namespace

Session::Session(std::string id) : id_(std::move(id)) {}

Variant Session::Get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(LCase(key));
  return it == values_.end() ? Variant() : it->second;
}

// The replaced value is released after the mutex: an object's release may call back in here.
void Session::Set(std::string_view key, Variant value) {
  std::string lowered = LCase(key);
  std::lock_guard lock(mutex_);
  auto [it, inserted] = values_.try_emplace(std::move(lowered));
  std::swap(it->second, value);
}

void Session::RemoveAll() {
  std::map<std::string, Variant, std::less<>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(values_);
}

bool Session::HoldsValueOtherThan(std::string_view key) const {
  const std::string lowered = LCase(key);
  std::lock_guard lock(mutex_);
  return std::any_of(values_.begin(), values_.end(),
                     [&](const auto& entry) { return entry.first != lowered && !entry.second.IsBlank(); });
}

bool Session::HoldsValue() const {
  std::lock_guard lock(mutex_);
  return std::any_of(values_.begin(), values_.end(), [](const auto& entry) { return !entry.second.IsBlank(); });
}

int64_t SessionStore::NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Session> SessionStore::Find(std::string_view cookie_id) {
  int64_t now = NowSeconds();
  std::lock_guard lock(mutex_);
  if (auto it = sessions_.find(cookie_id); it != sessions_.end()) {
    if (now - it->second->last_used > kIdleSeconds) {
      sessions_.erase(it);
      return nullptr;
    }
    it->second->last_used = now;
    return it->second;
  }
  auto brief = brief_.find(cookie_id);
  if (brief == brief_.end()) return nullptr;
  if (BriefLifeOver(*brief->second.session, now)) {
    EraseBrief(brief);
    return nullptr;
  }
  brief->second.session->last_used = now;
  return brief->second.session;
}

std::shared_ptr<Session> SessionStore::NewSession() {
  auto session = std::make_shared<Session>(RandomSessionId());
  session->cookie_id = RandomCookieId();
  session->last_used = NowSeconds();
  return session;
}

void SessionStore::Keep(const std::shared_ptr<Session>& session) {
  const int64_t now = NowSeconds();
  std::lock_guard lock(mutex_);
  if (auto brief = brief_.find(session->cookie_id); brief != brief_.end() && brief->second.session == session) {
    EraseBrief(brief);
  }
  session->brief = false;
  DropIdleSessions(now);
  if (!sessions_.empty() && sessions_.size() >= max_sessions_) DropLeastRecentlyUsed();
  while (CookieIdTaken(session->cookie_id)) session->cookie_id = RandomCookieId();
  session->last_used = now;
  sessions_.emplace(session->cookie_id, session);
}

bool SessionStore::KeepBrief(const std::shared_ptr<Session>& session, const std::string& owner) {
  const int64_t now = NowSeconds();
  std::lock_guard lock(mutex_);
  const auto owner_full = [&] {
    const auto held = brief_per_owner_.find(owner);
    return held != brief_per_owner_.end() && held->second >= brief_limits_.max_per_owner;
  };
  const bool needs_room = brief_.size() >= brief_limits_.max_sessions || owner_full();
  if (now - last_brief_sweep_ >= 60 || (needs_room && now != last_brief_sweep_)) DropEndedBriefSessions(now);
  if (brief_.size() >= brief_limits_.max_sessions || owner_full()) return false;
  while (CookieIdTaken(session->cookie_id)) session->cookie_id = RandomCookieId();
  session->last_used = now;
  session->brief = true;
  brief_.emplace(session->cookie_id, BriefSession{session, owner});
  ++brief_per_owner_[owner];
  return true;
}

void SessionStore::Remove(std::string_view cookie_id) {
  std::lock_guard lock(mutex_);
  if (auto it = sessions_.find(cookie_id); it != sessions_.end()) sessions_.erase(it);
  if (auto it = brief_.find(cookie_id); it != brief_.end()) EraseBrief(it);
}

size_t SessionStore::Count() const {
  std::lock_guard lock(mutex_);
  return sessions_.size() + brief_.size();
}

bool SessionStore::BriefLifeOver(const Session& session, int64_t now) const {
  return now - session.last_used > brief_limits_.life_seconds;
}

void SessionStore::EraseBrief(std::map<std::string, BriefSession, std::less<>>::iterator it) {
  const auto held = brief_per_owner_.find(it->second.owner);
  if (held != brief_per_owner_.end() && --held->second == 0) brief_per_owner_.erase(held);
  brief_.erase(it);
}

bool SessionStore::CookieIdTaken(std::string_view cookie_id) const {
  return sessions_.find(cookie_id) != sessions_.end() || brief_.find(cookie_id) != brief_.end();
}

// Brief sessions whose life is over: swept once a minute, and at most once a second while the pool or
// an owner's share is full (a flood of refused sessions costs no sweep each).
void SessionStore::DropEndedBriefSessions(int64_t now) {
  last_brief_sweep_ = now;
  for (auto it = brief_.begin(); it != brief_.end();) {
    const auto next = std::next(it);
    if (BriefLifeOver(*it->second.session, now)) EraseBrief(it);
    it = next;
  }
}

// Sessions never asked for again would stay forever; a sweep at most once a minute drops them.
void SessionStore::DropIdleSessions(int64_t now) {
  if (now - last_sweep_ < 60) return;
  last_sweep_ = now;
  std::erase_if(sessions_, [now](const auto& entry) {
    return now - entry.second->last_used > kIdleSeconds;
  });
}

// A full store drops a tenth of its sessions at once, so that filling it costs little per session:
// the ones whose last request lies furthest back.
void SessionStore::DropLeastRecentlyUsed() {
  std::vector<int64_t> used;
  used.reserve(sessions_.size());
  for (const auto& entry : sessions_) used.push_back(entry.second->last_used);
  const size_t dropped = std::max<size_t>(1, used.size() / 10);
  std::nth_element(used.begin(), used.begin() + (dropped - 1), used.end());
  const int64_t cutoff = used[dropped - 1];
  size_t left = dropped;
  std::erase_if(sessions_, [&](const auto& entry) {
    if (left == 0 || entry.second->last_used > cutoff) return false;
    --left;
    return true;
  });
}

}  // namespace qv
