// Finds the end of a request's header and of the body it announces.
#include "host/request_framing.h"

#include <charconv>

#include "platform/text.h"

namespace qv::host {
namespace {

constexpr size_t kMaxChunkLineBytes = 1024;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool ParseSize(std::string_view text, size_t& size, int base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, base);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// One header line after the request line, split at its colon.
struct HeaderLine {
  std::string_view name;
  std::string_view value;
  size_t start = 0;   // offset of the line in the request
  size_t length = 0;  // with its CRLF
};

// Calls `visit` with each header line of the header that ends at `header_end` (the offset of its
// blank line's CRLF), until `visit` returns false.
template <typename Visit>
void ForEachHeaderLine(std::string_view received, size_t header_end, Visit visit) {
  size_t at = received.find("\r\n") + 2;  // past the request line
  while (at < header_end + 2) {
    const size_t line_end = received.find("\r\n", at);
    const std::string_view line = received.substr(at, line_end - at);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      const HeaderLine header{Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)), at, line.size() + 2};
      if (!visit(header)) return;
    }
    at = line_end + 2;
  }
}

// The state of a chunked body: complete after its empty last chunk and the blank line that ends the
// trailer.
RequestState StateOfChunkedBody(std::string_view body, size_t max_body_bytes) {
  size_t at = 0;
  size_t total = 0;
  for (;;) {
    const size_t line_end = body.find("\r\n", at);
    if (line_end == std::string_view::npos) {
      return body.size() - at > kMaxChunkLineBytes ? RequestState::Complete : RequestState::BodyIncomplete;
    }
    std::string_view size_text = body.substr(at, line_end - at);
    size_text = Trimmed(size_text.substr(0, size_text.find(';')));  // without chunk extensions
    size_t size = 0;
    if (!ParseSize(size_text, size, 16) || size > max_body_bytes - total) return RequestState::Complete;
    total += size;
    at = line_end + 2;
    if (size == 0) break;
    if (body.size() < at + size + 2) return RequestState::BodyIncomplete;
    if (body.substr(at + size, 2) != "\r\n") return RequestState::Complete;
    at += size + 2;
  }
  for (;;) {  // the trailer
    const size_t line_end = body.find("\r\n", at);
    if (line_end == std::string_view::npos) {
      return body.size() - at > kMaxHeaderBytes ? RequestState::Complete : RequestState::BodyIncomplete;
    }
    if (line_end == at) return RequestState::Complete;
    at = line_end + 2;
  }
}

}  // namespace

RequestState StateOfRequest(std::string_view received, size_t max_body_bytes) {
  // More than a header and a body can hold (tiny chunks, say): the worker reads on or refuses.
  if (received.size() > kMaxHeaderBytes + max_body_bytes) return RequestState::Complete;
  const size_t header_end = received.find("\r\n\r\n");
  if (header_end == std::string_view::npos) {
    return received.size() > kMaxHeaderBytes ? RequestState::Complete : RequestState::HeaderIncomplete;
  }
  const std::string_view body = received.substr(header_end + 4);
  enum class Framing { None, Length, Chunked, Refused } framing = Framing::None;
  size_t body_length = 0;
  ForEachHeaderLine(received, header_end, [&](const HeaderLine& header) {
    if (EqualsNoCase(header.name, "transfer-encoding")) {
      framing = EqualsNoCase(header.value, "chunked") ? Framing::Chunked : Framing::Refused;
    } else if (EqualsNoCase(header.name, "content-length") && framing == Framing::None) {
      framing = ParseSize(header.value, body_length, 10) && body_length <= max_body_bytes ? Framing::Length
                                                                                          : Framing::Refused;
    }
    return framing != Framing::Refused;
  });
  switch (framing) {
    case Framing::None:
    case Framing::Refused:
      return RequestState::Complete;
    case Framing::Length:
      return body.size() >= body_length ? RequestState::Complete : RequestState::BodyIncomplete;
    case Framing::Chunked:
      return StateOfChunkedBody(body, max_body_bytes);
  }
  return RequestState::Complete;
}

bool TakeExpectContinue(std::string& received) {
  const size_t header_end = received.find("\r\n\r\n");
  if (header_end == std::string::npos) return false;
  size_t start = 0;
  size_t length = 0;
  ForEachHeaderLine(received, header_end, [&](const HeaderLine& header) {
    if (!EqualsNoCase(header.name, "expect") || !EqualsNoCase(header.value, "100-continue")) return true;
    start = header.start;
    length = header.length;
    return false;
  });
  if (length == 0) return false;
  received.erase(start, length);
  return true;
}

}  // namespace qv::host
