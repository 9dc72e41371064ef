// The schema scripts of the areas (native SQLite, idempotent: CREATE ... IF NOT EXISTS).
#pragma once
#include <string_view>
#include <vector>

namespace qv::database {

struct SchemaPart {
  std::string_view area;
  std::string_view script;
};

// Every area's script in order. Each area's script lives in its own file.
std::vector<SchemaPart> SchemaParts();

}  // namespace qv::database
