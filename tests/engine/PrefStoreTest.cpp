#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/storage/PrefBatch.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/FullDiskVfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// mkdtemp replaces the X's in place and creates the folder, so it needs a writable string.
std::string MakeTempFolder() {
  std::string pattern = ::testing::TempDir() + "prefstore-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Gives an empty string when the file cannot be opened.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written when this returns.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A second, independent connection: what another process would find on disk.
struct RawDb {
  // Creates the database if it is absent, but not its folder.
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  // ASSERT needs a void function, and a failure ends only Exec, not the test that called it.
  void Exec(const std::string& sql) const {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Gives -1 when the table cannot be read. A failed prepare leaves the statement null, which step
  // answers with an error and finalize ignores.
  int Count() const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr);
    int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return count;
  }
  sqlite3* db = nullptr;
};

// Exactly one branch matches, so the setter follows the type held by the value.
void Set(PrefStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Compares floats by their bits, so -0.0 and 0.1f must come back exactly.
void ExpectHolds(const PrefStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key " + key);
  // Each key is read through all three getters: the one of its type must return the value, the
  // other two 0, 0.0f or an empty string.
  EXPECT_TRUE(store.HasKey(key));
  EXPECT_EQ(store.GetInt(key), std::holds_alternative<int>(value) ? std::get<int>(value) : 0);
  float expected = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key)), std::bit_cast<uint32_t>(expected));
  EXPECT_EQ(store.GetString(key), std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "");
}

class PrefStoreTest : public ::testing::Test {
 protected:
  // The stores are locals of the test bodies, so they are closed before their folder is removed.
  void TearDown() override { fs::remove_all(folder_); }

  // The callback writes into the fixture, which outlives every store a test opens this way.
  std::unique_ptr<PrefStore> Open() {
    return PrefStore::Open(path_, [this](const std::string& line) { reports_.push_back(line); });
  }

  // The copies kept aside of the store (or, with `of` "-wal", of its log).
  std::vector<std::string> DamagedCopies(const std::string& of = "") const {
    std::vector<std::string> names;
    std::regex pattern("prefs\\.db" + of + R"(\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
      std::string name = entry.path().filename().string();
      if (std::regex_match(name, pattern)) names.push_back(entry.path().string());
    }
    return names;
  }

  // Must stay above `path_`, which is built from it.
  std::string folder_ = MakeTempFolder();
  std::string path_ = folder_ + "/saves/prefs.db";  // the parent is created by the store
  std::vector<std::string> reports_;
};

TEST_F(PrefStoreTest, ValuesRoundTripInMemoryAndAfterReopen) {
  // The edges of each type, plus awkward keys: an empty one, and one with quotes that would break
  // an SQL statement if it were pasted into it. "WithNul" is given its length, or it would stop at
  // the zero byte.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"Zero", 0},
      {"Coins", 123456},
      {"Lowest", INT_MIN},
      {"Highest", INT_MAX},
      {"SfxVolume", 0.1f},
      {"NegativeZero", -0.0f},
      {"Tiny", FLT_TRUE_MIN},
      {"Huge", FLT_MAX},
      {"Endless", INFINITY},
      {"Empty", std::string()},
      {"Stage2Level7IsUnlocked", std::string("Yes")},
      {"Accents", std::string("Ĥéllo wörld ✨")},
      {"WithNul", std::string("a\0b", 3)},
      {"Long", std::string(20000, 'x')},
      {"", std::string("empty key")},
      {"x'); DROP TABLE prefs; --", 7},
  };
  auto store = Open();
  // All keys are written before any is checked, so one key overwriting another would show.
  for (const auto& [key, value] : cases) Set(*store, key, value);
  for (const auto& [key, value] : cases) ExpectHolds(*store, key, value);
  // Has to close first, as a second open store on this path is refused.
  store.reset();

  store = Open();
  for (const auto& [key, value] : cases) ExpectHolds(*store, key, value);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefStoreTest, MissingAndWrongTypeReadDefaults) {
  auto store = Open();
  EXPECT_FALSE(store->HasKey("Nothing"));
  store->SetInt("Number", 5);
  ExpectHolds(*store, "Number", 5);  // also reads it as float and string
  EXPECT_EQ(store->GetInt("Nothing"), 0);
  EXPECT_EQ(store->GetFloat("Nothing"), 0.0f);
  EXPECT_EQ(store->GetString("Nothing"), "");
}

