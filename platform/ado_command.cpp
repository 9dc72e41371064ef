// Command and its Parameters: stored-procedure calls with typed parameters (each input converted to
// its declared type before the call, a text longer than its size refused) and the return value.
#include <algorithm>

#include "platform/ado.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

// Runs registered procedures with typed parameters. Execute looks up the procedure, converts the
// inputs, calls it and writes outputs and return value back into the same Parameter objects, so
// callers append parameters before the call and read results from them afterwards. Failures found
// here are thrown as PlatformError. The leading @ is dropped on the way into and out of a call,
// but not in lookups through Item.
std::string_view WithoutAt(std::string_view name) {
  return !name.empty() && name.front() == '@' ? name.substr(1) : name;
}

bool IsInput(const Parameter& p) { return p.Direction == adParamInput || p.Direction == adParamInputOutput; }
// An in-out parameter passes both tests; a return value passes neither and is handled separately
// in Execute.
bool IsOutput(const Parameter& p) { return p.Direction == adParamOutput || p.Direction == adParamInputOutput; }

// The parameter's value converted to its declared type, with the platform's range and type errors.
Variant ConvertInput(const Parameter& p) {
  const Variant& value = p.Value;
  // An unset value reaches the procedure as Null, not as 0 or an empty text, and its declared type
  // is not checked.
  if (value.IsNull() || value.IsEmpty()) return Variant::Null();
  switch (p.Type) {
    case adTinyInt:
    case adUnsignedTinyInt: {
      const int32_t number = value.CLng();
      // Both tiny types take 0 to 255, so -1 and 256 overflow. The result is widened to 16 bits.
      if (number < 0 || number > 255) throw PlatformError(ErrorCode::Overflow, "overflow");
      return Variant(static_cast<int16_t>(number));
    }
    case adSmallInt: return Variant(value.CInt());
    case adInteger: return Variant(value.CLng());
    case adChar:
    case adWChar:
    case adVarChar:
    case adVarWChar: {
      std::string text = value.CStr();
      // Size counts UTF-16 units, not bytes: 维修员 needs 3. A negative size becomes 0 before the
      // cast, which would otherwise turn it into a huge limit.
      if (Utf16Length(text) > static_cast<size_t>(std::max(p.Size, 0))) {
        throw PlatformError(ErrorCode::InvalidProcedureCall,
                            "the value of parameter " + p.Name + " is longer than its size");
      }
      return Variant(std::move(text));
    }
    case adDate:
    case adDBDate:
    case adDBTimeStamp: return Variant(value.CDate());
    case adCurrency: return Variant(value.CCur());
    case adDouble: return Variant(value.CDbl());
    case adBoolean: return Variant(value.CBool());
    // Declared types without a case, such as adBigInt, adNumeric and adLongVarChar, end here.
    default:
      throw PlatformError(ErrorCode::InvalidProcedureCall, "unsupported type of parameter " + p.Name);
  }
}

[[noreturn]] void RaiseItemNotFound() {
  throw PlatformError(ErrorCode::ItemNotFound, "item not found in the collection");
}

}  // namespace

void Parameters::Append(std::shared_ptr<Parameter> parameter) {
  // Refusing null here lets the loops below dereference items without a test.
  if (!parameter) throw PlatformError(ErrorCode::ObjectNotSet, "object variable not set");
  items_.push_back(std::move(parameter));
}

std::shared_ptr<Parameter> Parameters::Item(std::string_view name) const {
  for (const auto& item : items_) {
    // The first match wins when names repeat. The @ counts, so "Id" does not find "@Id".
    if (EqualsNoCase(item->Name, name)) return item;
  }
  RaiseItemNotFound();
}

std::shared_ptr<Parameter> Parameters::Item(int index) const {
  if (index < 0 || index >= Count()) RaiseItemNotFound();
  return items_[index];
}

std::shared_ptr<Parameter> Command::CreateParameter(std::string name, int type, int direction, int32_t size,
                                                    Variant value) {
  auto parameter = std::make_shared<Parameter>();
  parameter->Name = std::move(name);
  parameter->Type = type;
  parameter->Direction = direction;
  parameter->Size = size;
  parameter->Value = std::move(value);
  return parameter;
}

std::shared_ptr<Recordset> Command::Execute() {
  if (!ActiveConnection) throw PlatformError(ErrorCode::ConnectionError, "the command has no connection");
  // An unknown type is treated as text; adCmdTable is refused below.
  if (CommandType == adCmdText || CommandType == adCmdUnknown) return ActiveConnection->Execute(CommandText);
  if (CommandType != adCmdStoredProc) {
    throw PlatformError(ErrorCode::InvalidProcedureCall, "unsupported command type");
  }
  const Procedure* procedure = FindProcedure(CommandText);
  if (!procedure) throw PlatformError(ErrorCode::DatabaseError, "unknown procedure");

  ProcedureCall call{*ActiveConnection, {}, {}};
  // All inputs are converted before the call, so a bad value throws while the procedure has not
  // yet run.
  for (int i = 0; i < parameters_.Count(); ++i) {
    const Parameter& p = *parameters_.Item(i);
    if (IsInput(p)) call.arguments.emplace_back(std::string(WithoutAt(p.Name)), ConvertInput(p));
  }
  const int32_t result = (*procedure)(call);
  for (int i = 0; i < parameters_.Count(); ++i) {
    Parameter& p = *parameters_.Item(i);
    // The direction decides, not the name, so a return parameter may be called anything.
    if (p.Direction == adParamReturnValue) {
      p.Value = Variant(result);
    } else if (IsOutput(p)) {
      // An output that the procedure did not set keeps its earlier Value.
      for (const auto& [name, value] : call.outputs) {
        if (EqualsNoCase(WithoutAt(name), WithoutAt(p.Name))) p.Value = value;
      }
    }
  }
  // Results come back only through the parameters; the recordset has no columns or rows.
  return std::make_shared<Recordset>(std::vector<std::string>{}, std::vector<std::vector<Variant>>{});
}

}  // namespace qv::ado
