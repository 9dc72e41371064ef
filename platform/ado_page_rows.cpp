// Recognises a list's page statement by hand and gives the form that runs: ids first on the view, the
// columns of those ids through its row view, an earlier page's boundary as one offset.
#include "platform/ado_page_rows.h"

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ado_statement_plan.h"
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

// A select's tail after its source, significant tokens [first, last): nothing or "WHERE <condition>",
// then "ORDER BY Id DESC LIMIT n" ending it, with no other clause outside parentheses.
struct SelectTail {
  std::string_view condition;                      // what follows WHERE; empty without WHERE
  size_t condition_first = 0, condition_last = 0;  // its tokens
  bool has_where = false;
  std::string limit;
};
std::optional<SelectTail> ParseTail(const Statement& statement, size_t first, size_t last) {
  const std::vector<Token>& tokens = statement.Significant();
  size_t last_order = std::string_view::npos, first_limit = std::string_view::npos;
  bool other_clause = false;
  const bool balanced = VisitDepthZero(tokens, first, last, [&](size_t i) {
    for (std::string_view word : {"group", "having", "union", "except", "intersect", "window"}) {
      if (IsWord(tokens[i], word)) other_clause = true;
    }
    if (IsWord(tokens[i], "order")) {
      if (last_order != std::string_view::npos) other_clause = true;
      last_order = i;
    }
    if (IsWord(tokens[i], "limit") && first_limit == std::string_view::npos) first_limit = i;
  });
  if (!balanced || other_clause || last_order == std::string_view::npos || first_limit < last_order) {
    return std::nullopt;
  }
  SelectTail tail;
  Cursor cursor{tokens, last_order, last};
  if (!cursor.TakeWord("order") || !cursor.TakeWord("by") || !cursor.TakeId() || !cursor.TakeWord("desc") ||
      !cursor.TakeWord("limit") || !cursor.TakeCount(tail.limit) || !cursor.AtEnd()) {
    return std::nullopt;
  }
  if (first == last_order) return tail;
  if (!IsWord(tokens[first], "where") || first + 1 == last_order) return std::nullopt;
  tail.has_where = true;
  tail.condition_first = first + 1;
  tail.condition_last = last_order;
  tail.condition = statement.Span(first + 1, last_order);
  return tail;
}

// An earlier page's boundary inside a page's condition: "Id <(SELECT Min(Id) [AS a] FROM (SELECT Id
// FROM [V] [WHERE w] ORDER BY Id DESC LIMIT m) [AS b])" ending the condition, where the condition
// before it is "w And" (or nothing, without w).
struct Boundary {
  std::string_view before;  // the page's condition up to the boundary's "Id", with the blank before it
  std::string_view inner_where;
  std::string source;
  std::string count;
};
std::optional<Boundary> ParseBoundary(const Statement& statement, const SelectTail& page) {
  const std::vector<Token>& tokens = statement.Significant();
  const size_t first = page.condition_first, last = page.condition_last;
  // The last "<" outside parentheses: the boundary is the last term.
  size_t less = std::string_view::npos;
  if (!VisitDepthZero(tokens, first, last,
                      [&](size_t i) {
                        if (IsSymbol(tokens[i], '<')) less = i;
                      }) ||
      less == std::string_view::npos || less == first) {
    return std::nullopt;
  }
  const size_t id = less - 1;
  Cursor cursor{tokens, id, last};
  if (!cursor.TakeId() || !cursor.TakeSymbol('<')) return std::nullopt;
  const size_t open = cursor.at;
  if (!cursor.TakeSymbol('(') || ClosingParenthesis(tokens, open, last) != last - 1) return std::nullopt;
  cursor.end = last - 1;
  Boundary boundary;
  boundary.before = std::string_view(tokens[first].text.data(),
                                     static_cast<size_t>(tokens[id].text.data() - tokens[first].text.data()));
  std::string alias;
  if (!cursor.TakeWord("select") || !cursor.TakeWord("min") || !cursor.TakeSymbol('(') || !cursor.TakeId() ||
      !cursor.TakeSymbol(')')) {
    return std::nullopt;
  }
  if (cursor.TakeWord("as") && !cursor.TakeName(Brackets::Optional, alias)) return std::nullopt;
  const size_t inner_open = cursor.at + 1;
  if (!cursor.TakeWord("from") || !cursor.TakeSymbol('(')) return std::nullopt;
  const size_t inner_close = ClosingParenthesis(tokens, inner_open, cursor.end);
  if (inner_close == std::string_view::npos) return std::nullopt;
  Cursor inner{tokens, cursor.at, inner_close};
  if (!inner.TakeWord("select") || !inner.TakeId() || !inner.TakeWord("from") ||
      !inner.TakeName(Brackets::Optional, boundary.source)) {
    return std::nullopt;
  }
  const std::optional<SelectTail> inner_tail = ParseTail(statement, inner.at, inner_close);
  if (!inner_tail) return std::nullopt;
  boundary.inner_where = inner_tail->condition;
  boundary.count = inner_tail->limit;
  cursor.at = inner_close + 1;
  if (cursor.TakeWord("as") && !cursor.TakeName(Brackets::Optional, alias)) return std::nullopt;
  if (!cursor.AtEnd()) return std::nullopt;
  // The page's own condition before the boundary must be the inner one followed by "And".
  if (inner_tail->has_where) {
    if (id < first + 2 || !IsWord(tokens[id - 1], "and") || statement.Span(first, id - 1) != boundary.inner_where) {
      return std::nullopt;
    }
  } else if (id != first) {
    return std::nullopt;
  }
  return boundary;
}

}  // namespace

void RegisterPageRowView(const std::string& view, const std::string& rows_view) {
  RowViews& row_views = TheRowViews();
  std::lock_guard lock(row_views.mutex);
  row_views.by_view[AsciiLower(view)] = rows_view;
  CountPlanRegistration();
}

std::optional<PageForm> ListPageForm(const Statement& statement, const NeverNullKeyTest& never_null) {
  if (!statement.Steppable()) return std::nullopt;
  Cursor cursor{statement.Significant()};
  std::string view;
  if (!cursor.TakeWord("select") || !cursor.TakeSymbol('*') || !cursor.TakeWord("from") ||
      !cursor.TakeName(Brackets::Optional, view)) {
    return std::nullopt;
  }
  const std::optional<SelectTail> tail = ParseTail(statement, cursor.at, cursor.end);
  if (!tail) return std::nullopt;
  std::optional<Boundary> boundary = tail->has_where ? ParseBoundary(statement, *tail) : std::nullopt;
  // A boundary of no ids ("LIMIT 0", "LIMIT 00") leaves no row below it: it stays as it is.
  if (boundary && (!EqualsNoCase(boundary->source, view) || std::stol(boundary->count) == 0)) boundary.reset();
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
  PageForm form{"SELECT " + std::string(rows_view ? "[Id]" : "*") + " FROM [" + view + "]" +
                    (condition.empty() ? "" : " WHERE " + condition) + " ORDER BY [Id] DESC LIMIT " + tail->limit,
                boundary.has_value(), rows_view.has_value()};
  if (rows_view) form.text = "SELECT * FROM [" + *rows_view + "] WHERE [Id] IN (" + form.text + ") ORDER BY [Id] DESC";
  return form;
}

}  // namespace qv::ado
