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
  TooLarge,          // announces a body past the bound: the front answers 413 and closes
};

// The state of the request at the start of `received`. Its body is announced by Content-Length or sent
// in chunks ending with the empty chunk. A header whose framing two readers could take differently is
// malformed (RFC 9112 sections 5.1, 6.1 and 6.3): a Transfer-Encoding other than exactly "chunked"
// (one line), a Content-Length that is not digits alone, two different lengths, a length beside
// chunked, a blank in a header's name before its colon, or a chunk's size line past any bound. A
// length or a chunk past `max_body_bytes` is too large. Neither reaches a worker, which would wait for
// the body. A request that a worker must refuse at once is complete as it stands: a header past
// kMaxHeaderBytes, a malformed chunk, or more bytes than a header and a body can hold.
RequestState StateOfRequest(std::string_view received, size_t max_body_bytes);

// The front's whole answer to a malformed (400) or too large (413) request: the host's page of that
// status, and "Connection: close".
std::string FrontRefusalAnswer(RequestState state);

// Takes an "Expect: 100-continue" line out of the complete header at the start of `received`, and tells
// whether there was one: the front answers it itself, so that the client sends its body to the front.
bool TakeExpectContinue(std::string& received);

}  // namespace qv::host
