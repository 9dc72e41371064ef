// Logs an error that ended a page with the system error page: the page, the exception's class and a
// message that never holds cookies, form values or SQL values.
#pragma once
#include <exception>
#include <string_view>

namespace qv::host {

// Writes one line to stderr (each distinct line at most once a second, with a count: failure_log.h).
// Platform errors are logged by their code only, since their texts may quote statement values.
void LogPageError(std::string_view page_name, std::exception_ptr error);

}  // namespace qv::host