TEST_F(PrefStoreTest, SetOfAnotherTypeReplacesTheValue) {
  auto store = Open();
  store->SetInt("Broom", 3);
  store->SetString("Broom", "Golden");
  ExpectHolds(*store, "Broom", std::string("Golden"));
  store->SetFloat("Broom", 2.5f);
  ExpectHolds(*store, "Broom", 2.5f);
  store.reset();

  // The temporary store closes at the end of this statement, before the raw connection looks at
  // the file.
  ExpectHolds(*Open(), "Broom", 2.5f);
  // One row: a set of another type replaces the old row and does not add one.
  EXPECT_EQ(RawDb(path_).Count(), 1);
}

TEST_F(PrefStoreTest, BatchCommitsOnceAtTheOutermostEnd) {
  auto store = Open();
  // A separate connection sees only what has been committed.
  RawDb disk(path_);
  {
    PrefBatch outer(*store);
    for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->BeginBatch();
    store->SetString("Inner", "Yes");
    // Ends only the inner batch; the outer one still holds everything back.
    store->EndBatch();
    EXPECT_EQ(disk.Count(), 0) << "nothing reaches the disk before the outermost end";
    EXPECT_EQ(store->GetString("Inner"), "Yes") << "the game reads its own sets at once";
  }
  // The 300 numbered keys and "Inner" arrive together when `outer` leaves its scope.
  EXPECT_EQ(disk.Count(), 301);

  // If this upset the nesting count, the single set below might not be written at once.
  store->EndBatch();  // unmatched: harmless
  store->SetInt("Single", 1);
  EXPECT_EQ(disk.Count(), 302) << "outside a batch a set is on disk when it returns";
  store.reset();
  EXPECT_EQ(Open()->GetInt("Key299"), 299);
}

// Each maker leaves a file that the store cannot use. Opening must move it aside unchanged, say so
// once and start empty.
TEST_F(PrefStoreTest, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
  auto randomBytes = [](const std::string& path) {
    // A fixed seed gives the same bytes on each run.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(path, bytes);
  };
  auto truncatedStore = [](const std::string& path) {
    {
      auto store = PrefStore::Open(path);
      // One commit for all 400 sets. Declared after the store, so the batch ends before the store
      // closes.
      PrefBatch batch(*store);
      for (int i = 0; i < 400; ++i) store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
    }
    // The store is closed by now, so this cuts a complete file in half.
    fs::resize_file(path, fs::file_size(path) / 2);
  };
  auto foreignWithLog = [](const std::string& path) {
    RawDb db(path);
    // Leave the log beside the file, as a program killed mid-run would.
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // In this mode new rows go to a log beside the file. The last connection normally folds the
    // log in and deletes it, and the option above prevents that.
    db.Exec("PRAGMA journal_mode=WAL");
    db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('witch', 9)");
  };
  // A valid store in everything but its version number.
  auto otherVersion = [](const std::string& path) {
    PrefStore::Open(path)->SetInt("Coins", 10);
    RawDb(path).Exec("PRAGMA user_version=99");
  };
  // The version is set to 1 but the columns are not the store's, so the table's shape has to be
  // checked too.
  auto otherTable = [](const std::string& path) {
    RawDb(path).Exec("CREATE TABLE prefs(k, v); PRAGMA user_version=1");
  };
  // The schema is right and only the type code of a row is unknown, which shows only when rows are
  // read.
  auto unknownRowType = [](const std::string& path) {
    PrefStore::Open(path)->SetInt("Coins", 10);
    RawDb(path).Exec("UPDATE prefs SET type=9");
  };
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"random bytes", randomBytes},   {"truncated store", truncatedStore}, {"foreign schema", foreignWithLog},
      {"other version", otherVersion}, {"other table", otherTable},         {"unknown row type", unknownRowType},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(folder_);
    // The makers that write raw files do not create folders.
    fs::create_directories(fs::path(path_).parent_path());
    reports_.clear();
    make(path_);
    // Read before opening, because opening moves the file away.
    std::string bytes = ReadBytes(path_);
    std::string log = fs::exists(path_ + "-wal") ? ReadBytes(path_ + "-wal") : "";

    auto store = Open();
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), bytes);
    if (!log.empty()) {
      // The log has to move with its file, or rows that exist only in it would be lost.
      EXPECT_EQ(ReadBytes(copies[0] + "-wal"), log);
    }
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(path_), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find(copies[0]), std::string::npos) << reports_[0];

    // Two of the makers saved Coins = 10, which must not leak into the fresh store.
    EXPECT_FALSE(store->HasKey("Coins"));
    store->SetInt("Coins", 42);
    store.reset();
    EXPECT_EQ(Open()->GetInt("Coins"), 42);
    // Still one: opening the fresh store again has nothing to report.
    EXPECT_EQ(reports_.size(), 1u);
  }
}

