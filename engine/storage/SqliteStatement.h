#pragma once

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement, finalised with its owner. Values only ever
// reach SQL through bound parameters, so no key can change a statement.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Returns the SQLite result code of the preparation; the statement is
  // empty unless it is SQLITE_OK.
  int Prepare(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindText(int index, std::string_view text);
  void BindInt(int index, long long value);
  void BindDouble(int index, double value);
  // SQLite result code of one step (SQLITE_ROW, SQLITE_DONE or an error).
  int Step();
  // Ready for the next binding and step; bindings are cleared too.
  void Reset();

  int ColumnType(int column) const;
  long long ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  // The column as text; the view lives until the next step or reset.
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
