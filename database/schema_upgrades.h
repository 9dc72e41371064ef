// Brings a database made by an earlier version up to date at start, keeping every row: the ordered
// upgrade steps (indexes, unique indexes, other changes to existing tables), then every view whose
// definition differs from the areas' scripts is replaced.
#pragma once
#include <string_view>
#include <vector>

#include "platform/ado.h"

namespace qv::database {

// One upgrade step: native SQLite that must be idempotent (CREATE INDEX IF NOT EXISTS, or a change
// guarded so that a second run does nothing), since every step runs at every start. A new step goes at
// the end of the list; a unique index over rows that may repeat first settles the repeats in its script.
struct SchemaUpgrade {
  std::string_view purpose;
  std::string_view script;
};

// Every step in the order they run.
std::vector<SchemaUpgrade> SchemaUpgrades();

// Runs the steps, then replaces the changed views, in one transaction: a failure leaves the database
// as it was. Called after the areas' scripts have created whatever was missing.
void UpgradeSchema(ado::Connection& connection);

}  // namespace qv::database
