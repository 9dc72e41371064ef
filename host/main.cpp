// quelvintorad: `quelvintorad serve [options]` prepares the data folder and serves the system over HTTP.
#include <iostream>
#include <string>
#include <vector>

#include "host/http_host.h"
#include "host/pages.h"
#include "host/serve_options.h"
#include "host/startup.h"

namespace {

int Serve(const std::vector<std::string>& args) {
  qv::host::ServeOptions options;
  try {
    options = qv::host::ParseServeOptions(args);
  } catch (const qv::host::UsageError& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n' << qv::host::kUsage << '\n';
    return 2;
  }
  try {
    qv::host::PrepareSystem(options.data_folder);
    qv::host::RegisterAllPages();
    qv::host::HttpHost host(options);
    const int port = host.Bind();
    const bool ipv6 = options.listen_address.find(':') != std::string::npos;
    std::cout << "listening on http://" << (ipv6 ? "[" : "") << options.listen_address
              << (ipv6 ? "]" : "") << ':' << port << std::endl;
    host.Serve();
  } catch (const std::exception& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "serve") {
    std::cerr << "quelvintorad: " << (args.empty() ? "no command given" : "unknown command \"" + args[0] + "\"")
              << '\n' << qv::host::kUsage << '\n';
    return 2;
  }
  return Serve(std::vector<std::string>(args.begin() + 1, args.end()));
}
