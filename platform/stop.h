// The stop: ends the processing of the current request at once. Thrown by CueBox, Go, Eend, PrintError
// and the database error texts; caught only at the host's request boundary, which sends what was
// written. Deliberately not derived from std::exception so that no generic handler swallows it.
#pragma once

namespace qv {

struct RequestStop {};

[[noreturn]] inline void StopRequest() { throw RequestStop{}; }

}  // namespace qv
