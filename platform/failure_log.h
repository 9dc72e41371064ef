// The server log's lines of failures (stderr): each distinct line is written at once the first time,
// then at most once a second with the count of its repeats, so that a failure every request meets
// (a full disk under retrying clients) gives one line a second instead of one per request.
#pragma once
#include <string_view>

namespace qv {

// Writes `line` (without its line end) to stderr, or counts it when the same line was written less
// than a second ago; the count comes out a second after that line as "LINE (N more times in the
// last second)".
void LogFailureLine(std::string_view line);

}  // namespace qv
