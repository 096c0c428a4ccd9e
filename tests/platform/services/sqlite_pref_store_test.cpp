/*
 * Runs the SQLite store on real files in a temporary folder and checks what survives reopening,
 * damage, a full disk, foreign locks and killed processes. The fixture gives each test an empty
 * folder and one log, so a test can demand exact log lines or none. A raw second connection plays
 * another program, and forked children play copies of the game that die while holding the profile.
 * An open store keeps other stores off its profile, so the tests close one before they reopen the
 * path.
 */
#include "platform/services/sqlite_pref_store.hpp"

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
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/log.hpp"
#include "platform/services/full_disk_vfs.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Floats are compared by their bits because a NaN is not equal to itself and -0.0f equals 0.0f.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// A second, independent connection to the profile, as another process would have.
class Connection {
 public:
  // There is no SQLITE_OPEN_CREATE here, so a missing profile fails the test instead of appearing
  // as a new empty file.
  explicit Connection(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~Connection() { sqlite3_close(db); }
  void Exec(const char* sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : sql);
    // SQLite allocates the message, so it has to be freed here; freeing null is allowed when there
    // was no error.
    sqlite3_free(message);
  }
  // Gives the first column of the first row. No row and a NULL value both come back as an empty
  // string, and numbers come back as text, so counts are compared with "0" or "1".
  std::string QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // The text belongs to the statement, so it is copied before the statement is finalized.
      result = text ? reinterpret_cast<const char*>(text) : "";
    }
    // An unfinalized statement would make sqlite3_close refuse and leave the connection, with its
    // locks, open.
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db = nullptr;
};

// Children leave through _exit, which skips the exit handlers they inherited from the test
// process. The codes tell the reasons apart: 2 for no store, 3 for a failed commit, 4 for a failed
// signal here and 5 for work that returned.
void SayReady(int fd) {
  if (write(fd, "r", 1) != 1) _exit(4);
}

// A child process that opens the profile and runs `work` on it, which never returns and calls
// SayReady once it has got going. The child's id once it has, else -1 (and the child is reaped).
template <class Work>
pid_t ForkWithStore(const std::string& path, Work work) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    Log childLog;
    auto store = SqlitePrefStore::Open(path, childLog);
    if (!store) _exit(2);
    work(*store, ready[1]);
    _exit(5);
  }
  // The parent has to drop its own write end first. Otherwise the read below would wait forever on
  // a child that died without a word, since end of file comes only when all writers are closed.
  close(ready[1]);
  char byte = 0;
  // One byte means the child is under way; 0 means it ended before it got there. A failed fork
  // skips the read.
  const bool going = child > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (going) return child;
  if (child > 0) waitpid(child, nullptr, 0);
  return -1;
}

class SqlitePrefStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and the test name keep parallel runs apart, and the removal clears leftovers
    // of a run that had the same id.
    dir = fs::temp_directory_path() / ("updraft-prefs-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "profile.db").string();
  }
  // Stores are locals of the test body, so they are already closed when the folder goes.
  void TearDown() override { fs::remove_all(dir); }

  // Expects success, so the tests of a refused open call SqlitePrefStore::Open themselves.
  std::unique_ptr<SqlitePrefStore> Open() {
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(path, log);
    EXPECT_NE(store, nullptr) << "open failed: " << (log.Lines().empty() ? "" : log.Lines().back());
    return store;
  }

  // A real profile big enough to span many pages, so damage can land mid-file.
  std::string MakeProfileBytes() {
    {
      auto store = Open();
      // 300 values of 500 characters make at least 150'000 bytes, well past the offset that the
      // page damage below writes to.
      for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
      EXPECT_TRUE(store->Commit());
    }
    return ReadBytes(path);  // closing the last connection folds the WAL into the file
  }

  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir)) {
      // The -wal and -shm companions are moved under the same .damaged- name; leaving them out
      // makes the result one entry per damaged database.
      std::string file = item.path().filename().string();
      if (file.find(".damaged-") != std::string::npos && file.find("-wal") == std::string::npos &&
          file.find("-shm") == std::string::npos) {
        found.push_back(item.path());
      }
    }
    return found;
  }

  fs::path dir;
  std::string path;
  Log log;
};

