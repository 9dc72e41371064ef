// DataBase: the component's only way to the database. Shares one connection through the application
// value "Quelvintorad1.1Conn" and runs statements by result kind (Set, Conn, Fun, Arr, Page); any
// database error writes one fixed text and stops the request.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ado.h"
#include "platform/com.h"
#include "platform/variant.h"

namespace qv {

inline constexpr const char* StrType_Set = "Set";
inline constexpr const char* StrType_Conn = "Conn";
inline constexpr const char* StrType_Fun = "Fun";
inline constexpr const char* StrType_Arr = "Arr";
inline constexpr const char* StrType_Page = "Page";

inline constexpr const char* kConnectionKey = "Quelvintorad1.1Conn";
inline constexpr const char* kDatabaseErrorText =
    "数据库连接错误!<Br>详细信息:无效Sql语句..请检查数据连接是否正确!";
inline constexpr const char* kOpenErrorText =
    "系统初始化失败!<Br>详细信息:数据库连接出错！请检查数据库连接！";
inline constexpr const char* kUnknownKindText = "无数据库操作!";

class PlatformError;

// Whether a platform error is a failure of the database: SQLite refused a statement, a procedure or
// the connection (a full disk, a file that cannot be read or written, a lock held too long).
bool IsDatabaseFailure(const PlatformError& error);

// Runs `body`; a database failure in it writes the database error text and stops the request, as
// DataBase::Execute does, so that a write through a command answers as every other write. Anything
// else goes on up.
void TrapDatabaseFailures(const std::function<void()>& body);

class DataBase : public Object {
 public:
  DataBase();  // takes the request context; opens nothing

  // The statements run through this object, a 16-bit count: one more past 32,767 is an overflow,
  // which Execute answers as any other database error.
  int16_t Connection_Num() const { return connection_num_; }
  void Connection_Num(int16_t n) { connection_num_ = n; }
  std::shared_ptr<ado::Connection> Conn() const { return conn_; }
  void Conn(std::shared_ptr<ado::Connection> conn) { conn_ = std::move(conn); }
  void Address(const Variant& v) { address_ = v.Text(); }
  void Name(const Variant& v) { name_ = v.Text(); }
  void User(const Variant& v) { user_ = v.Text(); }
  void Password(const Variant& v) { password_ = v.Text(); }

  // Makes Conn the shared connection, opening and publishing it when the application holds none.
  Variant Opens();
  // Runs the statement of the kind and returns its result; errors write the fixed text and stop.
  Variant Execute(std::string_view Sql, std::string_view StrWhere, std::string_view StrType);

  // Runs `body` in one transaction on this thread's handle: committed when it returns, rolled back
  // when it throws (the stop included), which then goes on up.
  void InTransaction(const std::function<void()>& body);

  // Tests only: every statement text handed to the connection, before translation.
  static void SetStatementRecorder(std::function<void(const std::string&)> recorder);

 private:
  std::shared_ptr<ado::Recordset> Run(const std::string& statement);
  Variant Page(std::string_view table, std::string_view where);
  void CountStatements(int16_t statements);
  std::shared_ptr<ado::Connection> conn_;
  int16_t connection_num_ = 0;
  std::string address_, name_, user_, password_;
};

}  // namespace qv
