// Finds the end of a request's header and the body length it states.
#include "host/request_framing.h"

#include <charconv>
#include <string>

namespace qv::host {
namespace {

bool EqualsLowercase(std::string_view text, std::string_view lowercase) {
  if (text.size() != lowercase.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowercase[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

RequestState StateOfRequest(std::string_view received, size_t max_body_bytes) {
  const size_t header_end = received.find("\r\n\r\n");
  if (header_end == std::string_view::npos) {
    return received.size() > kMaxHeaderBytes ? RequestState::Complete : RequestState::HeaderIncomplete;
  }
  const size_t body_start = header_end + 4;
  // The header lines after the request line.
  std::string_view lines = received.substr(0, header_end + 2);
  lines.remove_prefix(lines.find("\r\n") + 2);
  size_t body_length = 0;
  while (!lines.empty()) {
    const size_t line_end = lines.find("\r\n");
    const std::string_view line = lines.substr(0, line_end);
    lines.remove_prefix(line_end + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (EqualsLowercase(name, "expect") || EqualsLowercase(name, "transfer-encoding")) {
      return RequestState::Complete;
    }
    if (EqualsLowercase(name, "content-length")) {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), body_length);
      if (error != std::errc() || end != value.data() + value.size() || body_length > max_body_bytes) {
        return RequestState::Complete;
      }
    }
  }
  return received.size() - body_start >= body_length ? RequestState::Complete : RequestState::BodyIncomplete;
}

}  // namespace qv::host
