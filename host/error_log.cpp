// Logs an error that ended a page with the system error page.
#include "host/error_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "platform/errors.h"
#include "platform/failure_log.h"

namespace qv::host {
namespace {

// Turns a caught exception into one log line: Describe rethrows it to find its type and choose
// what may be logged, and ClassName demangles the type's name, or keeps the mangled one when that
// fails.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The pointer must not be null, as rethrow_exception requires.
std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const PlatformError& e) {
    return ClassName(typeid(e)) + " code " + std::to_string(static_cast<int>(e.code()));
  } catch (const std::exception& e) {
    // Caught by reference, so typeid gives the thrown class, such as std::out_of_range, not
    // std::exception.
    return ClassName(typeid(e)) + ": " + e.what();
  } catch (...) {
    // Something thrown outside std::exception has no what(); a thrown 42 is logged as "int".
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? ClassName(*type) : std::string("unknown exception");
  }
}

}  // namespace

void LogPageError(std::string_view page_name, std::exception_ptr error) {
  std::ostringstream line;
  line << "quelvintorad: error in " << page_name << ": " << Describe(error);
  LogFailureLine(line.str());
}

}  // namespace qv::host