TEST_F(SqlitePrefStoreTest, EveryTypeRoundTripsThroughTheFile) {
  const int ints[] = {0, 1, -1, INT_MIN, INT_MAX, 123456789};
  // The last two values are NaNs with distinct bits, one quiet and one signalling with its sign
  // set. SQLite turns a NaN bound as a double into NULL, so they survive only if they are stored
  // in another form.
  const float floats[] = {0.0f,    -0.0f,        1.5f, -3.25e-7f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX,
                          INFINITY, -INFINITY, std::bit_cast<float>(0x7fc01234u), std::bit_cast<float>(0xffbfffffu)};
  // The explicit length of 10 carries the string past its embedded nul, where a plain literal
  // would end.
  const std::string strings[] = {"", "plain", std::string("nul\0inside", 10), "\xff\xfe\x80 not utf-8",
                                 "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", std::string(20000, 'z')};
  {
    auto store = Open();
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("int." + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("float." + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store->SetString("string." + std::to_string(i), strings[i]);
    // The empty string is a key like any other.
    store->SetInt("", 77);
    store->SetInt("key with spaces and \xc3\xa9", 78);
    ASSERT_TRUE(store->Commit());
  }
  auto store = Open();
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("int." + std::to_string(i), 42), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(Bits(store->GetFloat("float." + std::to_string(i), 42.0f)), Bits(floats[i])) << i;
  }
  for (std::size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_TRUE(store->HasKey("string." + std::to_string(i)));
    // The fallback is not empty, so an empty result proves that the empty string was stored and
    // not lost.
    EXPECT_EQ(store->GetString("string." + std::to_string(i), "fallback"), strings[i]) << i;
  }
  EXPECT_EQ(store->GetInt("", 0), 77);
  EXPECT_EQ(store->GetInt("key with spaces and \xc3\xa9", 0), 78);
  EXPECT_EQ(store->GetFloat("int.1", -5.0f), -5.0f);  // types survive the file too
  EXPECT_EQ(store->GetString("float.2", "fb"), "fb");
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePrefStoreTest, UpdatesDeletionsAndDeleteAllPersist) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "old");
    ASSERT_TRUE(store->Commit());
    store->DeleteKey("b");
    store->SetString("c", "new");
    // The key changes from int to float, so its row has to take on the new type along with the new
    // value.
    store->SetFloat("a", 0.5f);
    ASSERT_TRUE(store->Commit());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetFloat("a"), 0.5f);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("c"), "new");
    // The erase and the new key go out in one commit. The erase has to be applied first, or it
    // would take "after" with it.
    store->DeleteAll();
    store->SetInt("after", 9);
    ASSERT_TRUE(store->Commit());
  }
  auto store = Open();
  std::vector<PrefEntry> entries = store->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "after");
  EXPECT_EQ(entries[0].intValue, 9);
}

TEST_F(SqlitePrefStoreTest, UsesWriteAheadLogging) {
  auto store = Open();
  Connection other(path);
  // WAL mode is recorded in the database file, so a separate connection reports what the store
  // set.
  EXPECT_EQ(other.QueryText("PRAGMA journal_mode"), "wal");
}

