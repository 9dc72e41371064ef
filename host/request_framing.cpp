// Finds the end of a request's header and of the body it announces.
#include "host/request_framing.h"

#include <charconv>

#include "host/status_pages.h"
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

// Content-Length's grammar: 1*DIGIT, nothing else (no sign, no list, no blank inside).
bool IsDigitsAlone(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// One header line after the request line, split at its colon.
struct HeaderLine {
  std::string_view raw_name;  // as sent, blanks included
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
      const std::string_view raw_name = line.substr(0, colon);
      const HeaderLine header{raw_name, Trimmed(raw_name), Trimmed(line.substr(colon + 1)), at, line.size() + 2};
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
      return body.size() - at > kMaxChunkLineBytes ? RequestState::Malformed : RequestState::BodyIncomplete;
    }
    std::string_view size_text = body.substr(at, line_end - at);
    size_text = Trimmed(size_text.substr(0, size_text.find(';')));  // without chunk extensions
    size_t size = 0;
    if (!ParseSize(size_text, size, 16)) return RequestState::Complete;
    if (size > max_body_bytes - total) return RequestState::TooLarge;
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
  bool malformed = false;
  bool chunked = false;
  bool has_length = false;
  size_t body_length = 0;
  ForEachHeaderLine(received, header_end, [&](const HeaderLine& header) {
    if (header.raw_name.find_first_of(" \t") != std::string_view::npos) {
      malformed = true;
    } else if (EqualsNoCase(header.name, "transfer-encoding")) {
      malformed = chunked || !EqualsNoCase(header.value, "chunked");
      chunked = true;
    } else if (EqualsNoCase(header.name, "content-length")) {
      size_t length = 0;
      malformed =
          !IsDigitsAlone(header.value) || !ParseSize(header.value, length, 10) || (has_length && length != body_length);
      has_length = true;
      body_length = length;
    }
    return !malformed;
  });
  if (malformed || (chunked && has_length)) return RequestState::Malformed;
  if (chunked) return StateOfChunkedBody(body, max_body_bytes);
  if (!has_length) return RequestState::Complete;
  if (body_length > max_body_bytes) return RequestState::TooLarge;
  return body.size() >= body_length ? RequestState::Complete : RequestState::BodyIncomplete;
}

std::string FrontRefusalAnswer(RequestState state) {
  return state == RequestState::TooLarge ? ClosingStatusAnswer(413, "Payload Too Large", kTooLargeText)
                                         : ClosingStatusAnswer(400, "Bad Request", kBadRequestText);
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
