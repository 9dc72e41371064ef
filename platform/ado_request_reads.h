// The reads of one request share one read transaction. Outside a transaction SQLite gives every
// statement a read transaction of its own, and starting one (the file's and the write-ahead log's
// shared locks) costs several times a lookup by key; a page that looks up twenty names pays it twenty
// times. While a RequestReads scope lives on a thread, the first read of each database handle of the
// thread (a statement that SQLite prepares as giving rows and writing nothing, so not a with-query
// that writes) begins a read transaction that the following reads join; any other statement, a
// transaction or a script ends it first (so a request's writes and the reads after them run as
// before), and the scope's end ends it. Its reads see one state of the database.
#pragma once

namespace qv::ado {

class RequestReads {
 public:
  RequestReads();
  ~RequestReads();
  RequestReads(const RequestReads&) = delete;
  RequestReads& operator=(const RequestReads&) = delete;
};

}  // namespace qv::ado
