// When the front holds a request back and when it hands it to a worker: a header and the body it
// announces (by length or in chunks) wait until they are complete; what a worker must refuse goes on
// at once; framing that two readers could take differently is malformed, and a body past the bound
// too large, both refused by the front. And
// the front's own answer to "100-continue".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_framing.h"

namespace {

using qv::host::kMaxHeaderBytes;
using qv::host::RequestState;
using qv::host::StateOfRequest;

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(RequestFraming, StateOfWhatHasArrived) {
  struct Case {
    std::string received;
    RequestState expected;
  };
  const std::string post = "POST / HTTP/1.1\r\n";
  const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
  const std::vector<Case> cases = {
      {"", RequestState::HeaderIncomplete},
      {"GET / HTTP/1.1\r\nHost: a\r\n", RequestState::HeaderIncomplete},
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", RequestState::Complete},
      {"GET / HTTP/1.1\r\n\r\nGET /next", RequestState::Complete},  // a pipelined one follows
      {post + "Content-Length: 5\r\n\r\nab", RequestState::BodyIncomplete},
      {post + "content-length:  5 \r\n\r\nabcde", RequestState::Complete},
      {post + "Content-Length: 0\r\n\r\n", RequestState::Complete},
      {post + "Content-Length: 5\r\nExpect: 100-continue\r\n\r\n", RequestState::BodyIncomplete},
      {post + "Content-Length: 100\r\n\r\n", RequestState::BodyIncomplete},
      {post + "Content-Length: 5\r\ncontent-length: 5\r\n\r\nabcde", RequestState::Complete},  // the same twice
      // refused by the front: too long
      {post + "Content-Length: 101\r\n\r\n", RequestState::TooLarge},
      // refused by the worker, so handed on at once: a header past the bound
      {"GET / HTTP/1.1\r\nX: " + std::string(kMaxHeaderBytes, 'a'), RequestState::Complete},
      // chunks: complete after the empty chunk and the trailer's blank line
      {chunked, RequestState::BodyIncomplete},
      {chunked + "3\r\nabc\r\n", RequestState::BodyIncomplete},
      {chunked + "3;x=y\r\nabc\r\n0\r\n", RequestState::BodyIncomplete},
      {chunked + "3\r\nabc\r\n0\r\n\r\n", RequestState::Complete},
      {chunked + "A\r\n0123456789\r\n0\r\nT: 1\r\n\r\n", RequestState::Complete},
      {chunked + "3\r\nab", RequestState::BodyIncomplete},
      {chunked + "3\r\nabcd\r\n", RequestState::Complete},  // malformed: refused
      {chunked + "zz\r\n", RequestState::Complete},
      {chunked + "65\r\n", RequestState::TooLarge},  // 101 bytes: over the bound
      {chunked + "40\r\n" + std::string(64, 'a') + "\r\n40\r\n", RequestState::TooLarge},
      {chunked + "3;" + std::string(1100, 'x'), RequestState::Malformed},  // a chunk line past any bound
      {chunked + Repeated("0;" + std::string(1000, 'x') + "\r\n", 66), RequestState::Complete},  // past any bound
  };
  for (const Case& c : cases) EXPECT_EQ(StateOfRequest(c.received, 100), c.expected) << c.received.substr(0, 60);
}

TEST(RequestFraming, AmbiguousFramingIsMalformedWhateverFollows) {
  const std::string post = "POST / HTTP/1.1\r\nHost: a\r\n";
  const char* headers[] = {
      "Transfer-Encoding: chunked, identity\r\nContent-Length: 3\r\n",
      "Transfer-Encoding: identity\r\n",
      "Transfer-Encoding: gzip, chunked\r\n",
      "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
      "Content-Length: +3\r\n",
      "Content-Length: -0\r\n",
      "Content-Length: 3, 3\r\n",
      "Content-Length: 3 3\r\n",
      "Content-Length: 5x\r\n",
      "Content-Length: \r\n",
      "Content-Length: 0x3\r\n",
      "Content-Length: 99999999999999999999999\r\n",
      "Content-Length: 3\r\nContent-Length: 4\r\n",
      "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n",
      "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n",
      "Content-Length : 3\r\n",
      "Transfer-Encoding\t: chunked\r\n",
      "X-Any : 1\r\nContent-Length: 3\r\n",
      " Transfer-Encoding: chunked\r\n",  // a folded line
  };
  for (const char* header : headers) {
    for (const std::string& after :
         {std::string(), std::string("ab"), std::string("abc"), std::string("3\r\nabc\r\n0\r\n\r\n")}) {
      EXPECT_EQ(StateOfRequest(post + header + "\r\n" + after, 100), RequestState::Malformed) << header << after;
    }
  }
  // The front's answers: 400 or 413 with the host's page, and the connection closes.
  for (const auto state : {RequestState::Malformed, RequestState::TooLarge}) {
    const std::string answer = qv::host::FrontRefusalAnswer(state);
    EXPECT_EQ(answer.rfind(state == RequestState::Malformed ? "HTTP/1.1 400 Bad Request\r\n"
                                                            : "HTTP/1.1 413 Payload Too Large\r\n",
                           0),
              0u);
    EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos);
    const size_t body = answer.find("\r\n\r\n") + 4;
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(answer.size() - body) + "\r\n"), std::string::npos);
  }
}

TEST(RequestFraming, TheFrontTakesTheExpectContinueLine) {
  std::string request = "POST / HTTP/1.1\r\nHost: a\r\nexpect: 100-Continue\r\nContent-Length: 3\r\n\r\n";
  EXPECT_TRUE(qv::host::TakeExpectContinue(request));
  EXPECT_EQ(request, "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\n");
  EXPECT_FALSE(qv::host::TakeExpectContinue(request));
  std::string partial = "POST / HTTP/1.1\r\nExpect: 100-continue\r\n";  // its header is not complete yet
  EXPECT_FALSE(qv::host::TakeExpectContinue(partial));
}

}  // namespace
