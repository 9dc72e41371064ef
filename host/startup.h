// First steps of `serve` before any request: the data folder and its database with the schema, the
// database procedures and the component's classes.
#pragma once
#include <string>

namespace qv::host {

// The file that marks a data folder whose database was created: while it is there, a start that
// finds no database file refuses to create an empty one in its place.
inline constexpr const char* kCreatedMarkerName = "quelvintorad.created";

// Creates the data folder when missing, makes its "quelvintorad" database the default one, creates
// the database file on the folder's first start, the schema, and registers the procedures and classes.
// From then on no open creates a missing database file. Throws std::exception with a message for the
// operator when any step fails: among them a database file that cannot be written, a database file that
// SQLite's quick check finds damaged, and a database file that is missing from a folder that held one
// (its marker or SQLite's journal files are still there).
void PrepareSystem(const std::string& data_folder);

}  // namespace qv::host
