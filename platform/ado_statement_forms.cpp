// The registry of equivalent statement forms and the match of a statement's shape.
#include "platform/ado_statement_forms.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql_scan.h"

namespace qv::ado {
namespace {

// The forms by shape, and each shape's text before its first literal: a statement that starts with
// none of them is no registered shape, and is passed over without building its shape.
struct Registry {
  std::shared_mutex mutex;
  std::unordered_map<std::string, std::string> forms;  // by shape
  std::vector<std::string> heads;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Moves pos past the '...' literal that starts there ('' stands for one quote), keeping its value.
bool TakeLiteral(std::string_view text, size_t& pos, std::string& value) {
  for (size_t at = pos + 1; at < text.size(); ++at) {
    if (text[at] != '\'') {
      value += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '\'') {
      value += '\'';
      ++at;
    } else {
      pos = at + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

void RegisterStatementForm(std::string shape, std::string sqlite_form) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  std::string head = shape.substr(0, shape.find('?'));
  if (std::find(registry.heads.begin(), registry.heads.end(), head) == registry.heads.end()) {
    registry.heads.push_back(std::move(head));
  }
  registry.forms[std::move(shape)] = std::move(sqlite_form);
}

std::optional<BoundForm> StatementFormFor(const std::string& sqlite_text) {
  const std::string_view text(sqlite_text);
  Registry& registry = TheRegistry();
  {
    std::shared_lock lock(registry.mutex);
    if (std::none_of(registry.heads.begin(), registry.heads.end(),
                     [&](const std::string& head) { return text.starts_with(head); })) {
      return std::nullopt;
    }
  }
  std::string shape;
  shape.reserve(text.size());
  BoundForm bound;
  for (size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c == '?') return std::nullopt;
    if (c == '[' || c == '"') {
      // A quote inside such a name starts no literal.
      const size_t end = sql_scan::PastQuoted(text, pos);
      if (end == std::string_view::npos) return std::nullopt;
      shape.append(text.substr(pos, end - pos));
      pos = end;
    } else if (c == '\'') {
      std::string value;
      if (!TakeLiteral(text, pos, value)) return std::nullopt;
      bound.literals.emplace_back(std::move(value));
      shape += '?';
    } else {
      shape += c;
      ++pos;
    }
  }
  std::shared_lock lock(registry.mutex);
  const auto found = registry.forms.find(shape);
  if (found == registry.forms.end()) return std::nullopt;
  bound.text = found->second;
  return bound;
}

}  // namespace qv::ado
