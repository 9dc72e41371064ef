// ADO over SQLite: Connection, Recordset, Command and Parameter as the component uses them. One logical
// Connection with one SQLite handle per thread behind it; statements go through the dialect translator
// (sql_dialect.h); recordsets are materialised when the statement runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com.h"
#include "platform/variant.h"

struct sqlite3;

namespace qv {
class RowArray;
}

namespace qv::ado {

enum DataType : int {
  adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
  adBoolean = 11, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17, adBigInt = 20,
  adChar = 129, adWChar = 130, adNumeric = 131, adDBDate = 133, adDBTimeStamp = 135,
  adVarChar = 200, adLongVarChar = 201, adVarWChar = 202, adLongVarWChar = 203,
};
enum ParameterDirection : int {
  adParamInput = 1, adParamOutput = 2, adParamInputOutput = 3, adParamReturnValue = 4,
};
enum CommandType : int { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8 };

// Where database files live: Database=NAME in a connection string is the file NAME.db in this folder;
// an empty name is the default database. Set once by the host (and by tests) before any Open.
void ConfigureDataFolder(std::string folder, std::string default_database);
// Whether opening a database whose file is missing creates the file (the default). The host turns it
// off once its database exists, so that a file removed under the running server is never re-created
// empty by a worker's new handle.
void CreateMissingDatabaseFiles(bool create);
std::string DatabaseFilePath(std::string_view database_name);  // refuses separators and ".."
// What a handle does when it finds its database file replaced by another file or overwritten in place
// (its journal files belong to the file it had open, so reading on would mix the two): the host ends
// the server. Without a handler the handle is closed and the file opened anew, as for a removed file.
void OnReplacedDatabaseFile(std::function<void(const std::string& path)> handler);
// Whether commits in this process run the checkpoints that fold the journal into the database file
// (the default). A command that may run beside the server turns them off: the server tells a database
// file changed by another process from its own checkpoints. The last handle's close still folds it in.
void CheckpointAfterCommits(bool run);

class Recordset : public Object {
 public:
  Recordset(std::vector<std::string> names, std::vector<std::vector<Variant>> rows);
  // Over rows that others may share (they are never changed).
  Recordset(std::vector<std::string> names, std::shared_ptr<const RowArray> rows);
  bool Eof() const;
  bool Bof() const;
  // The field of the current row, by name (any case) or index; NoCurrentRecord at EOF or BOF,
  // ItemNotFound for an unknown name.
  Variant Fields(std::string_view name) const;
  Variant Fields(int index) const;
  int FieldCount() const;
  // The name of a field, as the statement named its column; ItemNotFound outside the fields.
  const std::string& FieldName(int index) const;
  void MoveNext();
  // All rows from the current one to the end, field then row; the recordset is then at EOF.
  // Empty when there is no row.
  Variant GetRows();
  void Close();
  bool IsOpen() const { return open_; }

 private:
  std::vector<std::string> names_;
  std::shared_ptr<const RowArray> rows_;
  int position_ = 0;
  bool open_ = true;
};

class Connection : public Object {
 public:
  Connection();
  ~Connection() override;
  // Seconds a statement waits for a locked database (the SQLite busy timeout).
  int32_t CommandTimeout = 30;
  // Whether Open creates the database file that the name gives when there is none: the host's first
  // start does; the component's DataBase.Opens only opens a database that exists.
  bool CreateMissingDatabase = true;
  // Opens the database named by "Database=" of the connection string. The other parts of the
  // string (provider, server, user, password) are accepted and not used.
  void Open(std::string_view connection_string, std::string_view user = {},
            std::string_view password = {});
  void Close();
  bool IsOpen() const;
  const std::string& FilePath() const;
  // Runs one statement of the component's SQL dialect; a procedure statement calls the registered
  // procedure. Returns the materialised rows (an empty, closed-at-EOF recordset for statements
  // without rows). PlatformError DatabaseError when SQLite refuses it.
  std::shared_ptr<Recordset> Execute(std::string_view statement);
  // How Execute runs the statement on this thread's handle, in words (ado_statement_plan.h):
  // "as it is", "count of rows + key lookup", ..., or "procedure".
  std::string PlanOf(std::string_view statement);
  // Runs native SQLite text with several statements (schema scripts); no translation.
  void ExecuteScript(std::string_view sqlite_script);
  // Native SQLite with bound values (procedures and the platform's own use).
  std::shared_ptr<Recordset> Query(std::string_view sqlite_sql, const std::vector<Variant>& binds = {});
  int64_t LastInsertRowId();
  int Changes();
  // Transactions on this thread's handle.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  // This thread's SQLite handle, opened on first use.
  sqlite3* Handle();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

class Parameter : public Object {
 public:
  std::string Name;
  int Type = adEmpty;
  int Direction = adParamInput;
  int32_t Size = 0;
  Variant Value;
};

class Parameters {
 public:
  void Append(std::shared_ptr<Parameter> parameter);
  std::shared_ptr<Parameter> Item(std::string_view name) const;  // ItemNotFound when absent
  std::shared_ptr<Parameter> Item(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::shared_ptr<Parameter>> items_;
};

class Command : public Object {
 public:
  std::shared_ptr<Connection> ActiveConnection;
  std::string CommandText;
  int CommandType = adCmdText;
  std::shared_ptr<Parameter> CreateParameter(std::string name, int type, int direction, int32_t size,
                                             Variant value = {});
  qv::ado::Parameters& Parameters() { return parameters_; }
  // adCmdStoredProc: converts each input to its declared type (range and type errors raised, a text
  // longer than its size refused), calls the registered procedure and sets "RETURN_VALUE".
  // adCmdText: Connection::Execute of CommandText.
  std::shared_ptr<Recordset> Execute();

 private:
  qv::ado::Parameters parameters_;
};

// Database procedures, written in C++ and registered by name (case-insensitive).
struct ProcedureCall {
  Connection& connection;
  // Arguments by name without "@" (any case), converted to their declared types.
  std::vector<std::pair<std::string, Variant>> arguments;
  Variant Arg(std::string_view name) const;  // Empty when absent
  // Output parameters set by the procedure, by name without "@".
  std::vector<std::pair<std::string, Variant>> outputs;
};
using Procedure = std::function<int32_t(ProcedureCall&)>;
void RegisterProcedure(std::string name, Procedure procedure);
const Procedure* FindProcedure(std::string_view name);

}  // namespace qv::ado
