#include "engine/storage/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the table changes shape; a file with any other number was
// not written by this version of the game and is treated as damaged.
constexpr int kSchemaVersion = 1;

// The type column of a row; the order matches PrefStore::Value.
enum class Kind : int { kInt = 1, kFloat = 2, kString = 3 };

// Another program holding the file gets this long before a read or write
// gives up: a locked store stalls the game for a moment, then is reported.
constexpr int kBusyTimeoutMs = 250;

// Files SQLite keeps next to the database. They belong to the same stored
// progress: a stale one left behind could be replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// In a web page the files live in memory and the page copies them to
// IndexedDB after each commit (BrowserProgressSync.cpp, web/progress.js), one
// transaction per copy: that transaction is what makes a commit durable
// there, so a write-ahead log saves no syncs and would only hold the progress
// outside the database file. A rollback journal exists only while a
// transaction is open and is emptied at its end (with the page's exclusive
// locking, DELETE would keep stale pages in it): after every commit the
// database file alone holds everything. An older page's log is folded into
// the file when the store opens.
// A write-ahead log starts with a header of this size; its frames follow.
constexpr size_t kLogHeaderBytes = 32;

#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "TRUNCATE";
#else
constexpr const char* kJournalMode = "WAL";
#endif

// Thrown while opening when the file is not a store of ours; anything else
// that goes wrong is a plain runtime_error.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown while opening when another program holds the file locked, so that
// not even the progress in it can be read.
class LockedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool MeansLocked(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool MeansDamaged(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void MakeParentFolders(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) {
    throw std::runtime_error("Cannot create the folder " + parent.string() +
                             " for stored progress: " + error.message());
  }
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool TakenName(const std::string& name) {
  std::error_code error;
  return fs::exists(fs::symlink_status(name, error));
}

std::string FreeDamagedName(const std::string& path) {
  const std::string base = path + ".damaged-" + Timestamp();
  std::string name = base;
  for (int counter = 2; TakenName(name); ++counter) name = base + "-" + std::to_string(counter);
  return name;
}

void MoveFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    throw std::runtime_error("Stored progress at " + from + " is damaged and cannot be moved aside to " + to + ": " +
                             error.message());
  }
}

void ReportToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole file, or "" when it is missing or unreadable.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool Writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// "file:" URIs read '%', '?' and '#' as their own syntax; a path keeps its meaning.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  return uri;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, Report report) {
  if (!report) report = ReportToStderr;
  MakeParentFolders(path);
  try {
    return Connect(path, report);
  } catch (const DamagedStore& damage) {
    std::string kept = MoveAside(path);
    report("Stored progress at " + path + " was damaged (" + damage.what() + "); kept it as " + kept +
           " and started fresh");
  }
  try {
    return Connect(path, report);
  } catch (const DamagedStore& damage) {
    throw std::runtime_error("Cannot start fresh stored progress at " + path + ": " + damage.what());
  }
}

std::unique_ptr<PrefStore> PrefStore::Connect(const std::string& path, const Report& report) {
  std::unique_ptr<PrefStore> store(new PrefStore(path, report));
  store->HoldExclusively();
  if (store->OpenForReadingOnly()) return store;
  // Read before SQLite replays, restarts or deletes it.
  const std::string journal = FileText(path + "-wal");
  store->OpenDatabase();
  try {
    store->CheckOurs(journal);
  } catch (const LockedStore& locked) {
    store->StartUnread(locked.what());
    return store;
  }
  return store;
}

// The game starts all the same, from its first-run values in memory; the
// store is read once the lock is gone (ReadLate).
void PrefStore::StartUnread(const std::string& why) {
  unread_ = true;
  report_("Stored progress at " + path_ + " is locked by another program and cannot be read (" + why +
          "); it is read once the lock is gone");
  NoteUnsaved(Because(SQLITE_BUSY));
}

// The store can be read now. What it holds wins over this run's sets of the
// same keys: they were made without the player's progress in view, and
// writing them would overwrite it. Keys it does not hold are saved as set.
bool PrefStore::ReadLate() {
  const size_t waiting = unsaved_.size();
  try {
    try {
      // The log as it is now: the program that held the lock may have left one.
      const std::string journal = FileText(path_ + "-wal");
      if (!db_) OpenDatabase();
      CheckOurs(journal);
    } catch (const DamagedStore& damage) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
      std::string kept = MoveAside(path_);
      report_("Stored progress at " + path_ + " was damaged (" + damage.what() + "); kept it as " + kept +
              " and started fresh");
      OpenDatabase();
      CheckOurs({});
    }
  } catch (const LockedStore&) {
    return false;
  } catch (const std::runtime_error& e) {
    // Whatever else stands in the way is tried again with the next retry.
    report_(e.what());
    return false;
  }
  unread_ = false;
  if (size_t replaced = waiting - unsaved_.size())
    report_("Stored progress at " + path_ + " is read at last; its values took the place of " +
            std::to_string(replaced) + " of this run's sets made before it could be read");
  return true;
}