// The writer is killed at varying moments while committing 100 keys per frame; whatever
// survives must be one whole frame, never a mix of two.
TEST_F(SqlitePrefStoreTest, KilledWriterLeavesOnlyWholeCommits) {
  constexpr int kKeys = 100;
  int lastGeneration = 0;
  // Each round goes on from what the last one left and waits 1.5 ms longer before the kill, from 0
  // up to 10.5 ms, to strike at different points of a commit.
  for (int round = 0; round < 8; ++round) {
    const pid_t child = ForkWithStore(path, [](SqlitePrefStore& store, int ready) {
      int start = store.GetInt("generation");
      for (int generation = start + 1;; ++generation) {
        // All keys of a frame carry the same number, so a half-applied commit would show as two
        // different numbers.
        for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), generation);
        store.SetString("label", "frame " + std::to_string(generation));
        store.SetInt("generation", generation);
        if (!store.Commit()) _exit(3);
        // Signals after this child's second commit: starting from 10, it has committed 11 and 12
        // by then. That is why the parent can demand at least two generations more than before.
        if (generation == start + 2) SayReady(ready);
      }
    });
    ASSERT_GT(child, 0) << "writer never got going";
    usleep(static_cast<useconds_t>(round * 1500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Death by the signal shows that the writer was still running; an exit with 3 would mean that
    // one of its commits failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with " << WEXITSTATUS(status);

    auto store = Open();
    int generation = store->GetInt("generation");
    // Commits finished before the signal have to be there, since killing a process does not take
    // back what it already handed to the system.
    EXPECT_GE(generation, lastGeneration + 2) << "round " << round;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->GetInt("key" + std::to_string(k)), generation) << "key" << k;
    EXPECT_EQ(store->GetString("label"), "frame " + std::to_string(generation));
    lastGeneration = generation;
  }
  EXPECT_FALSE(log.Contains("damaged"));
}

// The grant and the row of its transaction travel in one commit: a refused commit keeps both
// back, and the row reads as saved only once the file has it.
TEST_F(SqlitePrefStoreTest, TheLedgerIsSavedWithTheKeysInOneCommitAndSurvivesAnErase) {
  auto store = Open();
  auto other = std::make_unique<Connection>(path);
  // Takes the write lock without changing anything. In WAL mode this blocks the store's commit but
  // not readers.
  other->Exec("BEGIN IMMEDIATE");
  store->SetInt("Coins", 7500);
  store->RecordTransaction("GPA.1", "buy7500coins");
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->HasTransaction("GPA.1"));
  // After the refused commit the two answers differ, which is how a caller tells a recorded
  // transaction from a saved one.
  EXPECT_FALSE(store->TransactionSaved("GPA.1"));
  other->Exec("ROLLBACK");
  other.reset();
  ASSERT_TRUE(store->Commit());
  EXPECT_TRUE(store->TransactionSaved("GPA.1"));
  // The id alone decides: another product under the same id changes nothing, and the query below
  // still finds buy7500coins.
  store->RecordTransaction("GPA.1", "buy25gems");  // a repeat adds nothing
  EXPECT_FALSE(store->HasPendingChanges());
  // The erase takes the keys but spares the ledger, so Coins is gone below while the transaction
  // still counts as saved.
  store->DeleteAll();
  ASSERT_TRUE(store->Commit());
  store.reset();

  Connection check(path.c_str());
  EXPECT_EQ(check.QueryText("SELECT product FROM ledger WHERE transaction_id = 'GPA.1'"), "buy7500coins");
  EXPECT_EQ(check.QueryText("SELECT count(*) FROM prefs WHERE key = 'Coins'"), "0");
  auto reopened = Open();
  EXPECT_TRUE(reopened->TransactionSaved("GPA.1"));
  EXPECT_EQ(reopened->TransactionCount(), 1u);
  EXPECT_FALSE(log.Contains("damaged"));
}

