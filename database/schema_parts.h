// The schema scripts of the areas (native SQLite, idempotent: CREATE ... IF NOT EXISTS).
#pragma once
#include <string_view>
#include <vector>

namespace qv::database {

// Every area's script in order. Each area's script lives in its own file.
std::vector<std::string_view> SchemaParts();

}  // namespace qv::database