// Two running copies would each keep their own memory of the progress and
// overwrite each other's sets: the second one is refused.
void PrefStore::HoldExclusively() {
  std::string lock = path_ + ".lock";
  lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return;  // a read-only folder: nothing can be written there by anyone
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    close(lockFd_);
    lockFd_ = -1;
    throw StoreInUse("Stored progress at " + path_ + " is in use by another running copy of the game; close it first");
  }
}

// A write-ahead log left beside the store is how a run cut short keeps its
// last sets; one that held nothing SQLite could replay (damaged, another
// file's, or garbage) is kept aside as it was found, and the log says so.
void PrefStore::KeepUnusedJournal(const std::string& journal) {
  SqliteStatement checkpoint;
  Prepare(checkpoint, "PRAGMA wal_checkpoint(PASSIVE)");
  // Rows: busy, frames in the log, frames checkpointed (-1 when SQLite
  // found no usable log at all).
  if (checkpoint.Step() != SQLITE_ROW || checkpoint.ColumnInt(1) > 0) return;
  std::string kept = FreeDamagedName(path_ + "-wal");
  std::string where = WriteFile(kept, journal) ? "kept it as " + kept : "it could not be kept aside";
  report_("Stored progress at " + path_ + " had a write-ahead log beside it (" + std::to_string(journal.size()) +
          " bytes) that was damaged or belonged to no save of it; " + where);
}

