// Recognises a list's page statement by hand and gives the form that runs: ids first on the view, the
// columns of those ids through its row view, an earlier page's boundary as one offset.
#include "platform/ado_page_rows.h"

#include <cctype>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/sql_scan.h"
#include "platform/text.h"

namespace qv::ado {
namespace {

using namespace sql_scan;

struct RowViews {
  std::mutex mutex;
  std::unordered_map<std::string, std::string> by_view;  // lower-case view name -> row view
};
RowViews& TheRowViews() {
  static RowViews row_views;
  return row_views;
}

std::optional<std::string> RowViewOf(const std::string& view) {
  RowViews& row_views = TheRowViews();
  std::lock_guard lock(row_views.mutex);
  const auto found = row_views.by_view.find(AsciiLower(view));
  if (found == row_views.by_view.end()) return std::nullopt;
  return found->second;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Walks text[begin, end) outside quotes and brackets, calling visit(pos) for each character at
// parenthesis depth 0 that starts a word or is a symbol. False when a quote is not closed, the
// parentheses do not balance, or a comment is found (the translator leaves none).
template <class Visit>
bool WalkDepthZero(std::string_view text, size_t begin, size_t end, Visit&& visit) {
  int depth = 0;
  for (size_t pos = begin; pos < end;) {
    const char c = text[pos];
    if (OpensQuoted(c)) {
      pos = PastQuoted(text.substr(0, end), pos);
      if (pos == std::string_view::npos) return false;
      continue;
    }
    if ((c == '-' || c == '/') && pos + 1 < end && text[pos + 1] == (c == '-' ? '-' : '*')) return false;
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return false;
    } else if (depth == 0 && !IsBlank(c) && (pos == begin || !IsWordChar(text[pos - 1]) || !IsWordChar(c))) {
      visit(pos);
    }
    ++pos;
  }
  return depth == 0;
}

// The position of the ")" that closes the "(" at open, or npos.
size_t ClosingParenthesis(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t pos = open; pos < text.size();) {
    if (OpensQuoted(text[pos])) {
      pos = PastQuoted(text, pos);
      if (pos == std::string_view::npos) return pos;
      continue;
    }
    if (text[pos] == '(') ++depth;
    if (text[pos] == ')' && --depth == 0) return pos;
    ++pos;
  }
  return std::string_view::npos;
}

bool TakeId(std::string_view text, size_t& pos) {
  std::string name;
  return TakeName(text, pos, Brackets::Optional, name) && EqualsNoCase(name, "id");
}

bool TakeCount(std::string_view text, size_t& pos, std::string& digits) {
  const size_t at = SkipBlanks(text, pos);
  size_t stop = at;
  while (stop < text.size() && std::isdigit(static_cast<unsigned char>(text[stop]))) ++stop;
  if (stop == at || stop - at > 9) return false;
  digits.assign(text.substr(at, stop - at));
  pos = stop;
  return true;
}

// A select's tail after its source: nothing or "WHERE <condition>", then "ORDER BY Id DESC LIMIT n"
// ending the text, with no other clause at depth 0.
struct SelectTail {
  std::string_view condition;  // what follows WHERE, trimmed; empty without WHERE
  bool has_where = false;
  std::string limit;
};
std::optional<SelectTail> ParseTail(std::string_view text) {
  size_t last_order = std::string_view::npos, first_limit = std::string_view::npos;
  bool other_clause = false;
  const bool walked = WalkDepthZero(text, 0, text.size(), [&](size_t pos) {
    for (std::string_view word : {"group", "having", "union", "except", "intersect", "window"}) {
      if (WordAt(text, pos, word)) other_clause = true;
    }
    if (WordAt(text, pos, "order")) {
      if (last_order != std::string_view::npos) other_clause = true;
      last_order = pos;
    }
    if (WordAt(text, pos, "limit") && first_limit == std::string_view::npos) first_limit = pos;
  });
  if (!walked || other_clause || last_order == std::string_view::npos || first_limit < last_order) {
    return std::nullopt;
  }
  SelectTail tail;
  size_t pos = last_order;
  if (!TakeWord(text, pos, "order") || !TakeWord(text, pos, "by") || !TakeId(text, pos) ||
      !TakeWord(text, pos, "desc") || !TakeWord(text, pos, "limit") || !TakeCount(text, pos, tail.limit) ||
      SkipBlanks(text, pos) != text.size()) {
    return std::nullopt;
  }
  std::string_view head = text.substr(0, last_order);
  size_t at = SkipBlanks(head, 0);
  if (at == head.size()) return tail;
  if (!WordAt(head, at, "where")) return std::nullopt;
  tail.has_where = true;
  tail.condition = TrimBlanks(head.substr(at + 5));
  return tail;
}

// An earlier page's boundary inside a page's condition: "Id <(SELECT Min(Id) [AS a] FROM (SELECT Id
// FROM [V] [WHERE w] ORDER BY Id DESC LIMIT m) [AS b])" ending the condition, where the condition
// before it is "w And" (or nothing, without w).
struct Boundary {
  std::string_view before;  // the page's condition up to the boundary's "Id"
  std::string_view inner_where;
  std::string source;
  std::string count;
};
std::optional<Boundary> ParseBoundary(std::string_view condition) {
  // The last "<" at depth 0: the boundary is the last term.
  size_t less = std::string_view::npos;
  if (!WalkDepthZero(condition, 0, condition.size(), [&](size_t pos) {
        if (condition[pos] == '<') less = pos;
      }) ||
      less == std::string_view::npos) {
    return std::nullopt;
  }
  size_t id_end = less;
  while (id_end > 0 && IsBlank(condition[id_end - 1])) --id_end;
  size_t id_start = id_end;
  if (id_start > 0 && condition[id_start - 1] == ']') --id_start;
  if (id_start < 2) return std::nullopt;
  id_start -= 2;
  if (id_start > 0 && condition[id_start - 1] == '[') --id_start;
  size_t check = id_start;
  if (!TakeId(condition, check) || SkipBlanks(condition, check) != less) return std::nullopt;
  if (id_start > 0 && IsWordChar(condition[id_start - 1])) return std::nullopt;

  Boundary boundary;
  boundary.before = condition.substr(0, id_start);
  size_t pos = less + 1;
  const size_t open = SkipBlanks(condition, pos);
  if (open >= condition.size() || condition[open] != '(') return std::nullopt;
  if (ClosingParenthesis(condition, open) != condition.size() - 1) return std::nullopt;
  pos = open + 1;
  std::string alias;
  if (!TakeWord(condition, pos, "select") || !TakeWord(condition, pos, "min") || !TakeChar(condition, pos, '(') ||
      !TakeId(condition, pos) || !TakeChar(condition, pos, ')')) {
    return std::nullopt;
  }
  if (TakeWord(condition, pos, "as") && !TakeName(condition, pos, Brackets::Optional, alias)) return std::nullopt;
  if (!TakeWord(condition, pos, "from")) return std::nullopt;
  const size_t inner_open = SkipBlanks(condition, pos);
  if (inner_open >= condition.size() || condition[inner_open] != '(') return std::nullopt;
  const size_t inner_close = ClosingParenthesis(condition, inner_open);
  if (inner_close == std::string_view::npos) return std::nullopt;
  pos = inner_open + 1;
  if (!TakeWord(condition, pos, "select") || !TakeId(condition, pos) || !TakeWord(condition, pos, "from") ||
      !TakeName(condition, pos, Brackets::Optional, boundary.source) || pos >= inner_close ||
      !IsBlank(condition[pos])) {
    return std::nullopt;
  }
  const std::optional<SelectTail> inner = ParseTail(condition.substr(pos, inner_close - pos));
  if (!inner) return std::nullopt;
  boundary.inner_where = inner->condition;
  boundary.count = inner->limit;
  pos = inner_close + 1;
  if (TakeWord(condition, pos, "as") && !TakeName(condition, pos, Brackets::Optional, alias)) return std::nullopt;
  if (SkipBlanks(condition, pos) != condition.size() - 1) return std::nullopt;
  // The page's own condition before the boundary must be the inner one followed by "And".
  std::string_view before = TrimBlanks(boundary.before);
  if (inner->has_where) {
    if (before.size() < 3 || !WordAt(before, before.size() - 3, "and")) return std::nullopt;
    if (TrimBlanks(before.substr(0, before.size() - 3)) != boundary.inner_where) return std::nullopt;
  } else if (!before.empty()) {
    return std::nullopt;
  }
  return boundary;
}

}  // namespace

