// quelvintorad: `quelvintorad serve [options]` prepares the data folder and serves the system over HTTP;
// `quelvintorad admin-password NAME [--data DIR]` gives an account a new random password.
#include <arpa/inet.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/admin_password.h"
#include "host/data_folder_lock.h"
#include "host/http_host.h"
#include "host/page_pipeline.h"
#include "host/peer_address.h"
#include "host/pages/pages.h"
#include "host/picture_code.h"
#include "host/serve_options.h"
#include "host/sign_in_gate.h"
#include "host/startup.h"
#include "platform/ado.h"

namespace {

// Picks a command by the first argument and turns its outcome into an exit code: 0 for success, 1
// for a failure at work, 2 for wrong usage. Both commands prepare the data folder before they open
// its database. Serving first binds the port and locks the folder, and registers the pages before
// it blocks in the server's loop. Errors go to stderr, while the listening line and new passwords
// go to stdout.
constexpr const char* kAdminPasswordUsage = "       quelvintorad admin-password NAME [--data DIR]";
constexpr const char* kFixedPictureCodeUsage =
    "       serve --fixed-picture-code CODE makes every picture code CODE (automated tests only; loopback --listen)";

void PrintUsage(const std::string& problem) {
  std::cerr << "quelvintorad: " << problem << '\n' << qv::host::kUsage << '\n' << kAdminPasswordUsage << '\n'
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
    // Runs before the general parsing, which gets the shortened list.
    fixed_picture_code = TakeFixedPictureCode(args);
    options = qv::host::ParseServeOptions(args);
    // This check has to wait for the parsed options, since the listen address is known only then.
    if (!fixed_picture_code.empty() && !IsLoopbackAddress(options.listen_address)) {
      throw qv::host::UsageError("--fixed-picture-code is for automated tests: it needs a loopback --listen address");
    }
  } catch (const qv::host::UsageError& error) {
    PrintUsage(error.what());
    return 2;
  }
  try {
    // The port first: a second server on a port already taken stops here with its message, before it
    // touches the data folder; then the folder, which one server at a time may hold.
    qv::host::HttpHost host(options);
    const int port = host.Bind();
    // A named object, so the lock is held until Serve returns and the block ends; a temporary
    // would release it at the end of this statement.
    const qv::host::DataFolderLock data_folder_lock(options.data_folder);
    qv::host::PrepareSystem(options.data_folder);
    // Needs the prepared folder, because OpenDatabase names only the database. The result holds a
    // password only when there is one to show below.
    const std::optional<std::string> admin_password = qv::host::CreateFirstAdministrator(*OpenDatabase());
    qv::host::UseFixedPictureCode(fixed_picture_code);
    qv::host::RegisterAllPages();
    qv::host::InstallSignInGate();
    // Shows the port that Bind returned, which differs from the option when that is 0. The flush
    // matters because Serve blocks next, and a reader of a pipe would otherwise not see the line.
    std::cout << "listening on http://" << qv::host::ShownListenAddress(options.listen_address, port) << std::endl;
    if (admin_password) std::cout << qv::host::PasswordLine("admin", *admin_password) << std::endl;
    host.Serve();
  } catch (const std::exception& error) {
    std::cerr << "quelvintorad: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

int AdminPassword(const std::vector<std::string>& args) {
  std::string name;
  std::string data_folder = qv::host::ServeOptions().data_folder;
  for (size_t i = 0; i < args.size(); ++i) {
    // A --data without a value, or with an empty one, falls through to the last branch: its
    // leading dash keeps it from being taken as the name. A second name ends there too.
    if (args[i] == "--data" && i + 1 < args.size() && !args[i + 1].empty()) {
      data_folder = args[++i];
    } else if (name.empty() && !args[i].empty() && args[i][0] != '-') {
      name = args[i];
    } else {
      PrintUsage("admin-password: unexpected \"" + args[i] + "\"");
      return 2;
    }
  }
  if (name.empty()) {
    PrintUsage("admin-password needs the name of an account");
    return 2;
  }
  try {
    qv::host::PrepareSystem(data_folder);
    const std::optional<std::string> password = qv::host::ResetPassword(*OpenDatabase(), name);
    // An unknown account is a failed run, not wrong usage, so it returns 1 without printing the
    // usage.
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
  // Without arguments, begin() + 1 would point past the end, so both iterators are end() and the
  // list stays empty.
  const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
  if (!args.empty() && args[0] == "serve") return Serve(rest);
  if (!args.empty() && args[0] == "admin-password") return AdminPassword(rest);
  PrintUsage(args.empty() ? "no command given" : "unknown command \"" + args[0] + "\"");
  return 2;
}