// The two openings come right after each other, so a name made from the time alone could repeat.
// Each store is a discarded temporary, closed before the next write.
TEST_F(PrefStoreTest, EachDamagedFileGetsItsOwnName) {
  fs::create_directories(fs::path(path_).parent_path());
  WriteBytes(path_, std::string(5000, 'A'));
  Open();
  WriteBytes(path_, std::string(5000, 'B'));
  Open();
  auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(ReadBytes(copies[0]), ReadBytes(copies[1]));
}

TEST_F(PrefStoreTest, UncreatableStoreThrows) {
  // A plain file stands where a folder is needed, so the path cannot be created.
  WriteBytes(folder_ + "/file", "not a folder");
  EXPECT_THROW(PrefStore::Open(folder_ + "/file/saves/prefs.db"), std::runtime_error);
}

// A log beside a good store that holds nothing of it (damaged, or another
// file's) is dropped by SQLite; it is kept aside as it was and the player's
// log says so (a log a cut-short run left is replayed silently).
TEST_F(PrefStoreTest, AStrayWriteAheadLogIsKeptAsideAndReported) {
  Open()->SetInt("Coins", 3);
  const std::string garbage(5000, 'w');
  WriteBytes(path_ + "-wal", garbage);
  auto store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 3);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("write-ahead log beside it (5000 bytes)"), std::string::npos) << reports_[0];
  auto kept = DamagedCopies("-wal");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), garbage);
  EXPECT_NE(reports_[0].find("kept it as " + kept[0]), std::string::npos) << reports_[0];
  EXPECT_TRUE(DamagedCopies().empty()) << "the store itself stays in place";
}

// Another program holding the write lock: sets stay in memory and say why,
// the wait is short, and what waited is saved once the lock is gone.
TEST_F(PrefStoreTest, ALockedStoreKeepsSetsInMemoryAndSavesThemLater) {
  Open()->SetInt("Coins", 1);
  auto store = Open();
  {
    RawDb other(path_);
    // IMMEDIATE takes the write lock now and not at the first write.
    other.Exec("BEGIN IMMEDIATE");
    other.Exec("INSERT OR REPLACE INTO prefs VALUES('Other', 1, 9)");
    // Must return normally and keep the value in memory, although the file cannot be written.
    store->SetInt("Coins", 250);
    store->SetString("Stage2IsUnlocked", "Yes");
    EXPECT_EQ(store->unsavedReason(), "the file is locked");
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_FALSE(store->RetryNow());  // still locked
    other.Exec("ROLLBACK");
  }
  // The rollback above released the lock, so both waiting sets can go to disk.
  EXPECT_TRUE(store->RetryNow());
  EXPECT_EQ(store->unsavedReason(), "");
  EXPECT_NE(reports_.back().find("saved again"), std::string::npos) << reports_.back();
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 250);
  EXPECT_EQ(store->GetString("Stage2IsUnlocked"), "Yes");
}