void RegisterPageRowView(const std::string& view, const std::string& rows_view) {
  RowViews& row_views = TheRowViews();
  std::lock_guard lock(row_views.mutex);
  row_views.by_view[AsciiLower(view)] = rows_view;
}

std::optional<std::string> ListPageForm(const std::string& sqlite_text, const NeverNullKeyTest& never_null) {
  const std::string_view text(sqlite_text);
  size_t pos = 0;
  std::string view;
  if (!TakeWord(text, pos, "select") || !TakeChar(text, pos, '*') || !TakeWord(text, pos, "from") ||
      !TakeName(text, pos, Brackets::Optional, view) || (pos < text.size() && !IsBlank(text[pos]))) {
    return std::nullopt;
  }
  const std::optional<SelectTail> tail = ParseTail(text.substr(pos));
  if (!tail) return std::nullopt;
  std::optional<Boundary> boundary = tail->has_where ? ParseBoundary(tail->condition) : std::nullopt;
  if (boundary && (!EqualsNoCase(boundary->source, view) || boundary->count == "0")) boundary.reset();
  const std::optional<std::string> rows_view = RowViewOf(view);
  if ((!rows_view && !boundary) || !never_null(view, "Id")) return std::nullopt;

  std::string condition(tail->condition);
  if (boundary) {
    // The smallest of the first m ids, newest first, is the m-th of them; with fewer than m rows the
    // page is empty either way, as every row of the condition lies at or above the smallest.
    const std::string offset = std::to_string(std::stol(boundary->count) - 1);
    condition = std::string(boundary->before) + "Id < (SELECT [Id] FROM [" + view + "]" +
                (boundary->inner_where.empty() ? "" : " WHERE " + std::string(boundary->inner_where)) +
                " ORDER BY [Id] DESC LIMIT 1 OFFSET " + offset + ")";
  }
  const std::string page = "SELECT " + std::string(rows_view ? "[Id]" : "*") + " FROM [" + view + "]" +
                           (condition.empty() ? "" : " WHERE " + condition) + " ORDER BY [Id] DESC LIMIT " +
                           tail->limit;
  if (!rows_view) return page;
  return "SELECT * FROM [" + *rows_view + "] WHERE [Id] IN (" + page + ") ORDER BY [Id] DESC";
}

}  // namespace qv::ado
