// The HTTP server: routing, sessions and the answers of static files and hosting pages.
#include "host/http_host.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/connection_stream.h"
#include "host/memory_reuse.h"
#include "host/page_pipeline.h"
#include "host/page_registry.h"
#include "host/request_builder.h"
#include "host/same_site.h"
#include "host/static_files.h"
#include "host/status_pages.h"

namespace qv::host {
namespace {

constexpr const char* kMainPage = "Default.asp";

// Whether the answer being written on this worker ends its connection: it says "Connection: close", or
// refuses a request that cpp-httplib could not read (what follows it on the connection is unknown).
thread_local bool answer_closes = false;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read a static file");
  return bytes.str();
}

// An answer after which the connection is not reused (its body may not have been read).
void SendAndClose(httplib::Response& out, int status, std::string_view text) {
  SendStatusPage(out, status, text);
  out.set_header("Connection", "close");
}

}  // namespace

HttpHost::HttpHost(ServeOptions options)
    : options_(std::move(options)),
      front_(kWorkerThreads, FrontLimits{kIdleMs, kHeaderMs, kRequestMs, kMaxPostBytes, BufferedBytesLimits{}},
             [this](ClientConnection& connection) { return ServeRequest(connection); }) {
  KeepFreedMemoryForReuse();
  // Every answer: no content sniffing, framed only by pages of this site, no address sent to others.
  server_.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                               {"Content-Security-Policy", "frame-ancestors 'self'"},
                               {"Referrer-Policy", "same-origin"}});
  server_.set_post_routing_handler([](const httplib::Request&, httplib::Response& out) {
    answer_closes = out.get_header_value("Connection") == "close" || out.status == 400 || out.status == 414;
  });
  server_.Get(".*", [this](const httplib::Request& http, httplib::Response& out) { Handle(http, out, {}); });
  server_.Post(".*", [this](const httplib::Request& http, httplib::Response& out,
                            const httplib::ContentReader& reader) {
    if (http.is_multipart_form_data()) return SendAndClose(out, 415, kUnsupportedText);
    std::string body;
    bool too_large = false;
    const bool whole = reader([&](const char* data, size_t length) {
      too_large = body.size() + length > kMaxPostBytes;
      if (!too_large) body.append(data, length);
      return !too_large;
    });
    if (too_large) return SendAndClose(out, 413, kTooLargeText);
    // A body cut short (fewer bytes than its length, then the connection ended) runs no page.
    if (!whole) return SendAndClose(out, 400, kBadRequestText);
    Handle(http, out, IsUrlEncodedForm(http) ? std::string_view(body) : std::string_view());
  });
}

int HttpHost::Bind() { return front_.Bind(options_.listen_address, options_.port); }

void HttpHost::Serve() { front_.Run(); }

void HttpHost::Stop() { front_.Stop(); }

bool HttpHost::ServeRequest(ClientConnection& connection) {
  ConnectionStream stream(connection, ConnectionFront::NowMs() + kRequestMs);
  const bool last = static_cast<size_t>(++connection.requests_served) >= server_.RequestsPerConnection();
  bool client_closes = false;
  answer_closes = false;
  const bool answered = server_.ServeOne(stream, last, client_closes);
  return answered && !last && !client_closes && !answer_closes;
}

void HttpHost::Handle(const httplib::Request& http, httplib::Response& out, std::string_view form_body) {
  if (http.path.find('\0') != std::string::npos) return SendStatusPage(out, 400, kBadRequestText);
  if (IsStaticPath(http.path)) {
    if (http.method != "GET" && http.method != "HEAD") return SendStatusPage(out, 404, kNotFoundText);
    return ServeStatic(http, out);
  }
  const Page* page = FindPage(http.path == "/" ? kMainPage : http.path);
  if (!page) return SendStatusPage(out, 404, kNotFoundText);

  std::shared_ptr<Request> request;
  try {
    request = BuildRequest(http, form_body, options_.trusted_proxies);
  } catch (const BadRequest&) {
    return SendStatusPage(out, 400, kBadRequestText);
  }
  if (ChangesData(http, *page, request->QueryString("Action").Text()) && ComesFromAnotherSite(http)) {
    return SendStatusPage(out, 403, kForbiddenText);
  }

  PageCall call;
  call.page = page;
  call.request = request;
  call.session = sessions_.Find(request->Cookies(kSessionCookie).Text());
  call.new_session = !call.session;
  if (call.new_session) call.session = SessionStore::NewSession();
  call.application = application_;
  call.sessions = &sessions_;
  call.server = std::make_shared<Server>(options_.web_root);
  RunPage(call, out);
}

void HttpHost::ServeStatic(const httplib::Request& http, httplib::Response& out) const {
  const StaticFile file = ResolveStaticFile(options_.web_root, http.path);
  switch (file.outcome) {
    case StaticFile::Outcome::Refused:
      return SendStatusPage(out, 400, kBadRequestText);
    case StaticFile::Outcome::NotFound:
      return SendStatusPage(out, 404, kNotFoundText);
    case StaticFile::Outcome::Found:
      out.set_content(ReadFile(file.path), file.content_type);
      return;
  }
}

}  // namespace qv::host
