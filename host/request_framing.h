// Where a request ends in the bytes a client has sent so far: the front hands a connection to a
// worker only once its request is complete, so that a client that sends slowly holds no worker.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::host {

// The longest header the front waits for; a longer one goes to a worker, which refuses it.
inline constexpr size_t kMaxHeaderBytes = 64 * 1024;

enum class RequestState {
  HeaderIncomplete,  // the blank line that ends the header has not arrived
  BodyIncomplete,    // the body that the header announces has not wholly arrived
  Complete,          // a worker can answer it without waiting on the client
  Malformed,         // framed ambiguously: the front answers 400 and closes, no worker reads it
};

// The state of the request at the start of `received`. Its body is announced by Content-Length or sent
// in chunks ending with the empty chunk. A header whose framing two readers could take differently is
// malformed (RFC 9112 sections 5.1, 6.1 and 6.3): a Transfer-Encoding other than exactly "chunked"
// (one line), a Content-Length that is not digits alone, two different lengths, a length beside
// chunked, or a blank in a header's name before its colon. A request that a worker must refuse is
// complete as it stands: a header past kMaxHeaderBytes, a body longer than `max_body_bytes`, a
// malformed chunk, or more bytes than a header and such a body can hold.
RequestState StateOfRequest(std::string_view received, size_t max_body_bytes);

// The front's whole answer to a malformed request: 400 with the host's bad-request page, and
// "Connection: close".
std::string MalformedRequestAnswer();

// Takes an "Expect: 100-continue" line out of the complete header at the start of `received`, and tells
// whether there was one: the front answers it itself, so that the client sends its body to the front.
bool TakeExpectContinue(std::string& received);

}  // namespace qv::host
