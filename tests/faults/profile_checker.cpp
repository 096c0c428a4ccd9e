/*
 * Judges the state of a saved profile, first through the game's own store and then through SQLite
 * directly. Reopen opens the folder as the game would, dumps its values as JSON, looks for files
 * set aside as damaged, and passes the database to RowProblems. RowProblems adds the Verdict on a
 * scratch copy to a check of each row's type, storage and range. Findings are returned as text, an
 * empty string or list meaning nothing was found, except that Verdict answers "ok".
 */
#include "faults/profile_checker.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/state_dump.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "platform/services/sqlite_pref_store.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

// Stored type codes as the store writes them.
constexpr int kTypeInt = 0;
// The value column holds the float's 32 bits as an integer, not as an SQLite real.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr std::array kIntKeys = {keys::Coins,
                                 keys::Gems,
                                 keys::HighScore,
                                 keys::ScoreMultiplier,
                                 keys::Died,
                                 keys::Music,
                                 keys::Sound,
                                 keys::FirstTimeLaunch,
                                 keys::Shields,
                                 keys::Lifes,
                                 keys::GamesBeforeLastSSS,
                                 keys::SelectedPlayer,
                                 keys::HeadStarts};
// These also appear in kIntKeys: the sign is tested only on rows typed int, and a row with another
// type is caught by KeyProblem.
constexpr std::array kNeverNegative = {keys::Coins, keys::Gems, keys::Died, keys::HighScore, keys::GamesBeforeLastSSS};
// Tick counts are kept as decimal text, so these keys must have the string type.
constexpr std::array kStampKeys = {keys::LastWheel, keys::LastAdGem, keys::LastAdTime};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view key) {
  for (std::string_view k : list)
    if (k == key) return true;
  return false;
}

// Checks a row by its type code alone, whatever its key, and returns the first mismatch or an
// empty string. Storage is tested before `number` is used, because SQLite converts a text or blob
// to some integer too.
std::string KindProblem(std::string_view key, int type, int storage, std::int64_t number) {
  const std::string where = "key '" + std::string(key) + "'";
  if (type == kTypeInt) {
    if (storage != SQLITE_INTEGER) return where + ": int stored as SQLite type " + std::to_string(storage);
    // SQLite integers have 64 bits, so a value such as 3000000000 would be stored without
    // complaint yet not fit an int.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
      return where + ": int out of range: " + std::to_string(number);
    if (OneOf(kNeverNegative, key) && number < 0) return where + " is negative: " + std::to_string(number);
    return {};
  }
  if (type == kTypeFloat) {
    // The bound is unsigned because the sign bit is part of the pattern: 1.0f is 1065353216, while
    // -1.0f is 3212836864, above the int32 maximum.
    if (storage != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<std::uint32_t>::max())
      return where + ": float bits not a 32-bit pattern";
    return {};
  }
  if (type == kTypeString) {
    if (storage != SQLITE_BLOB && storage != SQLITE_TEXT)
      return where + ": string stored as SQLite type " + std::to_string(storage);
    return {};
  }
  return where + ": unknown type code " + std::to_string(type);
}

// Checks that a known key has the type it should; keys in none of the lists pass.
std::string KeyProblem(std::string_view key, int type, std::string_view text) {
  const std::string where = "key '" + std::string(key) + "'";
  if (OneOf(kIntKeys, key) && type != kTypeInt)
    return where + " should be an int, has type code " + std::to_string(type);
  if (key == keys::CurrentXp && type != kTypeFloat) return where + " should be a float";
  if (!OneOf(kStampKeys, key)) return {};
  std::int64_t ticks = 0;
  // The type is tested first, so only string rows reach the parser.
  if (type != kTypeString || !Clock::ParseTicks(text, ticks) || ticks < 0)
    return where + " is not a tick count: '" + std::string(text) + "'";
  return {};
}

// In WAL mode the newest commits may exist only in the -wal file, so copying the database alone
// could lose them.
bool CopyWithCompanions(const fs::path& dbFile, const fs::path& toFolder, fs::path& copy) {
  std::error_code ec;
  fs::create_directories(toFolder, ec);
  copy = toFolder / dbFile.filename();
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = dbFile.string() + suffix;
    // A missing companion is normal, for instance after a clean close.
    if (!fs::exists(from, ec)) continue;
    fs::copy_file(from, copy.string() + suffix, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

// "ok" when the prefs table, if there is one, reads to the end.
std::string ReadEveryRow(sqlite3* db) {
  sqlite3_stmt* rows = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
  std::string verdict = "ok";
  if (code == SQLITE_OK) {
    // The empty body is enough: stepping makes SQLite read each row, and a read error ends the
    // loop with a code other than SQLITE_DONE.
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) verdict = sqlite3_errmsg(db);
  } else if (std::string(sqlite3_errmsg(db)).find("no such table") == std::string::npos) {
    verdict = sqlite3_errmsg(db);  // a file without the table yet is a profile never saved to
  }
  sqlite3_finalize(rows);
  return verdict;
}

}  // namespace

