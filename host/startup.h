// First steps of `serve` before any request: the data folder and its database with the schema, the
// database procedures and the component's classes.
#pragma once
#include <string>

namespace qv::host {

// Creates the data folder when missing, makes its "quelvintorad" database the default one, creates
// the schema and registers the procedures and classes. Throws when any step fails.
void PrepareSystem(const std::string& data_folder);

}  // namespace qv::host