TEST_F(SqlitePrefStoreTest, FailedCommitLogsOnceAndRetriesLater) {
  auto store = Open();
  store->SetInt("kept", 1);
  ASSERT_TRUE(store->Commit());

  auto other = std::make_unique<Connection>(path);
  // The lock is held across both tries, so the second failure has the same cause as the first and
  // adds no line to the log.
  other->Exec("BEGIN IMMEDIATE");  // holds the write lock, as a stuck process would
  store->SetInt("kept", 2);
  store->SetString("new", "value");
  EXPECT_FALSE(store->Commit());
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("kept"), 2);
  ASSERT_EQ(log.Lines().size(), 1u) << "a disk that stays broken must not flood the log";
  EXPECT_TRUE(log.Contains("error: could not save profile " + path));
  // The count is of waiting keys, here "kept" and "new".
  EXPECT_TRUE(log.Contains("keeping 2 changes to retry"));

  other->Exec("ROLLBACK");
  other.reset();
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingChanges());
  // The recovery is logged as well, so the log shows where the trouble ended.
  EXPECT_TRUE(log.Contains("is saving again"));
  store.reset();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("kept"), 2);
  EXPECT_EQ(reopened->GetString("new"), "value");
}

TEST_F(SqlitePrefStoreTest, DamagedFilesAreMovedAsideAndAFreshProfileStarts) {
  struct Case {
    const char* name;
    std::string (*damage)(std::string profile);
  };
  // Each function takes the bytes of a whole profile and returns what to put in its place. The
  // cases break at different depths: no SQLite header at all, half of the pages gone, 60 bytes
  // left of a 100-byte header, and one bad stretch behind a good header.
  const Case cases[] = {
      {"garbage",
       [](std::string) {
         std::string bytes(8192, '\0');
         std::uint32_t x = 12345;
         // The fixed start value gives the same bytes on each run. Unsigned arithmetic wraps
         // without harm, and the top eight bits of each step become the byte.
         for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         return bytes;
       }},
      {"text", [](std::string) { return std::string("my save game, please keep\n"); }},
      {"truncated to half", [](std::string profile) { return profile.substr(0, profile.size() / 2); }},
      {"truncated inside the header", [](std::string profile) { return profile.substr(0, 60); }},
      {"overwritten page",
       [](std::string profile) {
         // Starts at offset 20480 and leaves the header whole, so the file still looks like a
         // database until the later pages are checked.
         for (std::size_t i = 4096 * 5; i < 4096 * 5 + 600; ++i) profile[i] = '\xaa';
         return profile;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string damaged = c.damage(MakeProfileBytes());
    WriteBytes(path, damaged);
    // The leftover WAL belongs to the damaged file and has to move with it, or it would end up
    // beside the fresh profile.
    WriteBytes(path + "-wal", "stale wal bytes");
    log.Clear();

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::Open(path, log);
    std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);

    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::string asideName = aside[0].string();
    EXPECT_TRUE(std::regex_match(asideName, std::regex(".*/profile\\.db\\.damaged-[0-9]{8}-[0-9]{6}"))) << asideName;
    // The copy has to match byte for byte, so the store may not repair or write to the file before
    // moving it.
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    EXPECT_EQ(ReadBytes(asideName + "-wal"), "stale wal bytes");

    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front();
    EXPECT_EQ(line.rfind("error: profile " + path + " is damaged (", 0), 0u) << line;
    EXPECT_NE(line.find("); moved it to " + asideName + " and starting a fresh profile"), std::string::npos) << line;
    // Comparing the whole output shows that the line is printed once and that nothing else is.
    EXPECT_EQ(printed, "updraft: " + line + "\n");

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Commit());
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "the fresh profile opens cleanly";
  }
}