// A purchase on a full disk: the batch's COMMIT is what fails. The whole
// batch waits in memory, a retry on a disk still full saves nothing and says
// nothing, and the first retry that commits saves it, with a later purchase,
// as one. The disk meanwhile holds the state before both, never half of one.
TEST_F(PrefStoreTest, ABatchWhoseCommitFailsWaitsWholeAndIsSavedByTheFirstCommitThatSucceeds) {
  testing::FullDiskVfs disk;
  auto store = Open();
  store->SetInt("TotalCoins", 1000);
  auto buy = [&](const std::string& item, int price) {
    PrefBatch purchase(*store);
    store->SetInt("TotalCoins", store->GetInt("TotalCoins") - price);
    store->SetString(item + "IsUnlocked", "Yes");
  };
  disk.full = true;
  buy("Clothes4", 600);
  EXPECT_GT(disk.refusedWrites, 0) << "the commit never reached the disk";
  EXPECT_EQ(store->unsavedReason(), "the disk is full");
  EXPECT_EQ(store->GetInt("TotalCoins"), 400) << "the game goes on with what it set";
  EXPECT_FALSE(store->RetryNow());
  buy("Hat2", 75);
  {
    RawDb other(path_);
    EXPECT_EQ(other.Count(), 1) << "neither purchase is on the disk, not even in part";
  }
  for (const std::string& line : reports_) EXPECT_EQ(line.find("saved again"), std::string::npos) << line;

  disk.full = false;
  EXPECT_TRUE(store->RetryNow());
  EXPECT_EQ(store->unsavedReason(), "");
  EXPECT_NE(reports_.back().find("saved again"), std::string::npos) << reports_.back();
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("TotalCoins"), 325);
  EXPECT_EQ(store->GetString("Clothes4IsUnlocked"), "Yes");
  EXPECT_EQ(store->GetString("Hat2IsUnlocked"), "Yes");
}

// Another program holds the store locked when the game starts, so not even
// its progress can be read. The game plays on from memory; once the lock is
// gone the stored progress is read and wins over this run's sets of the same
// keys (made without it in view, they would overwrite it), and the keys the
// store did not hold are saved.
TEST_F(PrefStoreTest, AStoreLockedAtTheStartIsReadAndSavedOnceTheLockIsGone) {
  {
    auto first = Open();
    first->SetInt("TotalCoins", 5000);
    first->SetString("Stage2IsUnlocked", "Yes");
  }
  auto other = std::make_unique<RawDb>(path_);
  other->Exec("PRAGMA locking_mode=EXCLUSIVE");
  other->Exec("BEGIN EXCLUSIVE");
  other->Exec("UPDATE prefs SET value = value");
  std::unique_ptr<PrefStore> store;
  ASSERT_NO_THROW(store = Open());
  EXPECT_EQ(store->unsavedReason(), "the file is locked");
  EXPECT_FALSE(store->HasKey("TotalCoins"));
  store->SetInt("TotalCoins", 100);  // the first-run default, as the game writes it
  store->SetString("Stage3IsUnlocked", "No");
  EXPECT_FALSE(store->RetryNow());
  EXPECT_EQ(store->GetInt("TotalCoins"), 100);

  other.reset();
  EXPECT_TRUE(store->RetryNow());
  EXPECT_EQ(store->unsavedReason(), "");
  EXPECT_EQ(store->GetInt("TotalCoins"), 5000) << "the player's stored balance, not the run's default";
  EXPECT_EQ(store->GetString("Stage2IsUnlocked"), "Yes");
  store->SetInt("TotalCoins", 5040);
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("TotalCoins"), 5040);
  EXPECT_EQ(store->GetString("Stage3IsUnlocked"), "No");
  EXPECT_TRUE(DamagedCopies().empty());
}

