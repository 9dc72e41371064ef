// DataBase: the shared connection (Opens) and the statement protocol by result kind (Execute), with the
// exact statement texts of the paged list and the two fixed error texts.
#include "frame/database.h"

#include <limits>
#include <mutex>

#include "frame/global.h"
#include "platform/ado_transaction.h"
#include "platform/errors.h"
#include "platform/row_array.h"
#include "platform/stop.h"

namespace qv {

namespace {
std::function<void(const std::string&)>& Recorder() {
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

// Writes a fixed text unchanged and stops the request.
[[noreturn]] void WriteAndStop(const char* text) {
  CurrentResponse().Write(text);
  StopRequest();
}
}  // namespace

bool IsDatabaseFailure(const PlatformError& error) {
  return error.code() == ErrorCode::DatabaseError || error.code() == ErrorCode::ConnectionError;
}

void TrapDatabaseFailures(const std::function<void()>& body) {
  try {
    body();
  } catch (const PlatformError& error) {
    if (!IsDatabaseFailure(error)) throw;
    WriteAndStop(kDatabaseErrorText);
  }
}

void DataBase::SetStatementRecorder(std::function<void(const std::string&)> recorder) {
  Recorder() = std::move(recorder);
}

DataBase::DataBase() { TakeRequestContext(); }

Variant DataBase::Opens() {
  Application& application = CurrentApplication();
  Variant held = application.Get(kConnectionKey);
  if (held.IsObject() && !held.IsNothing()) {
    if (auto shared = std::dynamic_pointer_cast<ado::Connection>(held.Obj())) {
      conn_ = shared;
      return {};
    }
  }
  try {
    auto connection = std::make_shared<ado::Connection>();
    conn_ = connection;
    connection->CommandTimeout = 15;
    connection->CreateMissingDatabase = false;  // a name that names no database fails to open
    connection->Open("Provider=SQLOLEDB.1;Persist Security Info=False;Server=" + address_ +
                     ";User ID=" + user_ + ";Password=" + password_ + ";Database=" + name_ + ";");
  } catch (const PlatformError&) {
    WriteAndStop(kOpenErrorText);
  }
  const ApplicationLock lock(application);
  application.Set(kConnectionKey, Variant(ObjectRef(conn_)));
  return {};
}

std::shared_ptr<ado::Recordset> DataBase::Run(const std::string& statement) {
  if (Recorder()) Recorder()(statement);
  if (!conn_) throw PlatformError(ErrorCode::ObjectNotSet, "no connection");
  return conn_->Execute(statement);
}

namespace {
// The rows of a record set as a row array, or Empty when it has none; the record set is closed.
Variant ReadRows(ado::Recordset& rs) {
  Variant rows;
  if (!rs.Bof() || !rs.Eof()) rows = rs.GetRows();
  rs.Close();
  return rows;
}
}  // namespace

Variant DataBase::Page(std::string_view table, std::string_view where) {
  const std::string T(table), W(where);
  const GlobalState& g = Global();
  const std::string N = std::to_string(g.PageSize);
  const std::string M = std::to_string((int64_t(g.PageNo) - 1) * g.PageSize);

  const std::string count = W.empty() ? "Select Count(ID) From [" + T + "]"
                                      : "Select Count(ID) From [" + T + "] Where " + W;
  auto counted = Run(count);
  const int32_t total = counted->Fields(0).CLng();

  std::string page;
  if (g.PageNo == 1) {
    page = W.empty() ? "Select Top " + N + " * From [" + T + "] Order By ID Desc"
                     : "Select Top " + N + " * From [" + T + "] Where " + W + " Order By ID Desc";
  } else if (W.empty()) {
    page = "Select Top " + N + " * From [" + T +
           "] Where Id < (Select Min(Id) As TempII From (Select Top " + M + " [Id] From [" + T +
           "] Order By Id Desc) As TempTopn) Order By Id Desc";
  } else {
    page = "Select Top " + N + " * From [" + T + "] Where " + W +
           " And Id <(Select Min(Id) As TempII From (Select Top " + M + " ID From [" + T + "] Where " +
           W + " Order By Id Desc) As TempTopn) Order By Id Desc";
  }
  auto rs = Run(page);
  Global().RecordCount = total;
  return ReadRows(*rs);
}

void DataBase::CountStatements(int16_t statements) {
  if (connection_num_ > std::numeric_limits<int16_t>::max() - statements) {
    throw PlatformError(ErrorCode::Overflow, "overflow");
  }
  connection_num_ = static_cast<int16_t>(connection_num_ + statements);
}

Variant DataBase::Execute(std::string_view Sql, std::string_view StrWhere, std::string_view StrType) {
  const std::string sql(Sql), where(StrWhere);
  try {
    if (StrType == StrType_Set) {
      auto rs = Run(where.empty() ? sql : sql + "Where" + where);
      CountStatements(1);
      return Variant(ObjectRef(rs));
    }
    if (StrType == StrType_Conn) {
      Run(where.empty() ? sql : sql + " Where " + where);
      CountStatements(1);
      return {};
    }
    if (StrType == StrType_Fun) {
      auto rs = Run(sql);
      CountStatements(1);
      if (rs->Eof() || rs->FieldCount() == 0) {
        // Reading the value of a query without rows fails at the caller, not as a database error.
        throw PlatformError(ErrorCode::NoCurrentRecord, "no current record");
      }
      return rs->Fields(0);
    }
    if (StrType == StrType_Arr) {
      auto rs = Run(sql);
      CountStatements(1);
      return ReadRows(*rs);
    }
    if (StrType == StrType_Page) {
      Variant rows = Page(sql, where);
      CountStatements(2);
      return rows;
    }
  } catch (const PlatformError& error) {
    // The platform's run-time errors of the steps (a statement refused, no connection, the count's
    // overflow); other exceptions (memory running out, a fault of the program) go on up.
    if (error.code() == ErrorCode::NoCurrentRecord) throw;
    connection_num_ = 0;
    WriteAndStop(kDatabaseErrorText);
  }
  CurrentResponse().Write(kUnknownKindText);
  return {};
}

void DataBase::InTransaction(const std::function<void()>& body) {
  if (!conn_) WriteAndStop(kDatabaseErrorText);
  // Failing to take the write lock (which waits for another writer up to the busy timeout) or to
  // commit is a database error like any statement's; what the body throws goes on up as it is.
  bool in_body = false;
  try {
    ado::InTransaction(*conn_, [&] {
      in_body = true;
      body();
      in_body = false;
    });
  } catch (const PlatformError& error) {
    if (in_body || !IsDatabaseFailure(error)) throw;
    WriteAndStop(kDatabaseErrorText);
  }
}

}  // namespace qv