// A store the game may read but not write still shows the player's progress.
bool PrefStore::OpenForReadingOnly() {
  const std::string folder = FolderOf(path_);
  const bool exists = TakenName(path_);
  std::string why;
  if (exists && !Writable(path_)) why = "the file is read-only";
  else if (!Writable(folder)) why = "its folder is read-only";
  if (why.empty()) return false;
  readOnly_ = true;
  if (exists) {
    // Immutable: no journal is looked for or made beside it.
    int code = sqlite3_open_v2((FileUri(path_) + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
    if (code != SQLITE_OK) Fail(code, "opening it for reading");
    sqlite3_extended_result_codes(db_, 1);
    int version = QueryInt("PRAGMA user_version");
    if (version != 0 || !IsBlank()) {
      if (version != kSchemaVersion) throw DamagedStore("unknown layout version " + std::to_string(version));
      CheckIntegrity();
      CheckColumns();
      LoadValues();
    }
  }
  NoteUnsaved(why);
  return true;
}

std::string PrefStore::MoveAside(const std::string& path) {
  std::string kept = FreeDamagedName(path);
  MoveFile(path, kept);
  for (const char* companion : kCompanions) {
    if (TakenName(path + companion)) MoveFile(path + companion, kept + companion);
  }
  return kept;
}

PrefStore::PrefStore(std::string path, Report report) : path_(std::move(path)), report_(std::move(report)) {}

PrefStore::~PrefStore() {
  // A batch still open at shutdown holds sets the game meant to keep.
  if (batchDepth_ > 0) {
    batchDepth_ = 1;
    EndBatch();
  }
  // A last try for what could not be saved during the run.
  if (!unsaved_.empty() && !(db_ && !readOnly_ && (!unread_ || ReadLate()) && SaveAll()))
    report_("Stored progress at " + path_ + ": " + std::to_string(unsaved_.size()) +
            " changes of this run could not be saved (" + unsavedReason_ + ")");
  // The statements are finalised after this body; close_v2 waits for them.
  sqlite3_close_v2(db_);
  if (lockFd_ >= 0) close(lockFd_);  // the lock goes with it
}

void PrefStore::OpenDatabase() {
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) Fail(code, "opening it");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file proves to be ours, closing must not fold a write-ahead log
  // into it: the file is kept aside exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Everything here only reads, so a file that is not ours leaves untouched.
void PrefStore::CheckOurs(const std::string& journal) {
  int version = QueryInt("PRAGMA user_version");
  bool blank = version == 0 && IsBlank();
  if (!blank) {
    if (version != kSchemaVersion) throw DamagedStore("unknown layout version " + std::to_string(version));
    CheckIntegrity();
    CheckColumns();
    LoadValues();
  }
  // A log with no frame after its header holds nothing (a run cut short as it began one).
  if (journal.size() > kLogHeaderBytes) KeepUnusedJournal(journal);
  StartWriting(blank);
}

// A new file, or one whose very first write was cut short.
bool PrefStore::IsBlank() { return QueryInt("SELECT count(*) FROM sqlite_master") == 0; }

void PrefStore::CheckIntegrity() {
  SqliteStatement check;
  Prepare(check, "PRAGMA quick_check");
  int code = check.Step();
  if (code != SQLITE_ROW) Fail(code, "checking");
  if (check.ColumnText(0) != "ok") throw DamagedStore(std::string(check.ColumnText(0)));
}

void PrefStore::CheckColumns() {
  static constexpr std::string_view kColumns[] = {"key", "type", "value"};
  SqliteStatement columns;
  Prepare(columns, "PRAGMA table_info(prefs)");
  size_t count = 0;
  int code;
  while ((code = columns.Step()) == SQLITE_ROW) {
    // table_info rows: cid, name, type, notnull, default, pk.
    bool expected = count < std::size(kColumns) && columns.ColumnText(1) == kColumns[count] &&
                    (columns.ColumnInt(5) == 1) == (count == 0);
    if (!expected) throw DamagedStore("unknown table layout");
    ++count;
  }
  if (code != SQLITE_DONE) Fail(code, "checking");
  if (count != std::size(kColumns)) throw DamagedStore("unknown table layout");
}

// WAL with synchronous=FULL: each commit appends to the log and syncs that
// one file, where a rollback journal syncs the journal, the database and the
// folder. Both survive a kill or a power cut; the log does it with a single
// sync per set, which matters when the game saves on every change. A web
// page differs (kJournalMode).
void PrefStore::StartWriting(bool blank) {
  Exec(std::string("PRAGMA journal_mode=") + kJournalMode);
  Exec("PRAGMA synchronous=FULL");
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (blank) {
    Exec("BEGIN IMMEDIATE");
    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
    Exec("PRAGMA user_version=" + std::to_string(kSchemaVersion));
    Exec("COMMIT");
  }
  Prepare(upsert_,
          "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  Prepare(begin_, "BEGIN IMMEDIATE");
  Prepare(commit_, "COMMIT");
  Prepare(rollback_, "ROLLBACK");
}

void PrefStore::LoadValues() {
  SqliteStatement rows;
  Prepare(rows, "SELECT key, type, value FROM prefs");
  int code;
  while ((code = rows.Step()) == SQLITE_ROW) {
    if (rows.ColumnType(0) != SQLITE_TEXT) throw DamagedStore("a key that is not text");
    std::string key(rows.ColumnText(0));
    auto kind = static_cast<Kind>(rows.ColumnInt(1));
    int stored = rows.ColumnType(2);
    long long number = rows.ColumnInt(2);
    Value value;
    if (kind == Kind::kInt && stored == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
      value = static_cast<int>(number);
    } else if (kind == Kind::kFloat && stored == SQLITE_FLOAT) {
      value = static_cast<float>(rows.ColumnDouble(2));
    } else if (kind == Kind::kFloat && stored == SQLITE_NULL) {
      value = std::nanf("");  // SQLite keeps a NaN as NULL
    } else if (kind == Kind::kString && stored == SQLITE_TEXT) {
      value = std::string(rows.ColumnText(2));
    } else {
      throw DamagedStore("an unreadable value for the key \"" + key + "\"");
    }
    // What is stored wins over a set that waited for the store to be read.
    if (auto waiting = unsaved_.find(key); waiting != unsaved_.end()) unsaved_.erase(waiting);
    values_.insert_or_assign(std::move(key), std::move(value));
  }
  if (code != SQLITE_DONE) Fail(code, "reading");
}

void PrefStore::Prepare(SqliteStatement& statement, std::string_view sql) {
  int code = statement.Prepare(db_, sql);
  if (code != SQLITE_OK) Fail(code, "reading");
}

int PrefStore::QueryInt(std::string_view sql) {
  SqliteStatement query;
  Prepare(query, sql);
  int code = query.Step();
  if (code != SQLITE_ROW) Fail(code, "reading");
  return static_cast<int>(query.ColumnInt(0));
}

void PrefStore::Exec(std::string_view sql) {
  SqliteStatement statement;
  Prepare(statement, sql);
  int code;
  while ((code = statement.Step()) == SQLITE_ROW) {
  }
  if (code != SQLITE_DONE) Fail(code, "writing");
}

void PrefStore::Fail(int code, std::string_view doing) const {
  std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (MeansDamaged(code)) throw DamagedStore(reason);
  if (MeansLocked(code)) throw LockedStore(reason);
  throw std::runtime_error("Stored progress at " + path_ + " cannot be used: " + Because(code) + " (while " +
                           std::string(doing) + ": " + reason + ")");
}

// What went wrong, short enough for the player's notice; the log lines name the file.
std::string PrefStore::Because(int code) const {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the file is locked";
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_CANTOPEN: return "its folder cannot be written";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "no permission to write the file";
    case SQLITE_IOERR: return "the disk failed to write";
    default: return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  }
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int PrefStore::GetInt(std::string_view key) const {
  const Value* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : 0;
}

float PrefStore::GetFloat(std::string_view key) const {
  const Value* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : 0.0f;
}

std::string PrefStore::GetString(std::string_view key) const {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

std::string_view PrefStore::TypeOf(std::string_view key) const {
  static constexpr std::string_view kNames[] = {"int", "float", "string"};
  const Value* value = Find(key);
  return value ? kNames[value->index()] : std::string_view();
}

void PrefStore::SetInt(std::string_view key, int value) { Store(key, value); }

void PrefStore::SetFloat(std::string_view key, float value) { Store(key, value); }

void PrefStore::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// The memory copy follows every set even when the disk refused it, so that
// the rest of this session sees what the game set; unsavedReason() says what
// may be lost at the next start. While the disk refuses, sets wait in memory
// for the next retry instead of stalling the game on every one; inside a
// batch they wait for its end, which saves them together.
void PrefStore::Store(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    found = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    found->second = std::move(value);
  }
  if (batchDepth_ == 0 && unsavedReason_.empty() && WriteRow(key, found->second)) return;
  if (!unsaved_.contains(key)) unsaved_.emplace(key);
}

void PrefStore::NoteUnsaved(std::string reason) {
  if (unsavedReason_.empty()) {
    report_("Stored progress at " + path_ + " can't be saved: " + reason + "; playing on from memory");
    nextRetry_ = SteadySeconds() + kRetrySeconds;
  }
  unsavedReason_ = std::move(reason);
}

void PrefStore::RetryIfDue() {
  if (unsavedReason_.empty() || readOnly_ || batchDepth_ > 0) return;
  double now = SteadySeconds();
  if (now < nextRetry_) return;
  nextRetry_ = now + kRetrySeconds;
  RetryNow();
}

bool PrefStore::RetryNow() {
  if (unsavedReason_.empty()) return true;
  if (readOnly_ || batchDepth_ > 0) return false;
  // A retry does not wait for a lock: the next one comes soon enough.
  if (db_) sqlite3_busy_timeout(db_, 0);
  bool saved = (!unread_ || ReadLate()) && SaveAll();
  if (db_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (!saved) return false;
  unsavedReason_.clear();
  report_("Stored progress at " + path_ + " is saved again");
  return true;
}

// Everything waiting in memory, in one transaction: all of it or none. It
// stays waiting until a COMMIT has succeeded; a failure anywhere rolls the
// whole of it back, so the disk never holds half of a batch.
bool PrefStore::SaveAll() {
  bool ok = Run(begin_, "starting to save");
  for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) ok = WriteRow(*key, values_.at(*key));
  if (ok) ok = Run(commit_, "saving");
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) {
      rollback_.Step();
      rollback_.Reset();
    }
    return false;
  }
  unsaved_.clear();
  return true;
}

bool PrefStore::WriteRow(std::string_view key, const Value& value) {
  upsert_.BindText(1, key);
  upsert_.BindInt(2, static_cast<int>(value.index()) + 1);
  if (const int* number = std::get_if<int>(&value)) {
    upsert_.BindInt(3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    // A float widens to a double and narrows back without loss.
    upsert_.BindDouble(3, *real);
  } else {
    upsert_.BindText(3, std::get<std::string>(value));
  }
  return Run(upsert_, "saving", key);
}

bool PrefStore::Run(SqliteStatement& statement, std::string_view doing, std::string_view key) {
  int code = statement.Step();
  if (code == SQLITE_DONE) {
    statement.Reset();
    return true;
  }
  std::string detail =
      std::string(doing) + (key.empty() ? "" : " \"" + std::string(key) + "\"") + ": " + sqlite3_errmsg(db_);
  statement.Reset();
  std::string reason = Because(code);
  if (unsavedReason_.empty()) report_("Stored progress at " + path_ + " failed while " + detail);
  NoteUnsaved(reason);
  return false;
}

void PrefStore::BeginBatch() { ++batchDepth_; }

// The batch's sets waited in memory; they are saved here, with anything an
// earlier failure left waiting. While the disk refuses they wait on, whole,
// for the next retry.
void PrefStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (readOnly_ || !unsavedReason_.empty() || unsaved_.empty()) return;
  SaveAll();
}

}  // namespace engine