// A store found damaged once the lock on it is gone is set aside as at the
// start, and what the run set is saved into a fresh one.
TEST_F(PrefStoreTest, AStoreLockedAtTheStartAndFoundDamagedLaterIsSetAside) {
  Open()->SetInt("TotalCoins", 5000);
  auto other = std::make_unique<RawDb>(path_);
  other->Exec("PRAGMA locking_mode=EXCLUSIVE");
  other->Exec("BEGIN EXCLUSIVE");
  other->Exec("UPDATE prefs SET value = value");
  auto store = Open();
  store->SetInt("TotalCoins", 100);
  other.reset();
  for (const char* companion : {"-wal", "-shm"}) fs::remove(path_ + companion);
  WriteBytes(path_, std::string(8192, 'x'));
  EXPECT_TRUE(store->RetryNow());
  EXPECT_EQ(DamagedCopies().size(), 1u);
  store.reset();
  EXPECT_EQ(Open()->GetInt("TotalCoins"), 100);
}

// Sets that could not be saved during the run get a last try at the close.
TEST_F(PrefStoreTest, WhatWaitedInMemoryIsSavedWhenTheStoreCloses) {
  auto store = Open();
  {
    RawDb other(path_);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("Coins", 7);
    other.Exec("ROLLBACK");
  }
  // No retry is called for here: closing the store has to do the saving.
  store.reset();
  EXPECT_EQ(Open()->GetInt("Coins"), 7);
}

TEST_F(PrefStoreTest, ASecondRunningCopyIsRefused) {
  auto first = Open();
  try {
    // Refused even within one process, so the guard holds per store and not per process.
    Open();
    FAIL() << "two copies held the same store";
  } catch (const StoreInUse& e) {
    EXPECT_NE(std::string(e.what()).find("in use by another running copy"), std::string::npos) << e.what();
  }
  first.reset();
  EXPECT_NO_THROW(Open());
}

// A store that cannot be written (as a player without the rights would find
// it): its progress is read, every set says it is not saved, and nothing on
// disk changes. Root may write anything, so the child gives its rights up.
TEST_F(PrefStoreTest, AReadOnlyStoreIsReadAndSaysThatNothingIsSaved) {
  {
    // Closed at the end of this scope, so the child finds a finished file and can open it.
    auto store = Open();
    store->SetInt("Coins", 40);
  }
  const std::string folder = fs::path(path_).parent_path().string();
  // Lets other users pass through the temporary folder, which mkdtemp made for its owner only.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Without write permission on the folder, no log or journal can be created beside the file
  // either.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  // The child leaves through _exit, so it never runs the fixture's teardown, which would delete
  // the folder under the parent.
  pid_t child = fork();
  if (child == 0) {
    // The group goes first: after giving up root, the process could no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    try {
      std::vector<std::string> lines;
      auto store = PrefStore::Open(path_, [&](const std::string& line) { lines.push_back(line); });
      if (store->GetInt("Coins") != 40) _exit(11);
      store->SetInt("Coins", 99);
      if (store->GetInt("Coins") != 99) _exit(12);
      if (store->unsavedReason() != "the file is read-only") _exit(13);
      // Exactly one report is expected for the one set that could not be saved.
      if (lines.size() != 1 || lines[0].find("can't be saved") == std::string::npos) _exit(14);
    } catch (...) {
      _exit(15);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Write access comes back before the checks, since an ASSERT may end the test and the teardown
  // still has to delete the folder.
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's check that failed (see the _exit codes above)";
  // The child's 99 lived only in its memory.
  EXPECT_EQ(Open()->GetInt("Coins"), 40);
}

// The child sets keys one by one (or ten to a batch) and after each completed
// set or batch writes the count to the pipe; the parent kills it with SIGKILL
// once it has heard of `killAfter` sets, plus a short extra delay.
struct KillCase {
  // The least number of sets the parent waits to hear of.
  int killAfter;
  int extraMicroseconds;
  bool batched;
};

// Computed from the index alone, so the parent can work out what the child wrote: 3 gives 18, 4
// gives 0.4 and 5 gives "v5".
Value ValueFor(int i) {
  switch (i % 3) {
    case 0: return i * 7 - 3;
    case 1: return static_cast<float>(i) * 0.1f;
    default: return "v" + std::to_string(i);
  }
}

// Exits with 2 when the pipe fails, 3 on an exception and 0 if it is never killed, which the
// parent treats as a failure.
[[noreturn]] void SetKeysUntilKilled(const std::string& path, int pipe, bool batched) {
  try {
    auto store = PrefStore::Open(path);
    const int step = batched ? 10 : 1;
    for (int done = 0; done < 1000000; done += step) {
      {
        // Ends before the count is sent, so a reported count covers only finished sets. With a
        // step of 1 the batch holds a single set.
        PrefBatch batch(*store);
        for (int i = done; i < done + step; ++i) Set(*store, "K" + std::to_string(i), ValueFor(i));
      }
      int count = done + step;
      // A write this small to a pipe is not split, so the parent never reads half a count.
      if (write(pipe, &count, sizeof count) != sizeof count) _exit(2);
    }
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

// Returns the last count the child managed to send, which may be higher than the one that
// triggered the kill.
int KillWriterAt(const std::string& path, const KillCase& kill) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    SetKeysUntilKilled(path, fds[1], kill.batched);
  }
  // While the parent held this end open, the read loop after the kill would never see the end of
  // the pipe.
  close(fds[1]);
  int reported = 0;
  int count;
  while (reported < kill.killAfter && read(fds[0], &count, sizeof count) == sizeof count) reported = count;
  std::this_thread::sleep_for(std::chrono::microseconds(kill.extraMicroseconds));
  ::kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(fds[0], &count, sizeof count) == sizeof count) reported = count;
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
  return reported;
}

