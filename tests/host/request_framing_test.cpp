// When the front holds a request back and when it hands it to a worker: a header and a stated body
// wait until they are complete; what a worker must answer at once (continue, chunks, refusals) goes on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_framing.h"

namespace {

using qv::host::kMaxHeaderBytes;
using qv::host::RequestState;
using qv::host::StateOfRequest;

TEST(RequestFraming, StateOfWhatHasArrived) {
  struct Case {
    std::string received;
    RequestState expected;
  };
  const std::vector<Case> cases = {
      {"", RequestState::HeaderIncomplete},
      {"GET / HTTP/1.1\r\nHost: a\r\n", RequestState::HeaderIncomplete},
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", RequestState::Complete},
      {"GET / HTTP/1.1\r\n\r\nGET /next", RequestState::Complete},  // a pipelined one follows
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", RequestState::BodyIncomplete},
      {"POST / HTTP/1.1\r\ncontent-length:  5 \r\n\r\nabcde", RequestState::Complete},
      {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", RequestState::Complete},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n", RequestState::Complete},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", RequestState::Complete},
      {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", RequestState::Complete},  // over the bound: refused
      {"POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n", RequestState::BodyIncomplete},
      {"POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", RequestState::Complete},  // refused as unreadable
      {"GET / HTTP/1.1\r\nX: " + std::string(kMaxHeaderBytes, 'a'), RequestState::Complete},
  };
  for (const Case& c : cases) EXPECT_EQ(StateOfRequest(c.received, 100), c.expected) << c.received.substr(0, 60);
}

}  // namespace
