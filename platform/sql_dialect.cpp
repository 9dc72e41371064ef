// The dialect translator: a literal-aware tokenizer over the component's SQL, the rewrite of "Top n"
// into "LIMIT n" and of numbers glued to words, the recognition of procedure statements, and the
// cache of translations.
#include "platform/sql_dialect.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/text.h"

namespace qv::sql {
namespace {

[[noreturn]] void Refuse(const std::string& why) {
  throw PlatformError(ErrorCode::DatabaseError, why);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordStart(char c) {
  return IsAsciiLetter(c) || c == '_' || c == '@' || c == '#' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c); }

// The position just past the quoted text or name that starts at pos, or npos when it is not closed. A
// quote inside is doubled (as in 'it''s'); a bracket closes at the first "]".
size_t PastQuoted(std::string_view text, size_t pos) {
  const char close = text[pos] == '[' ? ']' : text[pos];
  for (size_t at = pos + 1; at < text.size(); ++at) {
    if (text[at] != close) continue;
    if (close != ']' && at + 1 < text.size() && text[at + 1] == close) {
      ++at;
      continue;
    }
    return at + 1;
  }
  return std::string_view::npos;
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the number literal at `pos`, kept whole as SQLite reads it: "0x1F", "12", "1.5", ".5",
// "1e5", "1.5E-3". A letter after it that starts no exponent begins a word ("0And").
size_t NumberLength(std::string_view s, size_t pos) {
  const auto digits_from = [&](size_t i, bool (*is_digit)(char)) {
    while (i < s.size() && is_digit(s[i])) ++i;
    return i;
  };
  if (s[pos] == '0' && pos + 2 < s.size() && (s[pos + 1] == 'x' || s[pos + 1] == 'X') && IsHexDigit(s[pos + 2])) {
    return digits_from(pos + 2, IsHexDigit) - pos;
  }
  size_t end = digits_from(pos, IsDigit);
  if (end < s.size() && s[end] == '.') end = digits_from(end + 1, IsDigit);
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < s.size() && (s[exponent] == '+' || s[exponent] == '-')) ++exponent;
    if (exponent < s.size() && IsDigit(s[exponent])) end = digits_from(exponent, IsDigit);
  }
  return end - pos;
}

// Splits the statement into tokens, up to a closing ";" after which only blanks may follow; false, with
// the reason in why, for what no statement may hold.
bool Split(std::string_view s, std::vector<Token>& tokens, std::string& why) {
  size_t pos = 0;
  while (pos < s.size()) {
    const char c = s[pos];
    size_t len = 1;
    TokenKind kind = TokenKind::Symbol;
    const auto quoted = [&](const char* what) {
      const size_t end = PastQuoted(s, pos);
      if (end == std::string_view::npos) why = std::string("unterminated ") + what;
      return end == std::string_view::npos ? 0 : end - pos;
    };
    if (c == '\0') {
      why = "NUL character in a statement";
    } else if (IsSpace(c)) {
      kind = TokenKind::Space;
      while (pos + len < s.size() && IsSpace(s[pos + len])) ++len;
    } else if (c == '-' && pos + 1 < s.size() && s[pos + 1] == '-') {
      kind = TokenKind::Comment;
      size_t end = s.find('\n', pos);
      len = (end == std::string_view::npos ? s.size() : end) - pos;
    } else if (c == '/' && pos + 1 < s.size() && s[pos + 1] == '*') {
      kind = TokenKind::Comment;
      size_t end = s.find("*/", pos + 2);
      if (end == std::string_view::npos) why = "unterminated comment";
      len = end + 2 - pos;
    } else if (c == '\'') {
      kind = TokenKind::Literal;
      len = quoted("text literal");
    } else if (c == '"' || c == '`') {
      kind = TokenKind::QuotedName;
      len = quoted("quoted name");
    } else if (c == '[') {
      kind = TokenKind::QuotedName;
      len = quoted("bracketed name");
    } else if (IsDigit(c) || (c == '.' && pos + 1 < s.size() && IsDigit(s[pos + 1]))) {
      kind = TokenKind::Number;
      len = NumberLength(s, pos);
    } else if (IsWordStart(c)) {
      kind = TokenKind::Word;
      while (pos + len < s.size() && IsWordPart(s[pos + len])) ++len;
    } else if (c == ';') {
      for (size_t i = pos + 1; i < s.size(); ++i) {
        if (!IsSpace(s[i])) {
          why = "text after the end of the statement";
          return false;
        }
      }
      break;
    }
    if (!why.empty()) return false;
    tokens.push_back({kind, s.substr(pos, len)});
    pos += len;
  }
  return true;
}

bool IsInsignificant(const Token& t) { return t.kind == TokenKind::Space || t.kind == TokenKind::Comment; }
bool IsWord(const Token& t, std::string_view word) {
  return t.kind == TokenKind::Word && EqualsNoCase(t.text, word);
}
bool IsSymbol(const Token& t, char c) { return t.kind == TokenKind::Symbol && t.text[0] == c; }

// Index of the first significant token at or after `i` (tokens.size() when none).
size_t NextSignificant(const std::vector<Token>& tokens, size_t i) {
  while (i < tokens.size() && IsInsignificant(tokens[i])) ++i;
  return i;
}

bool IsHexNumber(std::string_view number) { return number.size() > 2 && (number[1] == 'x' || number[1] == 'X'); }
bool IsWholeDigits(std::string_view number) {
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal number with at most four decimals that a currency value holds exactly while a double
// would change one of its digits ("922337203685477.5807"): that currency value.
std::optional<CurrencyValue> ExactOnlyAsCurrency(const std::string& text, double as_double) {
  const size_t point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 > 4) return std::nullopt;
  const std::optional<CurrencyValue> exact = CurrencyHeldByText(text);
  if (!exact) return std::nullopt;  // exponent forms, and numbers beyond the range
  const std::optional<CurrencyValue> through_double = CurrencyHeldByDouble(as_double);
  if (through_double && through_double->scaled == exact->scaled) return std::nullopt;
  return exact;
}

// A number argument as written: a Long when it is a whole number within 32 bits written in digits
// (decimal or hex), a Currency when only a currency value holds its digits, else a Double.
Variant NumberArgument(std::string_view number, bool negative) {
  std::string text(negative ? "-" : "");
  text += number;
  const bool hex = IsHexNumber(number);
  if (hex || IsWholeDigits(number)) {
    const long long whole = std::strtoll(text.c_str(), nullptr, hex ? 16 : 10);
    if (whole >= INT32_MIN && whole <= INT32_MAX) {
      return Variant(static_cast<int32_t>(whole));
    }
  }
  const double as_double = std::strtod(text.c_str(), nullptr);
  if (const std::optional<CurrencyValue> exact = ExactOnlyAsCurrency(text, as_double)) return Variant(*exact);
  return Variant(as_double);
}

std::string UnquoteLiteral(std::string_view literal) {
  return ReplaceAll(literal.substr(1, literal.size() - 2), "''", "'");
}

std::string BareName(const Token& t) {
  return std::string(t.kind == TokenKind::QuotedName ? t.text.substr(1, t.text.size() - 2) : t.text);
}

// Recognises "[Exec|Execute] Name @a = value, ..." with a registered procedure name. Returns false
// for a statement that does not begin with a procedure name; refuses a procedure statement whose
// arguments do not follow the pattern.
bool ParseProcedure(const std::vector<Token>& tokens, bool (*is_procedure_name)(std::string_view),
                    Translation& out) {
  size_t i = NextSignificant(tokens, 0);
  if (i == tokens.size()) return false;
  const bool exec = IsWord(tokens[i], "exec") || IsWord(tokens[i], "execute");
  if (exec) i = NextSignificant(tokens, i + 1);
  if (i == tokens.size() ||
      (tokens[i].kind != TokenKind::Word && tokens[i].kind != TokenKind::QuotedName)) {
    if (exec) Refuse("procedure name expected");
    return false;
  }
  const std::string name = BareName(tokens[i]);
  if (!is_procedure_name || !is_procedure_name(name)) {
    if (exec) Refuse("unknown procedure");
    return false;
  }
  out.is_procedure = true;
  out.procedure = name;
  i = NextSignificant(tokens, i + 1);
  while (i < tokens.size()) {
    if (!out.arguments.empty()) {
      if (!IsSymbol(tokens[i], ',')) Refuse("malformed procedure arguments");
      i = NextSignificant(tokens, i + 1);
    }
    if (i == tokens.size() || tokens[i].kind != TokenKind::Word || tokens[i].text[0] != '@' ||
        tokens[i].text.size() < 2) {
      Refuse("malformed procedure arguments");
    }
    std::string argument(tokens[i].text.substr(1));
    i = NextSignificant(tokens, i + 1);
    if (i == tokens.size() || !IsSymbol(tokens[i], '=')) Refuse("malformed procedure arguments");
    i = NextSignificant(tokens, i + 1);
    bool negative = false;
    if (i < tokens.size() && (IsSymbol(tokens[i], '-') || IsSymbol(tokens[i], '+'))) {
      negative = tokens[i].text[0] == '-';
      i = NextSignificant(tokens, i + 1);
    }
    if (i == tokens.size()) Refuse("malformed procedure arguments");
    const Token& value = tokens[i];
    if (value.kind == TokenKind::Number) {
      out.arguments.emplace_back(std::move(argument), NumberArgument(value.text, negative));
    } else if (value.kind == TokenKind::Literal && !negative) {
      out.arguments.emplace_back(std::move(argument), Variant(UnquoteLiteral(value.text)));
    } else if (IsWord(value, "null") && !negative) {
      out.arguments.emplace_back(std::move(argument), Variant::Null());
    } else {
      Refuse("malformed procedure arguments");
    }
    i = NextSignificant(tokens, i + 1);
  }
  return true;
}

bool IsCompoundWord(const Token& t) {
  return IsWord(t, "union") || IsWord(t, "except") || IsWord(t, "intersect");
}

// Rewrites a plain statement for SQLite: "Top n" after Select (or Select Distinct) is removed and
// " LIMIT n" put at the end of the same select, a blank separates a number from a word glued to it,
// and comments become blanks. A select with Top that is one side of a Union (Except, Intersect) is
// wrapped as "SELECT * FROM (... LIMIT n)", since a LIMIT at its end would limit the whole compound
// (or, on both sides, not be SQL at all); a trailing Order By then stays with the compound.
std::string Rewrite(const std::vector<Token>& tokens) {
  struct PendingLimit {
    int depth;
    std::string_view count;
    size_t select_start;  // where its Select begins in `out`
    bool wrapped;
  };
  std::vector<PendingLimit> pending;
  std::string out;
  int depth = 0;
  const Token* previous = nullptr;  // the last significant token
  auto close_limit = [&] {
    out += " LIMIT ";
    out += pending.back().count;
    if (pending.back().wrapped) out += ')';
    pending.pop_back();
  };
  auto close_limits_at = [&](int level) {
    while (!pending.empty() && pending.back().depth >= level) close_limit();
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const Token* before = previous;
    if (!IsInsignificant(t)) previous = &t;
    if (t.kind == TokenKind::Comment) {
      out += ' ';
    } else if (IsSymbol(t, '(')) {
      ++depth;
      out += '(';
    } else if (IsSymbol(t, ')')) {
      close_limits_at(depth);
      if (depth > 0) --depth;
      out += ')';
    } else if (!pending.empty() && pending.back().depth == depth &&
               (IsCompoundWord(t) || (IsWord(t, "order") && pending.back().wrapped))) {
      // A select with Top ends before a compound word; the last side of a compound before its Order By.
      if (!pending.back().wrapped) {
        out.insert(pending.back().select_start, "SELECT * FROM (");
        pending.back().wrapped = true;
      }
      while (!out.empty() && IsSpace(out.back())) out.pop_back();
      close_limit();
      out += ' ';
      out += t.text;
    } else if (IsWord(t, "select")) {
      size_t top = NextSignificant(tokens, i + 1);
      if (top < tokens.size() && IsWord(tokens[top], "distinct")) top = NextSignificant(tokens, top + 1);
      if (top == tokens.size() || !IsWord(tokens[top], "top")) {
        out += t.text;
        continue;
      }
      const size_t count = NextSignificant(tokens, top + 1);
      if (count == tokens.size() || tokens[count].kind != TokenKind::Number || !IsWholeDigits(tokens[count].text)) {
        Refuse("Top without a number");
      }
      const bool compound_side = before != nullptr && (IsCompoundWord(*before) || IsWord(*before, "all"));
      pending.push_back({depth, tokens[count].text, out.size(), compound_side});
      if (compound_side) out += "SELECT * FROM (";
      out += t.text;
      // Copy what stands between Select and Top (blanks, Distinct), drop "Top n" and the blanks
      // after it, so that "Select Top 20 * From" reads "Select * From".
      for (size_t j = i + 1; j < top; ++j) out += tokens[j].kind == TokenKind::Comment ? " " : tokens[j].text;
      i = count;
      while (i + 1 < tokens.size() && IsInsignificant(tokens[i + 1])) ++i;
      if (!out.empty() && !IsSpace(out.back())) out += ' ';
    } else {
      out += t.text;
      if (t.kind == TokenKind::Number && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
          IsAsciiLetter(tokens[i + 1].text[0])) {
        out += ' ';
      }
    }
  }
  close_limits_at(0);
  return out;
}

std::shared_ptr<const Translation> TranslateUncached(std::string_view statement,
                                                     bool (*is_procedure_name)(std::string_view)) {
  std::string why;
  const std::optional<std::vector<Token>> tokens = Tokenize(statement, &why);
  if (!tokens) Refuse(why);
  auto translation = std::make_shared<Translation>();
  if (!ParseProcedure(*tokens, is_procedure_name, *translation)) translation->sqlite = Rewrite(*tokens);
  return translation;
}

}  // namespace

std::optional<std::vector<Token>> Tokenize(std::string_view statement, std::string* why) {
  std::vector<Token> tokens;
  std::string reason;
  if (Split(statement, tokens, reason)) return tokens;
  if (why) *why = std::move(reason);
  return std::nullopt;
}

std::shared_ptr<const Translation> Translate(std::string_view statement,
                                             bool (*is_procedure_name)(std::string_view)) {
  // One cache per thread, so that no request waits for another's lookup, and per procedure-name test,
  // since whether a statement is a procedure call depends on it. Bounded: the component splices ids
  // and texts into its statements, so the distinct texts grow without end; a cache is simply emptied
  // when it gets large.
  constexpr size_t kMaxCached = 2000;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Cache = std::unordered_map<std::string, std::shared_ptr<const Translation>, TextHash, std::equal_to<>>;
  thread_local std::map<bool (*)(std::string_view), Cache> caches;
  Cache& cache = caches[is_procedure_name];
  if (auto found = cache.find(statement); found != cache.end()) return found->second;
  auto translation = TranslateUncached(statement, is_procedure_name);
  if (cache.size() >= kMaxCached) cache.clear();
  cache.emplace(std::string(statement), translation);
  return translation;
}

}  // namespace qv::sql
