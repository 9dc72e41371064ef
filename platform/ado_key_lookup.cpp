// Recognises a lookup by a spliced key and gives its parameter form.
#include "platform/ado_key_lookup.h"

namespace qv::ado {

std::optional<KeyLookup> KeyLookupWithParameter(const sql_scan::Statement& statement) {
  using namespace sql_scan;
  const std::vector<Token>& tokens = statement.Significant();
  if (!statement.Steppable() || tokens.size() < 5 || !IsWord(tokens.front(), "select")) return std::nullopt;
  // The last four tokens must be WHERE, Id, = and the number, so with 9 tokens WHERE has to be at
  // index 5.
  const size_t where = tokens.size() - 4;
  Cursor cursor{tokens, where};
  std::string digits;
  if (!cursor.TakeWord("where") || !cursor.TakeId() || !cursor.TakeSymbol('=') || !cursor.TakeCount(digits)) {
    return std::nullopt;
  }
  bool outside = false;
  if (!VisitDepthZero(tokens, 0, tokens.size(), [&](size_t i) { outside = outside || i == where; }) || !outside) {
    return std::nullopt;
  }
  // The text is cut where the number starts: "SELECT * FROM [T] WHERE [Id] = 123" becomes "SELECT
  // * FROM [T] WHERE [Id] = ?" with key 123. Nine digits, at most 999999999, fit an int32_t.
  return KeyLookup{statement.Text().substr(0, statement.Offset(tokens.size() - 1)) + "?",
                   static_cast<int32_t>(std::stol(digits))};
}

}  // namespace qv::ado