ProfileChecker::Look ProfileChecker::Reopen(const fs::path& folder) {
  Look look;
  Log log;
  {
    // The store lives only in this block, so it is closed before the log is collected and before
    // RowProblems opens the same file.
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open((folder / kFileName).string(), log);
    look.opened = store != nullptr;
    if (store) look.json = DumpPrefs(*store).ToJson();
  }
  look.logLines.assign(log.Lines().begin(), log.Lines().end());
  // True for any file set aside in the folder, including one left by an earlier opening.
  look.setAside = !AsideFiles(folder).empty();
  if (!look.opened) return look;
  look.problems = RowProblems(folder / kFileName);
  return look;
}

std::vector<fs::path> ProfileChecker::AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  const std::string prefix = std::string(kFileName) + ".damaged-";
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // rfind at position 0 tests for the prefix. Leaving out the -wal and -shm companions makes one
    // damaged database count once.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

// Works on a copy because opening and closing a WAL database can fold the -wal file into it and
// delete it, which would alter the evidence.
std::string ProfileChecker::Verdict(const fs::path& dbFile) {
  // Checks may run on several threads at once: each gets its own scratch folder.
  static std::atomic<int> serial{0};
  const fs::path scratch = fs::temp_directory_path() /
                           ("updraft-quick-check-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::path copy;
  std::error_code ec;
  // An earlier process with the same pid may have left this folder behind, and a stale -wal in it
  // would be paired with the new copy.
  fs::remove_all(scratch, ec);
  if (!CopyWithCompanions(dbFile, scratch, copy)) return "could not copy " + dbFile.string();
  sqlite3* db = nullptr;
  std::string verdict;
  // Without SQLITE_OPEN_CREATE a missing file is an error; otherwise a new, empty database would
  // pass as "ok".
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message and must be closed, as
    // happens below.
    verdict = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
      verdict = sqlite3_errmsg(db);
    } else if (sqlite3_step(check) != SQLITE_ROW) {
      verdict = sqlite3_errmsg(db);
    } else {
      // A sound database gives the single row "ok"; otherwise only the first reported problem is
      // kept.
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (verdict == "ok") verdict = ReadEveryRow(db);
  }
  sqlite3_close(db);
  fs::remove_all(scratch, ec);
  return verdict;
}

// A bad verdict does not stop the row check, so the list can hold findings from both.
std::vector<std::string> ProfileChecker::RowProblems(const fs::path& dbFile) {
  std::vector<std::string> problems;
  const std::string verdict = Verdict(dbFile);
  if (verdict != "ok") problems.push_back("integrity_check: " + verdict);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    problems.push_back(std::string("cannot open for the row check: ") + (db ? sqlite3_errmsg(db) : "?"));
    sqlite3_close(db);
    return problems;
  }
  sqlite3_stmt* rows = nullptr;
  // A missing table is reported here, although ReadEveryRow lets it pass.
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
    problems.push_back(std::string("no prefs table: ") + sqlite3_errmsg(db));
  } else {
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
      const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      const std::string key = keyText ? keyText : "";
      const int type = sqlite3_column_int(rows, 1);
      // The storage type is read before the value, since SQLite leaves it undefined once a column
      // access has converted the value.
      const int storage = sqlite3_column_type(rows, 2);
      const std::int64_t number = sqlite3_column_int64(rows, 2);
      const void* bytes = sqlite3_column_blob(rows, 2);
      // The explicit length keeps embedded zero bytes; an empty blob comes back as a null pointer
      // with length 0.
      const std::string text(bytes ? static_cast<const char*>(bytes) : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
      // One row can give two problems: Coins with type code 2 and an integer value fails both as a
      // string stored as SQLite type 1 and as a key that should be an int.
      for (const std::string& p : {KindProblem(key, type, storage, number), KeyProblem(key, type, text)})
        if (!p.empty()) problems.push_back(p);
    }
    // Only SQLITE_DONE proves the whole table was read.
    if (code != SQLITE_DONE) problems.push_back(std::string("reading rows: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return problems;
}

// Goes through the same dump as Reopen, so a never-used profile can be compared with a reopened
// one as plain text.
std::string ProfileChecker::EmptyJson() {
  MemoryPrefStore empty;
  return DumpPrefs(empty).ToJson();
}

}  // namespace updraft
