// Platform errors: the run-time errors that the scripting platform raised (overflow, type mismatch,
// invalid use of Null, object not set, ...). They go up to the hosting page, which answers with its
// 500 page; they are never the stop (see stop.h).
#pragma once
#include <stdexcept>
#include <string>

namespace qv {

enum class ErrorCode : int {
  InvalidProcedureCall = 5,   // invalid procedure call or argument
  Overflow = 6,
  DivisionByZero = 11,
  TypeMismatch = 13,
  ObjectNotSet = 91,          // object variable not set
  InvalidUseOfNull = 94,
  CannotCreateObject = 429,
  ObjectRequired = 424,
  NoCurrentRecord = 3021,     // BOF or EOF is true, or the record was deleted
  ItemNotFound = 3265,        // item not found in the collection
  DatabaseError = -2147217900,  // the provider refused a statement
  ConnectionError = -2147467259,
};

class PlatformError : public std::runtime_error {
 public:
  PlatformError(ErrorCode code, const std::string& what) : std::runtime_error(what), code_(code) {}
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

}  // namespace qv
