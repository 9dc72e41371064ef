// The server a traffic benchmark measures: one already listening on 127.0.0.1 (`--port N`), or a real
// host on a loopback port over a fresh temporary data folder, stopped and removed afterwards.
#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "host/http_host.h"
#include "host/pages/pages.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"

namespace qv::bench {

// Runs `measure` on the port of the server the command line names, or of a fresh one; returns the
// program's exit code (2 for a command line it does not take).
inline int MeasureServer(int argc, char** argv, const char* folder_prefix, const std::function<void(int)>& measure) {
  if (argc == 3 && std::string(argv[1]) == "--port") {
    measure(std::stoi(argv[2]));
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--port N]   (N: a server already listening on 127.0.0.1)\n", argv[0]);
    return 2;
  }
  const auto folder =
      std::filesystem::temp_directory_path() / (folder_prefix + std::to_string(std::random_device{}()));
  qv::host::PrepareSystem(folder.string());
  qv::host::RegisterAllPages();
  qv::host::InstallSignInGate();
  qv::host::ServeOptions options;
  options.port = 0;
  options.data_folder = folder.string();
  qv::host::HttpHost host(options);
  const int port = host.Bind();
  std::thread serving([&] { host.Serve(); });
  measure(port);
  host.Stop();
  serving.join();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

}  // namespace qv::bench
