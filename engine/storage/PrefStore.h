#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

// The player's stored progress: int, float and string values by key, kept in
// an SQLite database. Every value is also held in memory, so reads never
// touch the disk; every set reaches the disk before it returns.
class PrefStore {
 public:
  using Report = std::function<void(const std::string&)>;

  // Opens (creating if needed) the database at `path`, creating its parent
  // folders. A file that is not a readable store of ours is moved aside to
  // "<path>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that name is
  // taken), one line is written through `report` (stderr when empty) and a
  // fresh store starts. Write failures later on are reported the same way.
  // Throws std::runtime_error when no store can be had at all (an unwritable
  // folder, a file locked by another program).
  static std::unique_ptr<PrefStore> Open(const std::string& path, Report report = {});
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(std::string_view key) const;  // true for a value of any type
  int GetInt(std::string_view key) const;    // 0 when missing or of another type
  float GetFloat(std::string_view key) const;  // 0 when missing or of another type
  std::string GetString(std::string_view key) const;  // "" when missing or of another type
  // "int", "float" or "string" for a stored value, empty for a missing key.
  std::string_view TypeOf(std::string_view key) const;

  // One value per key: a set of another type replaces the old value.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Every set between the first BeginBatch and its matching EndBatch shares
  // one transaction, durable when the outermost EndBatch returns. Batches
  // nest by count; an EndBatch without a BeginBatch does nothing.
  void BeginBatch();
  void EndBatch();

  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  // Lets the cache be searched with a string_view, without building a string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  PrefStore(std::string path, Report report);
  static std::unique_ptr<PrefStore> Connect(const std::string& path, const Report& report);
  static std::string MoveAside(const std::string& path);

  void OpenDatabase();
  void CheckOurs();
  bool IsBlank();
  void CheckColumns();
  void CheckIntegrity();
  void StartWriting(bool blank);
  void Prepare(SqliteStatement& statement, std::string_view sql);
  void LoadValues();
  int QueryInt(std::string_view sql);
  void Exec(std::string_view sql);
  [[noreturn]] void Fail(int code, std::string_view doing) const;

  const Value* Find(std::string_view key) const;
  void Store(std::string_view key, Value value);
  bool WriteRow(std::string_view key, const Value& value);
  bool Run(SqliteStatement& statement, std::string_view doing, std::string_view key = {});

  std::string path_;
  Report report_;
  sqlite3* db_ = nullptr;
  SqliteStatement upsert_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  int batchDepth_ = 0;
};

}  // namespace engine

#include "engine/storage/PrefBatch.h"
