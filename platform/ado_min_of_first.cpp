// Finds the smallest key of a list's first rows in a statement and reads it as the last of them.
#include "platform/ado_min_of_first.h"

#include <cstdint>
#include <vector>

#include "platform/sql_scan.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

using namespace sql_scan;

// The position just after the quoted name, literal or comment starting at pos, or pos when none
// starts there. An unterminated one runs to the end of the text.
size_t SkipQuoted(std::string_view text, size_t pos) {
  const auto past = [&](size_t from, std::string_view close) {
    const size_t found = text.find(close, from);
    return found == std::string_view::npos ? text.size() : found + close.size();
  };
  switch (text[pos]) {
    case '\'': {
      size_t end = past(pos + 1, "'");
      while (end < text.size() && text[end] == '\'') end = past(end + 1, "'");  // 'it''s'
      return end;
    }
    case '"': return past(pos + 1, "\"");
    case '[': return past(pos + 1, "]");
    case '`': return past(pos + 1, "`");
    case '-': return text.compare(pos, 2, "--") == 0 ? past(pos + 2, "\n") : pos;
    case '/': return text.compare(pos, 2, "/*") == 0 ? past(pos + 2, "*/") : pos;
    default: return pos;
  }
}

// Where each parenthesis of the text outside quotes stands, opening and closing, in order.
struct Parenthesis {
  size_t pos;
  bool opens;
};
std::vector<Parenthesis> Parentheses(std::string_view text) {
  std::vector<Parenthesis> found;
  for (size_t pos = 0; pos < text.size();) {
    if (const size_t skipped = SkipQuoted(text, pos); skipped != pos) {
      pos = skipped;
      continue;
    }
    if (text[pos] == '(' || text[pos] == ')') found.push_back({pos, text[pos] == '('});
    ++pos;
  }
  return found;
}

// The index in parens of the parenthesis closing the one at index open, or parens.size().
size_t ClosingOf(const std::vector<Parenthesis>& parens, size_t open) {
  int depth = 0;
  for (size_t i = open; i < parens.size(); ++i) {
    depth += parens[i].opens ? 1 : -1;
    if (depth == 0) return i;
  }
  return parens.size();
}

// Blanks, then a name that equals `expected` without regard to case, with or without brackets.
bool TakeTheName(std::string_view text, size_t& pos, std::string_view expected) {
  std::string name;
  return TakeName(text, pos, Brackets::Optional, name) && EqualsNoCase(name, expected);
}

// Blanks, then a row count of at most 18 digits, at least 1.
bool TakeRowCount(std::string_view text, size_t& pos, int64_t& count) {
  size_t at = SkipBlanks(text, pos);
  const size_t first = at;
  while (at < text.size() && at - first <= 18 && text[at] >= '0' && text[at] <= '9') ++at;
  if (at == first || at - first > 18) return false;
  count = 0;
  for (size_t i = first; i < at; ++i) count = count * 10 + (text[i] - '0');
  if (count < 1) return false;
  pos = at;
  return true;
}

// The position of the last "Order" at the top level of text[from, to) (outside quotes and
// parentheses), or npos.
size_t LastTopLevelOrder(std::string_view text, size_t from, size_t to) {
  size_t last = std::string_view::npos;
  int depth = 0;
  for (size_t pos = from; pos < to;) {
    if (const size_t skipped = SkipQuoted(text, pos); skipped != pos) {
      pos = skipped;
      continue;
    }
    if (text[pos] == '(') ++depth;
    if (text[pos] == ')') --depth;
    if (depth == 0 && WordAt(text, pos, "order")) last = pos;
    ++pos;
  }
  return last;
}

// One start of a page: the text from `begin` to `end` (its parentheses included) reads as `nth_row`.
struct Rewrite {
  size_t begin, end;
  std::string nth_row;
};

// The start of a page whose scalar subquery opens at parens[open], if it is one.
std::optional<Rewrite> StartOfPageAt(std::string_view text, const std::vector<Parenthesis>& parens, size_t open) {
  // "(Select Min(<key>) As <name> From (" ...
  size_t pos = parens[open].pos + 1;
  std::string key, name;
  if (!TakeWord(text, pos, "select") || !TakeWord(text, pos, "min") || !TakeChar(text, pos, '(') ||
      !TakeName(text, pos, Brackets::Optional, key) || !TakeChar(text, pos, ')') || !TakeWord(text, pos, "as") ||
      !TakeName(text, pos, Brackets::Optional, name) || !TakeWord(text, pos, "from") || !TakeChar(text, pos, '(')) {
    return std::nullopt;
  }
  const size_t inner_open = open + 3;  // "(" of the scalar, "(" of Min, its ")", then the list's "("
  if (inner_open >= parens.size() || parens[inner_open].pos != pos - 1) return std::nullopt;
  const size_t inner_close = ClosingOf(parens, inner_open);
  const size_t outer_close = ClosingOf(parens, open);
  if (inner_close >= parens.size() || outer_close >= parens.size()) return std::nullopt;
  const size_t list_begin = pos, list_end = parens[inner_close].pos;

  // ... "Select <key> From" ... "Order By <key> Desc LIMIT <M>" ...
  size_t list = list_begin;
  if (!TakeWord(text, list, "select") || !TakeTheName(text, list, key) || !TakeWord(text, list, "from")) {
    return std::nullopt;
  }
  const size_t order = LastTopLevelOrder(text, list, list_end);
  if (order == std::string_view::npos) return std::nullopt;
  size_t tail = order;
  int64_t rows = 0;
  if (!TakeWord(text, tail, "order") || !TakeWord(text, tail, "by") || !TakeTheName(text, tail, key) ||
      !TakeWord(text, tail, "desc")) {
    return std::nullopt;
  }
  const size_t limit = SkipBlanks(text, tail);
  if (!TakeWord(text, tail, "limit") || !TakeRowCount(text, tail, rows) || SkipBlanks(text, tail) != list_end) {
    return std::nullopt;
  }

  // ... ") As <name> )".
  size_t after = list_end + 1;
  if (!TakeWord(text, after, "as") || !TakeName(text, after, Brackets::Optional, name) ||
      SkipBlanks(text, after) != parens[outer_close].pos) {
    return std::nullopt;
  }
  std::string nth_row = "(";
  nth_row.append(text.substr(list_begin, limit - list_begin));
  nth_row += "LIMIT 1 OFFSET " + std::to_string(rows - 1) + ")";
  return Rewrite{parens[open].pos, parens[outer_close].pos + 1, std::move(nth_row)};
}

}  // namespace

std::optional<std::string> MinOfFirstRowsAsNthRow(std::string_view sqlite_text) {
  const std::vector<Parenthesis> parens = Parentheses(sqlite_text);
  std::string rewritten;
  size_t copied = 0;
  for (size_t i = 0; i < parens.size(); ++i) {
    if (!parens[i].opens) continue;
    const std::optional<Rewrite> rewrite = StartOfPageAt(sqlite_text, parens, i);
    if (!rewrite) continue;
    rewritten.append(sqlite_text.substr(copied, rewrite->begin - copied));
    rewritten += rewrite->nth_row;
    copied = rewrite->end;
    while (i + 1 < parens.size() && parens[i + 1].pos < rewrite->end) ++i;
  }
  if (copied == 0) return std::nullopt;
  rewritten.append(sqlite_text.substr(copied));
  return rewritten;
}

}  // namespace qv::ado
