// quelvintorad: `quelvintorad serve [options]` prepares the data folder and serves the system over HTTP
// until SIGTERM or SIGINT; `quelvintorad admin-password NAME [--data DIR]` gives an account a new random
// password; `quelvintorad backup FILE [--data DIR]` copies the database into FILE, beside a running
// server or without one.
#include <arpa/inet.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/admin_password.h"
#include "host/data_folder_lock.h"
#include "host/database_replaced.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/peer_address.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/serve_options.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"
#include "host/stop_signals.h"
#include "platform/ado.h"
#include "platform/database_copy.h"

namespace {

constexpr const char* kAdminPasswordUsage = "       quelvintorad admin-password NAME [--data DIR]";
constexpr const char* kBackupUsage = "       quelvintorad backup FILE [--data DIR]";
constexpr const char* kFixedPictureCodeUsage =
    "       serve --fixed-picture-code CODE makes every picture code CODE (automated tests only; loopback --listen)";

void PrintUsage(const std::string& problem) {
  std::cerr << "quelvintorad: " << problem << '\n'
            << qv::host::kUsage << '\n'
            << kAdminPasswordUsage << '\n'
            << kBackupUsage << '\n'
            << kFixedPictureCodeUsage << '\n';
}

// The data folder's database, opened after PrepareSystem configured it.
std::shared_ptr<qv::ado::Connection> OpenDatabase() {
  auto connection = std::make_shared<qv::ado::Connection>();
  connection->Open(std::string("Database=") + qv::host::kDatabaseName + ";");
  return connection;
}

bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  in6_addr v6{};
  // In host order the first octet is the top byte: 0x7F000001 shifted right by 24 gives 127, so
  // every IPv4 address starting with 127 passes. A host name such as localhost parses as neither
  // family and is refused.
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Takes "--fixed-picture-code CODE" out of the arguments: the code of every picture, for automated
// tests only. Empty when the option is not given.
std::string TakeFixedPictureCode(std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--fixed-picture-code") continue;
    // An option without a value becomes an empty code, which the length check below refuses.
    const std::string code = i + 1 < args.size() ? args[i + 1] : "";
    if (code.size() != 4 || code.find_first_not_of("0123456789") != std::string::npos) {
      throw qv::host::UsageError("--fixed-picture-code needs 4 digits");
    }
    // Removes the option and its value, so the general option parser does not meet them. The range
    // is valid because a four-digit code proves that the value exists. Only the first occurrence
    // is taken.
    args.erase(args.begin() + i, args.begin() + i + 2);
    return code;
  }
  return {};
}

int Serve(std::vector<std::string> args) {
  qv::host::ServeOptions options;
  std::string fixed_picture_code;
  try {
    fixed_picture_code = TakeFixedPictureCode(args);
    options = qv::host::ParseServeOptions(args);
    if (!fixed_picture_code.empty() && !IsLoopbackAddress(options.listen_address)) {
      throw qv::host::UsageError("--fixed-picture-code is for automated tests: it needs a loopback --listen address");
    }
  } catch (const qv::host::UsageError& error) {
    PrintUsage(error.what());
    return 2;
  }
  try {
    // The port first: a second server on a port already taken stops here with its message, before it
    // touches the data folder; then the folder, which one server at a time may hold. The stop signals
    // are blocked before any thread starts, so that only their own thread takes them.
    qv::host::HttpHost host(options);
    const qv::host::StopOnSignals stop_signals([&host] { host.Stop(); });
    qv::host::EndServerWhenDatabaseIsReplaced();
    const int port = host.Bind();
    const qv::host::DataFolderLock data_folder_lock(options.data_folder);
    qv::host::PrepareSystem(options.data_folder);
    const std::optional<std::string> admin_password = qv::host::CreateFirstAdministrator(*OpenDatabase());
    qv::host::UseFixedPictureCode(fixed_picture_code);
    qv::host::RegisterAllPages();
    qv::host::InstallSignInGate();
    std::cout << "listening on http://" << qv::host::ShownListenAddress(options.listen_address, port) << std::endl;
    if (admin_password) std::cout << qv::host::PasswordLine("admin", *admin_password) << std::endl;
    host.Serve();
  } catch (const std::exception& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

// The arguments of a command that takes one operand and "--data DIR"; false after printing the usage.
bool OperandAndDataFolder(const std::vector<std::string>& args, const std::string& command, const std::string& what,
                          std::string& operand, std::string& data_folder) {
  data_folder = qv::host::ServeOptions().data_folder;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size() && !args[i + 1].empty()) {
      data_folder = args[++i];
    } else if (operand.empty() && !args[i].empty() && args[i][0] != '-') {
      operand = args[i];
    } else {
      PrintUsage(command + ": unexpected \"" + args[i] + "\"");
      return false;
    }
  }
  if (operand.empty()) PrintUsage(command + " needs " + what);
  return !operand.empty();
}

int Backup(const std::vector<std::string>& args) {
  std::string file, data_folder;
  if (!OperandAndDataFolder(args, "backup", "the name of the file to write", file, data_folder)) return 2;
  try {
    const std::string database =
        (std::filesystem::path(data_folder) / (std::string(qv::host::kDatabaseName) + ".db")).string();
    qv::ado::BackUpDatabase(database, file);
    std::cout << "backup of " << database << " written to " << file << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

int AdminPassword(const std::vector<std::string>& args) {
  std::string name, data_folder;
  if (!OperandAndDataFolder(args, "admin-password", "the name of an account", name, data_folder)) return 2;
  try {
    // A server may run on the folder: the checkpoints of its database file are left to it.
    qv::ado::CheckpointAfterCommits(false);
    qv::host::PrepareSystem(data_folder);
    const std::optional<std::string> password = qv::host::ResetPassword(*OpenDatabase(), name);
    if (!password) {
      std::cerr << "quelvintorad: there is no account named \"" << name << "\"\n";
      return 1;
    }
    std::cout << qv::host::PasswordLine(name, *password) << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
  if (!args.empty() && args[0] == "serve") return Serve(rest);
  if (!args.empty() && args[0] == "admin-password") return AdminPassword(rest);
  if (!args.empty() && args[0] == "backup") return Backup(rest);
  PrintUsage(args.empty() ? "no command given" : "unknown command \"" + args[0] + "\"");
  return 2;
}