TEST_F(PrefStoreTest, EverySetThatReturnedSurvivesSigkill) {
  // The pairs move the kill to different moments, from before the store may exist to the middle of
  // a long run.
  const KillCase cases[] = {
      {0, 0, false},  {0, 2000, false},   {1, 0, false}, {7, 300, false},
      {60, 0, false}, {250, 1000, false}, {10, 0, true}, {40, 700, true},
  };
  for (const KillCase& kill : cases) {
    SCOPED_TRACE("kill after " + std::to_string(kill.killAfter) + " sets +" + std::to_string(kill.extraMicroseconds) +
                 "us" + (kill.batched ? ", batched" : ""));
    fs::remove_all(folder_);
    int reported = KillWriterAt(path_, kill);
    // Batched counts rise in tens, so a limit of 10 or 40 is met exactly or passed.
    EXPECT_GE(reported, kill.killAfter);

    reports_.clear();
    auto store = Open();
    EXPECT_TRUE(reports_.empty()) << reports_.front();
    // Only reported keys are required. The child may have saved more and died before it could say
    // so.
    for (int i = 0; i < reported; ++i) ExpectHolds(*store, "K" + std::to_string(i), ValueFor(i));
    if (kill.batched) {
      // The batch cut short is all there or not there at all.
      bool first = store->HasKey("K" + std::to_string(reported));
      for (int i = reported; i < reported + 10; ++i) EXPECT_EQ(store->HasKey("K" + std::to_string(i)), first) << i;
    }
  }
}

TEST_F(PrefStoreTest, PrefsFacadeReachesTheStoreInUse) {
  // With no store in use, sets do nothing and reads give defaults.
  Prefs::Use(nullptr);
  Prefs::SetInt("Coins", 5);
  Prefs::SetString("Name", "x");
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(Prefs::GetFloat("Coins"), 0.0f);
  EXPECT_EQ(Prefs::GetString("Name"), "");

  auto store = Open();
  Prefs::Use(store.get());
  EXPECT_EQ(Prefs::Current(), store.get());
  EXPECT_FALSE(Prefs::HasKey("Coins")) << "sets without a store are dropped, not queued";
  Prefs::SetInt("Coins", 5);
  Prefs::SetFloat("MusicVolume", 0.5f);
  Prefs::SetString("Name", "x");
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(Prefs::GetString("Name"), "x");
  EXPECT_TRUE(Prefs::HasKey("Name"));
  // The facade holds a plain pointer to the local store, so it must let go before the store is
  // destroyed.
  Prefs::Use(nullptr);
}

}  // namespace
}  // namespace engine
