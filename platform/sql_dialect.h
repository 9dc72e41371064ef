// The dialect translator: turns the component's SQL (Top n, GetDate(), procedure statements, numbers
// glued to words) into SQLite. Literal-aware: never rewrites inside '...' or [...]. One statement per
// call. Translations are cached.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/variant.h"

struct sqlite3;

namespace qv::sql {

enum class TokenKind { Space, Comment, Word, Number, Literal, QuotedName, Symbol };

// One token of a statement, a view into its text. A word starts with a letter, "_", "@", "#", "$" or a
// byte past ASCII; a literal is '...', a quoted name "...", `...` or [...]; a symbol is one character.
struct Token {
  TokenKind kind;
  std::string_view text;
};

// The tokens of one statement, up to a closing ";", as the translator reads them; nothing, and the
// reason in `why`, for text after the statement, an unterminated literal, name or comment, or a NUL.
std::optional<std::vector<Token>> Tokenize(std::string_view statement, std::string* why = nullptr);

struct Translation {
  // A plain statement: the SQLite text.
  std::string sqlite;
  // A procedure statement ("[Exec] Name @a = 1, @b = 'x'"): its name and arguments in order, names
  // without "@"; values are texts or numbers as written.
  bool is_procedure = false;
  std::string procedure;
  std::vector<std::pair<std::string, Variant>> arguments;
};

// Raises PlatformError DatabaseError for text after the first statement, an unterminated literal or
// bracket, or a Top without a number. `is_procedure_name` tells whether a leading word names a
// registered procedure.
std::shared_ptr<const Translation> Translate(std::string_view statement,
                                             bool (*is_procedure_name)(std::string_view));

// Registers GetDate() and CHARINDEX(needle, haystack) on a SQLite handle.
void RegisterFunctions(::sqlite3* db);

}  // namespace qv::sql
