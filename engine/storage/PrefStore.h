#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

// Another running copy of the game holds the store.
class StoreInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The player's stored progress: int, float and string values by key, kept in
// an SQLite database. Every value is also held in memory, so reads never
// touch the disk; every set reaches the disk before it returns, or the store
// says so: unsavedReason() tells why, the set is kept in memory for the rest
// of the run and RetryIfDue() tries again later. One running game holds a
// store at a time (a lock beside it, "<path>.lock").
class PrefStore {
 public:
  using Report = std::function<void(const std::string&)>;

  // Opens (creating if needed) the database at `path`, creating its parent
  // folders. A file that is not a readable store of ours is moved aside to
  // "<path>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that name is
  // taken), one line is written through `report` (stderr when empty) and a
  // fresh store starts. Write failures later on are reported the same way.
  // A store that can be read but not written (a read-only file or folder) is
  // opened for reading: the game plays from memory and unsavedReason() says
  // why nothing is saved. Throws std::runtime_error when no store can be had
  // at all (a file that cannot be read) and StoreInUse when another running
  // copy of the game holds it. A file another program holds locked is read
  // once the lock is gone: until then the game plays from memory, and then
  // the stored values win over the sets made meanwhile.
  static std::unique_ptr<PrefStore> Open(const std::string& path, Report report = {});
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(std::string_view key) const;            // true for a value of any type
  int GetInt(std::string_view key) const;             // 0 when missing or of another type
  float GetFloat(std::string_view key) const;         // 0 when missing or of another type
  std::string GetString(std::string_view key) const;  // "" when missing or of another type
  // "int", "float" or "string" for a stored value, empty for a missing key.
  std::string_view TypeOf(std::string_view key) const;

  // One value per key: a set of another type replaces the old value.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Every set between the first BeginBatch and its matching EndBatch shares
  // one transaction, durable when the outermost EndBatch returns (the sets
  // wait in memory until then). A batch that cannot be saved waits whole for
  // the next retry: the disk holds all of it or none. Batches nest by count;
  // an EndBatch without a BeginBatch does nothing.
  void BeginBatch();
  void EndBatch();

  const std::string& path() const { return path_; }

  // Why sets are not reaching the disk ("the disk is full"), empty while
  // every set is saved.
  const std::string& unsavedReason() const { return unsavedReason_; }
  // While something is unsaved: tries to save it all again, at most once every
  // kRetrySeconds (the first call after a failure waits that long too).
  void RetryIfDue();
  // The same try at once; true when everything is saved now.
  bool RetryNow();
  static constexpr double kRetrySeconds = 5;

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

  void HoldExclusively();
  void StartUnread(const std::string& why);
  bool ReadLate();
  void KeepUnusedJournal(const std::string& journal);
  bool OpenForReadingOnly();
  void OpenDatabase();
  void CheckOurs(const std::string& journal);
  bool IsBlank();
  void CheckColumns();
  void CheckIntegrity();
  void StartWriting(bool blank);
  void Prepare(SqliteStatement& statement, std::string_view sql);
  void LoadValues();
  int QueryInt(std::string_view sql);
  void Exec(std::string_view sql);
  [[noreturn]] void Fail(int code, std::string_view doing) const;
  std::string Because(int code) const;
  void NoteUnsaved(std::string reason);
  bool SaveAll();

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
  int lockFd_ = -1;
  bool readOnly_ = false;  // opened for reading only: nothing can be written this run
  bool unread_ = false;    // locked by another program at the start: not read yet
  std::set<std::string, std::less<>> unsaved_;
  std::string unsavedReason_;
  double nextRetry_ = 0;  // on the engine's steady clock, in seconds
};

}  // namespace engine

#include "engine/storage/PrefBatch.h"
