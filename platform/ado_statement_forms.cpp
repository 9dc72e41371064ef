// The registry of equivalent statement forms and the match of a statement's shape.
#include "platform/ado_statement_forms.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ado_statement_plan.h"
#include "platform/text.h"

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

}  // namespace

void RegisterStatementForm(std::string shape, std::string sqlite_form) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  std::string head = shape.substr(0, shape.find('?'));
  if (std::find(registry.heads.begin(), registry.heads.end(), head) == registry.heads.end()) {
    registry.heads.push_back(std::move(head));
  }
  registry.forms[std::move(shape)] = std::move(sqlite_form);
  CountPlanRegistration();
}

std::optional<BoundForm> StatementFormFor(const sql_scan::Statement& statement) {
  if (!statement.Steppable()) return std::nullopt;
  const std::string& text = statement.Text();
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
  for (const sql_scan::Token& token : statement.Tokens()) {
    if (token.kind != sql_scan::TokenKind::Literal) {
      shape.append(token.text);
      continue;
    }
    bound.literals.emplace_back(ReplaceAll(token.text.substr(1, token.text.size() - 2), "''", "'"));
    shape += '?';
  }
  std::shared_lock lock(registry.mutex);
  const auto found = registry.forms.find(shape);
  if (found == registry.forms.end()) return std::nullopt;
  bound.text = found->second;
  return bound;
}

}  // namespace qv::ado
