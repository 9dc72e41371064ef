// Makes a data folder seeded as the benchmarks seed theirs, to try the pages by hand at that size:
//   qv_bench_seed DIR [--orders N]   (100,000 orders unless N says otherwise; DIR must not exist yet)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/seed_data.h"
#include "host/page_pipeline.h"
#include "host/startup.h"
#include "platform/ado.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::filesystem::exists(argv[1])) {
    std::fprintf(stderr, "usage: qv_bench_seed NEW_DATA_DIR [--orders N]\n");
    return 2;
  }
  qv::bench::SeedSizes sizes;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--orders") sizes.orders = std::stoi(argv[i + 1]);
  }
  const auto start = std::chrono::steady_clock::now();
  qv::host::PrepareSystem(argv[1]);
  const std::string file = qv::ado::DatabaseFilePath(qv::host::kDatabaseName);
  qv::bench::SeedDatabase(file, sizes);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seeded %s: %d clients, %d job orders in %.1f s; sign in as %s / %s\n", file.c_str(), sizes.clients,
              sizes.orders, seconds, qv::bench::kBenchUser, qv::bench::kBenchPassword);
  return 0;
}
