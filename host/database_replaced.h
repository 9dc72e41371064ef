// Ends the server, with a line in the log, when its database file is overwritten or replaced under
// it (a backup copied over the live file, say): its journal files belong to the file it had open, so
// going on would mix the two and answer wrongly or damage the file for good.
#pragma once

namespace qv::host {

// Installs both ends: the one for a file found replaced or overwritten by a database handle (which also
// sets the journal that belongs to the old file aside, as quelvintorad.db-wal.replaced, so that the
// next start opens the new file as it is), and the one for SIGBUS, which the memory map of a database
// file cut short raises on the next read of it.
void EndServerWhenDatabaseIsReplaced();

}  // namespace qv::host