// Databases SQLite reads whole but that are not profiles, and ones still fresh enough to adopt.
TEST_F(SqlitePrefStoreTest, OnlyAProfileOrAnEmptyDatabaseIsAdopted) {
  struct Case {
    const char* name;
    const char* sql;
    bool setAside;
  };
  const Case cases[] = {
      {"prefs_of_another_shape", "CREATE TABLE prefs (name TEXT, score REAL)", true},
      {"another_programs_tables", "CREATE TABLE scores (player TEXT, score INTEGER); INSERT INTO scores VALUES ('a', 1)",
       true},
      {"a_profile_with_a_stranger_beside_it",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); CREATE TABLE extra (x)",
       true},
      {"prefs_without_its_unique_key", "CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, value)", true},
      {"a_view_and_nothing_else", "CREATE VIEW v AS SELECT 1", true},
      {"no_tables_at_all", "PRAGMA user_version = 7", false},
      {"our_own_empty_table",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", false},
      {"a_profile_with_its_ledger",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
       "CREATE TABLE ledger (transaction_id TEXT PRIMARY KEY NOT NULL, product TEXT NOT NULL)",
       false},
      {"a_ledger_without_its_unique_key",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
       "CREATE TABLE ledger (transaction_id TEXT NOT NULL, product TEXT NOT NULL)",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    fs::remove_all(dir);
    fs::create_directories(dir);
    sqlite3* maker = nullptr;
    // Plain sqlite3_open creates the file, which Connection would refuse to do.
    ASSERT_EQ(sqlite3_open(path.c_str(), &maker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(maker, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(maker);
    // Taken after the close, so these are the final bytes that the moved copy has to match.
    const std::string before = ReadBytes(path);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u);
    EXPECT_EQ(log.Contains("is damaged"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(ReadBytes(aside[0]), before) << "the stranger's database is kept as it was";
    }
    // Written twice: a table without its unique key would now hold two rows.
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Commit());
    store->SetInt("fresh", 2);
    ASSERT_TRUE(store->Commit());
    store.reset();
    Connection check(path.c_str());
    EXPECT_EQ(check.QueryText("SELECT count(*) FROM prefs WHERE key = 'fresh'"), "1");
    // Looks for anything foreign left in the schema. The automatic index behind a text primary key
    // carries its table's name, as in sqlite_autoindex_prefs_1, so the patterns pass over it too.
    EXPECT_EQ(check.QueryText("SELECT count(*) FROM sqlite_master WHERE name NOT LIKE '%prefs%' AND "
                              "name NOT LIKE '%ledger%'"),
              "0");
  }
}

TEST_F(SqlitePrefStoreTest, DamageTwiceInOneSecondKeepsBothCopies) {
  // The first pass leaves a fresh profile behind, which the second overwrites, so both opens meet
  // damage. They usually fall within the same second and would get the same time in their names;
  // the second move must not replace the first copy.
  for (int i = 0; i < 2; ++i) {
    WriteBytes(path, "not a database, take " + std::to_string(i));
    auto store = Open();
  }
  std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::string contents = ReadBytes(aside[0]) + ReadBytes(aside[1]);
  EXPECT_NE(contents.find("take 0"), std::string::npos);
  EXPECT_NE(contents.find("take 1"), std::string::npos);
}

TEST_F(SqlitePrefStoreTest, EmptyFileIsAFreshProfile) {
  // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside and
  // nothing to report.
  WriteBytes(path, "");
  auto store = Open();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(AsideFiles().empty());
  store->SetString("name", "pilot");
  ASSERT_TRUE(store->Commit());
  store.reset();
  EXPECT_EQ(Open()->GetString("name"), "pilot");
}

TEST_F(SqlitePrefStoreTest, UnreachablePathGivesNullAndSaysWhy) {
  // A file in the folder's place stops the open for every user, whereas permissions would not hold
  // back root.
  std::string blocker = (dir / "not-a-folder").string();
  WriteBytes(blocker, "a file where a folder should be");
  std::string badPath = blocker + "/profile.db";

  testing::internal::CaptureStderr();
  auto store = SqlitePrefStore::Open(badPath, log);
  std::string printed = testing::internal::GetCapturedStderr();
  // With nothing to read and nowhere to write there is no store at all, unlike the full disk,
  // where the old values are still played on.
  EXPECT_EQ(store, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("error: cannot open profile " + badPath + " ("));
  EXPECT_TRUE(log.Contains("progress will not be saved this session"));
  EXPECT_NE(printed.find("updraft: error: cannot open profile"), std::string::npos);
  EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

// Null means that the open or the first commit failed. A caller that drops the result closes the
// store at once and is left with a finished profile; one that keeps it also keeps the profile in
// use.
std::unique_ptr<SqlitePrefStore> MakeCoins(const std::string& path, Log& log, int coins) {
  auto store = SqlitePrefStore::Open(path, log);
  if (!store) return nullptr;
  store->SetInt("Coins", coins);
  if (!store->Commit()) return nullptr;
  return store;
}

// A full disk when the game starts (no room for the -shm index) is the disk's fault, not the
// file's: the coins are played on, nothing is moved or replaced, and saving resumes with space.
TEST_F(SqlitePrefStoreTest, AFullDiskAtStartLeavesTheProfileInPlaceAndSavesOnceSpaceReturns) {
  for (bool spaceReturnsWhilePlaying : {false, true}) {
    SCOPED_TRACE(spaceReturnsWhilePlaying ? "space returns while playing" : "space returns after quitting");
    log.Clear();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The store is a temporary that is gone by the end of this statement, so the bytes read next
    // are those of a closed profile.
    ASSERT_NE(MakeCoins(path, log, 500), nullptr);
    const std::string before = ReadBytes(path);
    log.Clear();
    {
      // Declared before the store, so it is destroyed after it: the store's connection has to be
      // closed while this VFS is still registered.
      FullDiskVfs disk(true);
      testing::internal::CaptureStderr();
      auto store = SqlitePrefStore::Open(path, log);
      const std::string printed = testing::internal::GetCapturedStderr();
      ASSERT_NE(store, nullptr) << (log.Lines().empty() ? "" : log.Lines().back());
      // The values were read although no connection for saving could be made, so a non-null store
      // does not mean that commits will work.
      EXPECT_FALSE(store->Connected());
      EXPECT_EQ(store->GetInt("Coins"), 500) << "what the file holds is played on";
      ASSERT_EQ(log.Lines().size(), 1u);
      const std::string& line = log.Lines().front();
      EXPECT_EQ(line.rfind("error: cannot open profile " + path + " for saving (", 0), 0u) << line;
      EXPECT_NE(line.find("leaving the file as it is and retrying to save"), std::string::npos) << line;
      EXPECT_EQ(printed, "updraft: " + line + "\n");

      store->SetInt("Coins", 530);
      EXPECT_FALSE(store->Commit());
      // The wait outlasts the reconnect interval, so that the next commit comes when a new try at
      // the file is due.
      std::this_thread::sleep_for(SqlitePrefStore::kReconnectInterval + std::chrono::milliseconds(100));
      EXPECT_FALSE(store->Commit()) << "still full: the retry fails";
      EXPECT_EQ(log.Lines().size(), 1u) << "said once, not at every retry";
      EXPECT_EQ(ReadBytes(path), before);
      EXPECT_TRUE(AsideFiles().empty());

      if (spaceReturnsWhilePlaying) {
        disk.SetFull(false);
        // The failed retry counts as a try too, so a full interval is waited out again before this
        // commit.
        std::this_thread::sleep_for(SqlitePrefStore::kReconnectInterval + std::chrono::milliseconds(100));
        EXPECT_TRUE(store->Commit());
        EXPECT_TRUE(store->Connected());
        EXPECT_TRUE(log.Contains("is open for saving again"));
      }
    }
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_FALSE(log.Contains("damaged"));
    // The disk object is gone and the system's VFS is back. Without space the 530 was never
    // written, so the file still gives 500.
    EXPECT_EQ(Open()->GetInt("Coins"), spaceReturnsWhilePlaying ? 530 : 500);
  }
}

// Another program holding the file locked: a lock, not damage. What can be read is played on
// and saved once the lock is let go.
TEST_F(SqlitePrefStoreTest, AProfileLockedByAnotherProgramIsPlayedOnAndSavedOnceFree) {
  ASSERT_NE(MakeCoins(path, log, 500), nullptr);
  const std::string before = ReadBytes(path);
  log.Clear();
  auto other = std::make_unique<Connection>(path);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
  // readers out as well.
  other->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
  testing::internal::CaptureStderr();
  auto store = SqlitePrefStore::Open(path, log);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->Connected());
  EXPECT_EQ(store->GetInt("Coins"), 500);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("error: cannot open profile " + path + " for saving (database is locked)"));
  store->SetInt("Coins", 510);
  // A refused commit leaves 510 pending in memory, and the later commit saves it without another
  // SetInt.
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(ReadBytes(path), before);

  other->Exec("ROLLBACK");
  // The rollback is not enough, since exclusive locking mode keeps the file lock until the
  // connection closes.
  other.reset();
  std::this_thread::sleep_for(SqlitePrefStore::kReconnectInterval + std::chrono::milliseconds(100));
  EXPECT_TRUE(store->Commit());
  store.reset();
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(Open()->GetInt("Coins"), 510);
}

TEST_F(SqlitePrefStoreTest, ASecondStoreOnTheSameProfileIsRefusedUntilTheFirstCloses) {
  auto first = MakeCoins(path, log, 500);
  ASSERT_NE(first, nullptr);
  testing::internal::CaptureStderr();
  // Null this time, where a full disk or a lock held by another program still gives a store: two
  // copies of the game must not save to one profile.
  EXPECT_EQ(SqlitePrefStore::Open(path, log), nullptr);
  const std::string printed = testing::internal::GetCapturedStderr();
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines().front();
  EXPECT_EQ(line, "error: profile " + path + " is in use by another copy of the game (it holds " + path +
                      ".lock); this copy plays on a profile that will not be saved");
  EXPECT_EQ(printed, "updraft: " + line + "\n");

  first->SetInt("Coins", 510);
  EXPECT_TRUE(first->Commit()) << "the first copy saves as before";
  // Closing the first store is what frees the profile; the Open below would fail its check
  // otherwise.
  first.reset();
  EXPECT_EQ(Open()->GetInt("Coins"), 510) << "free again once the first closes";
}

// The system lets go of the lock when its holder dies, however it dies.
TEST_F(SqlitePrefStoreTest, AKilledHolderLeavesTheProfileFree) {
  const pid_t child = ForkWithStore(path, [](SqlitePrefStore&, int ready) {
    // The signal comes after the child's open, so the profile is surely held when the parent tries
    // it. The endless pause keeps the store open until the kill.
    SayReady(ready);
    for (;;) pause();
  });
  ASSERT_GT(child, 0) << "the holder never opened the profile";
  testing::internal::CaptureStderr();
  EXPECT_EQ(SqlitePrefStore::Open(path, log), nullptr) << "held by the child";
  testing::internal::GetCapturedStderr();
  kill(child, SIGKILL);
  int status = 0;
  // Waiting until the child is gone makes sure that its descriptors, and the lock with them, are
  // released before the reopen.
  waitpid(child, &status, 0);
  log.Clear();
  EXPECT_NE(Open(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePrefStoreTest, RowsOfUnknownKindAreSkippedWithAWarning) {
  {
    auto store = Open();
    store->SetInt("good", 5);
    ASSERT_TRUE(store->Commit());
  }
  {
    Connection other(path);
    // Three rows, each wrong in its own way: 9 is no known type, 'abc' stands under type 1 where a
    // float belongs, and 9999999999 is above INT_MAX, 2147483647. The table itself keeps its
    // shape, so the rows are skipped one by one and the file stays in place.
    other.Exec("INSERT INTO prefs (key, type, value) VALUES ('odd', 9, 1), ('float-as-text', 1, 'abc'),"
               " ('too-big', 0, 9999999999)");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 5);
  EXPECT_FALSE(store->HasKey("odd"));
  EXPECT_FALSE(store->HasKey("float-as-text"));
  EXPECT_FALSE(store->HasKey("too-big"));
  // One warning for each bad row and none for the good one.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("warning: profile " + path + ": key 'odd' holds a value of an unknown kind; ignoring it"));
  EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace updraft
