// Where a request ends in the bytes a client has sent so far: the front hands a connection to a
// worker only once its request is complete, so that a client that sends slowly holds no worker.
#pragma once
#include <cstddef>
#include <string_view>

namespace qv::host {

// The longest header the front waits for; a longer one goes to a worker, which refuses it.
inline constexpr size_t kMaxHeaderBytes = 64 * 1024;

enum class RequestState {
  HeaderIncomplete,  // the blank line that ends the header has not arrived
  BodyIncomplete,    // the header states a body that has not wholly arrived
  Complete,          // a worker can answer it without waiting on the client
};

// The state of the request at the start of `received`. A header that asks for "100-continue", sends its
// body in chunks, states a body longer than `max_body_bytes` or no valid length, or runs past
// kMaxHeaderBytes, is complete as it stands: the worker answers it (continues, reads the chunks as they
// come, or refuses).
RequestState StateOfRequest(std::string_view received, size_t max_body_bytes);

}  // namespace qv::host
