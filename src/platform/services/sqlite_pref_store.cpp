#include "platform/services/sqlite_pref_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/services/aside_name.hpp"
#include "platform/services/browser_storage.hpp"
#include "platform/services/file_lock.hpp"
#include "platform/services/log.hpp"

namespace updraft {

namespace {

// Long enough to ride out a brief checkpoint, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 200;

// Stored type codes; fixed numbers so reordering PrefType never misreads old profiles.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Floats are stored as their bit pattern: SQLite turns a NaN REAL into NULL, and the
// profile must give back exactly what was written. Strings are blobs so any bytes survive.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// The purchases granted, by the store's transaction id: a table of its own, so the keys stay
// exactly the profile's.
constexpr const char* kCreateLedger =
    "CREATE TABLE IF NOT EXISTS ledger ("
    "transaction_id TEXT PRIMARY KEY NOT NULL, product TEXT NOT NULL)";

int TypeCode(PrefType type) {
  switch (type) {
    case PrefType::Int: return kTypeInt;
    case PrefType::Float: return kTypeFloat;
    case PrefType::String: return kTypeString;
  }
  return kTypeInt;
}

// Codes that mean the bytes of the file are bad; anything else (a read-only folder, a full
// disk, another process holding a lock) is not the file's fault and must not move it aside.
// An I/O error or SQLITE_FULL says the disk failed, not that the bytes are bad.
bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The objects and columns our own kCreateTable and kCreateLedger make.
constexpr const char* kPrefsKeyIndex = "sqlite_autoindex_prefs_1";
constexpr const char* kPrefsColumns = "key key;type;value;";
constexpr const char* kLedgerKeyIndex = "sqlite_autoindex_ledger_1";
constexpr const char* kLedgerColumns = "transaction_id key;product;";

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// A file name as the path of a file: URI, where '%', '?' and '#' would mean something else.
std::string UriPath(const std::string& path) {
  std::string uri;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
      continue;
    }
    uri += c;
  }
  return uri;
}

// Runs `sql`, handing each row to `onRow`; SQLITE_DONE when every row was read.
template <class OnRow>
int EachRow(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
  }
  sqlite3_finalize(statement);
  return code;
}

// Moves the file and its WAL companions; a missing companion is fine.
bool MoveAside(const std::string& filePath, const std::string& asidePath, std::string& reason) {
  std::error_code ec;
  std::filesystem::rename(filePath, asidePath, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string companion = filePath + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, asidePath + suffix, ec);
    if (ec) {
      reason = "moving " + companion + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& filePath, Log& log) {
  const std::string lockPath = LockPath(filePath);
  std::unique_ptr<FileLock> lock;
  std::string lockReason;
  switch (FileLock::Take(lockPath, lock, lockReason)) {
    case FileLock::Outcome::Taken: break;
    case FileLock::Outcome::HeldElsewhere:
      log.Error("profile " + filePath + " is in use by another copy of the game (it holds " + lockPath +
                "); this copy plays on a profile that will not be saved");
      return nullptr;
    case FileLock::Outcome::Unavailable: break;
  }
  std::unique_ptr<SqlitePrefStore> store = OpenLocked(filePath, log, std::move(lock));
  // Where the profile itself cannot be opened, that error says enough.
  if (store && !store->lock) {
    log.Warning("cannot lock profile " + filePath + " (" + lockPath + ": " + lockReason +
                "); a second copy of the game on this profile would not be noticed");
  }
  return store;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::OpenLocked(const std::string& filePath, Log& log,
                                                             std::unique_ptr<FileLock> lock) {
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(filePath, log));
  ConnectResult first = store->Connect(true);
  if (first.ok) {
    store->lock = std::move(lock);
    return store;
  }
  store.reset();  // the file must be closed before it can be moved

  std::error_code ec;
  const bool fileExists = std::filesystem::exists(filePath, ec);
  if (first.damaged && fileExists) return SetAsideAndStartFresh(filePath, log, first.reason, std::move(lock));

  // Not the file's fault: whatever can be read is played on, and the file is never replaced.
  store.reset(new SqlitePrefStore(filePath, log));
  if (fileExists && store->ReadWithoutWriting()) {
    log.Error("cannot open profile " + filePath + " for saving (" + first.reason +
              "); playing on what it holds, leaving the file as it is and retrying to save");
    store->lock = std::move(lock);
    store->commitFailing = true;  // said once here, not again at the first commit
    store->nextReconnect = std::chrono::steady_clock::now() + kReconnectInterval;
    return store;
  }
  log.Error("cannot open profile " + filePath + " (" + first.reason +
            "); the file is left as it is and progress will not be saved this session");
  return nullptr;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::SetAsideAndStartFresh(const std::string& filePath, Log& log,
                                                                        const std::string& why,
                                                                        std::unique_ptr<FileLock> lock) {
  std::string asidePath = AsideName::For(filePath);
  std::string moveReason;
  if (!MoveAside(filePath, asidePath, moveReason)) {
    log.Error("profile " + filePath + " is damaged (" + why + ") and could not be moved to " + asidePath + " (" +
              moveReason + "); progress will not be saved this session");
    return nullptr;
  }
  log.Error("profile " + filePath + " is damaged (" + why + "); moved it to " + asidePath +
            " and starting a fresh profile");

  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(filePath, log));
  ConnectResult fresh = store->Connect(true);
  if (fresh.ok) {
    store->lock = std::move(lock);
    return store;
  }
  log.Error("cannot create a fresh profile " + filePath + " (" + fresh.reason +
            "); progress will not be saved this session");
  return nullptr;
}

SqlitePrefStore::SqlitePrefStore(std::string filePath, Log& log) : filePath(std::move(filePath)), log(log) {}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

// loadRows is false when reconnecting: memory then already holds the file's rows and the
// session's changes on top of them.
SqlitePrefStore::ConnectResult SqlitePrefStore::Connect(bool loadRows) {
  int code = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    // Opening is lazy: a failure here is about reaching the file, never about its bytes.
    ConnectResult result{false, false, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    Close();
    return result;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known good, closing must not fold or delete its WAL: a damaged
  // profile is kept exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ConnectResult result = CheckIntegrity();
  if (result.ok) result = CheckShape();
  if (result.ok) result = Configure();
  if (result.ok) result = PrepareStatements();
  if (result.ok && loadRows) result = LoadRows();
  if (result.ok && loadRows) result = LoadLedger();
  if (!result.ok) {
    Close();
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return result;
}

// Two ways that need no -shm index, so a full disk or a read-only folder cannot stop them:
// exclusive locking mode, which keeps the index in memory (reads the WAL too); failing that,
// the main file alone, trusted only when no WAL holds commits that are not in it yet.
bool SqlitePrefStore::ReadWithoutWriting() {
  if (ReadRows(filePath, SQLITE_OPEN_READWRITE, "PRAGMA locking_mode=EXCLUSIVE")) return true;
  std::error_code ec;
  const auto walSize = std::filesystem::file_size(filePath + "-wal", ec);
  if (!ec && walSize > 0) return false;
  return ReadRows("file:" + UriPath(filePath) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// Loads the rows and closes again; the file is never written, nor its WAL folded in.
bool SqlitePrefStore::ReadRows(const std::string& name, int flags, const char* firstSql) {
  bool read = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
  if (read) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (firstSql) read = sqlite3_exec(db, firstSql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (read) read = CheckIntegrity().ok && CheckShape().ok && LoadRows().ok && LoadLedger().ok;
  Close();
  return read;
}

// Called by a commit while the file could not be opened for writing, at most once per interval.
bool SqlitePrefStore::Reconnect() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextReconnect) return false;
  nextReconnect = now + kReconnectInterval;
  ConnectResult result = Connect(false);
  if (!result.ok) {
    lastError = result.reason;
    return false;
  }
  log.Info("profile " + filePath + " is open for saving again");
  return true;
}

SqlitePrefStore::ConnectResult SqlitePrefStore::Fail(int code, std::string reason) const {
  return ConnectResult{false, IsDamageCode(code), std::move(reason)};
}

SqlitePrefStore::ConnectResult SqlitePrefStore::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  // The full check, not quick_check: it also catches a row missing from its index (a file cut
  // short by a byte), and a profile is a few pages, so it costs nothing.
  int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (code != SQLITE_OK) {
    ConnectResult result = Fail(code, sqlite3_errmsg(db));
    sqlite3_finalize(check);
    return result;
  }
  code = sqlite3_step(check);
  ConnectResult result{true, false, {}};
  if (code != SQLITE_ROW) {
    result = Fail(code, sqlite3_errmsg(db));
  } else {
    const unsigned char* text = sqlite3_column_text(check, 0);
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    if (verdict != "ok") result = ConnectResult{false, true, "integrity check failed: " + verdict};
  }
  sqlite3_finalize(check);
  return result;
}

// A profile holds our two tables and the indexes of their keys, or fewer of them yet (a profile
// from before the ledger has none). Anything else is some other program's database, which a
// profile must never be written into.
SqlitePrefStore::ConnectResult SqlitePrefStore::CheckShape() {
  bool hasPrefs = false;
  bool hasLedger = false;
  std::string stranger;
  int code = EachRow(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
    const std::string type = ColumnText(row, 0);
    const std::string name = ColumnText(row, 1);
    const bool ourIndex = type == "index" && (name == kPrefsKeyIndex || name == kLedgerKeyIndex);
    if (type == "table" && name == "prefs") {
      hasPrefs = true;
    } else if (type == "table" && name == "ledger") {
      hasLedger = true;
    } else if (!ourIndex && stranger.empty()) {
      stranger = type + " '" + name + "'";
    }
  });
  if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(db));
  if (!stranger.empty()) return ConnectResult{false, true, "it holds " + stranger + ", which no profile has"};
  ConnectResult result{true, false, {}};
  if (hasPrefs) result = CheckColumns("prefs", kPrefsColumns);
  if (result.ok && hasLedger) result = CheckColumns("ledger", kLedgerColumns);
  return result;
}

// The columns by name and primary key: without its unique key, every write would add a row.
SqlitePrefStore::ConnectResult SqlitePrefStore::CheckColumns(const char* table, const char* expected) {
  std::string found;
  const std::string sql = std::string("PRAGMA table_info(") + table + ")";
  int code = EachRow(db, sql.c_str(), [&](sqlite3_stmt* row) {
    found += ColumnText(row, 1) + (sqlite3_column_int(row, 5) != 0 ? " key;" : ";");
  });
  if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(db));
  if (found != expected)
    return ConnectResult{false, true, std::string("its ") + table + " table is not a profile's (" + found + ")"};
  return ConnectResult{true, false, {}};
}

SqlitePrefStore::ConnectResult SqlitePrefStore::Configure() {
  sqlite3_stmt* journal = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(journal);
  if (code != SQLITE_ROW) {
    ConnectResult result = Fail(code, sqlite3_errmsg(db));
    sqlite3_finalize(journal);
    return result;
  }
  const unsigned char* mode = sqlite3_column_text(journal, 0);
  std::string modeText = mode ? reinterpret_cast<const char*>(mode) : "";
  sqlite3_finalize(journal);
  // Some file systems cannot share memory for WAL; a rollback journal still keeps commits whole.
  if (modeText != "wal") {
    log.Warning("profile " + filePath + " cannot use WAL (journal mode is " + modeText +
                "); saving still works, a little slower");
  }

  for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable, kCreateLedger}) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) continue;
    ConnectResult result = Fail(code, message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return result;
  }
  return ConnectResult{true, false, {}};
}

SqlitePrefStore::ConnectResult SqlitePrefStore::PrepareStatements() {
  struct Wanted {
    const char* sql;
    sqlite3_stmt** statement;
  };
  const Wanted wanted[] = {
      {"BEGIN IMMEDIATE", &beginStatement},
      {"COMMIT", &commitStatement},
      {"ROLLBACK", &rollbackStatement},
      {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &upsertStatement},
      {"DELETE FROM prefs WHERE key = ?1", &deleteStatement},
      {"DELETE FROM prefs", &deleteAllStatement},
      {"INSERT OR IGNORE INTO ledger (transaction_id, product) VALUES (?1, ?2)", &ledgerStatement},
  };
  for (const Wanted& w : wanted) {
    int code = sqlite3_prepare_v3(db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
    // A prefs table of some other shape fails here: the file is not one of our profiles.
    if (code != SQLITE_OK) return Fail(code, sqlite3_errmsg(db));
  }
  return ConnectResult{true, false, {}};
}

SqlitePrefStore::ConnectResult SqlitePrefStore::LoadRows() {
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (code != SQLITE_OK) {
    ConnectResult result = Fail(code, sqlite3_errmsg(db));
    sqlite3_finalize(select);
    return result;
  }
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string_view key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    int type = sqlite3_column_int(select, 1);
    int valueType = sqlite3_column_type(select, 2);
    std::int64_t number = sqlite3_column_int64(select, 2);

    bool isInt = type == kTypeInt && valueType == SQLITE_INTEGER &&
                 number >= std::numeric_limits<std::int32_t>::min() &&
                 number <= std::numeric_limits<std::int32_t>::max();
    bool isFloat = type == kTypeFloat && valueType == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max();
    bool isString = type == kTypeString && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT);
    if (isInt) {
      LoadEntry(key, PrefType::Int, static_cast<int>(number), 0.0f, {});
    } else if (isFloat) {
      LoadEntry(key, PrefType::Float, 0, std::bit_cast<float>(static_cast<std::uint32_t>(number)), {});
    } else if (isString) {
      const void* bytes = sqlite3_column_blob(select, 2);
      auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
      LoadEntry(key, PrefType::String, 0, 0.0f,
                bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view{});
    } else {
      log.Warning("profile " + filePath + ": key '" + std::string(key) +
                  "' holds a value of an unknown kind; ignoring it");
    }
  }
  ConnectResult result{true, false, {}};
  if (code != SQLITE_DONE) result = Fail(code, sqlite3_errmsg(db));
  sqlite3_finalize(select);
  return result;
}

// A profile read without writing may be older than the ledger: then it has granted nothing.
SqlitePrefStore::ConnectResult SqlitePrefStore::LoadLedger() {
  bool present = false;
  int code = EachRow(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ledger'",
                     [&](sqlite3_stmt*) { present = true; });
  if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(db));
  if (!present) return ConnectResult{true, false, {}};
  code = EachRow(db, "SELECT transaction_id, product FROM ledger",
                 [&](sqlite3_stmt* row) { LoadTransaction(ColumnText(row, 0), ColumnText(row, 1)); });
  if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(db));
  return ConnectResult{true, false, {}};
}

bool SqlitePrefStore::WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes,
                                   std::span<const LedgerChange> ledgerRows) {
  if (!db && !Reconnect()) return AbortCommit(changes.size());
  if (!Step(beginStatement)) return AbortCommit(changes.size());
  if (deleteAllFirst && !Step(deleteAllStatement)) return AbortCommit(changes.size());

  for (const PrefChange& change : changes) {
    auto keySize = static_cast<int>(change.key.size());
    if (change.deleted) {
      sqlite3_bind_text(deleteStatement, 1, change.key.data(), keySize, SQLITE_STATIC);
      if (!Step(deleteStatement)) return AbortCommit(changes.size());
      continue;
    }
    sqlite3_bind_text(upsertStatement, 1, change.key.data(), keySize, SQLITE_STATIC);
    sqlite3_bind_int(upsertStatement, 2, TypeCode(change.type));
    if (change.type == PrefType::Int) {
      sqlite3_bind_int64(upsertStatement, 3, change.intValue);
    } else if (change.type == PrefType::Float) {
      sqlite3_bind_int64(upsertStatement, 3, std::bit_cast<std::uint32_t>(change.floatValue));
    } else {
      // A non-null pointer keeps an empty string a zero-length blob rather than NULL.
      static const char kEmpty = 0;
      const char* bytes = change.stringValue.empty() ? &kEmpty : change.stringValue.data();
      sqlite3_bind_blob(upsertStatement, 3, bytes, static_cast<int>(change.stringValue.size()), SQLITE_STATIC);
    }
    if (!Step(upsertStatement)) return AbortCommit(changes.size());
  }
  for (const LedgerChange& row : ledgerRows) {
    sqlite3_bind_text(ledgerStatement, 1, row.transactionId.data(), static_cast<int>(row.transactionId.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(ledgerStatement, 2, row.productId.data(), static_cast<int>(row.productId.size()),
                      SQLITE_STATIC);
    if (!Step(ledgerStatement)) return AbortCommit(changes.size() + ledgerRows.size());
  }

  if (!Step(commitStatement)) return AbortCommit(changes.size());
  if (commitFailing) log.Info("profile " + filePath + " is saving again");
  commitFailing = false;
  SaveBrowserStorage();
  return true;
}

bool SqlitePrefStore::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) lastError = sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

bool SqlitePrefStore::AbortCommit(std::size_t changeCount) {
  if (db && !sqlite3_get_autocommit(db)) {
    sqlite3_step(rollbackStatement);
    sqlite3_reset(rollbackStatement);
  }
  if (!commitFailing) {
    log.Error("could not save profile " + filePath + " (" + lastError + "); keeping " +
              std::to_string(changeCount) + " changes to retry on the next commit");
  }
  commitFailing = true;
  return false;
}

void SqlitePrefStore::Close() {
  for (sqlite3_stmt** statement : {&beginStatement, &commitStatement, &rollbackStatement, &upsertStatement,
                                   &deleteStatement, &deleteAllStatement, &ledgerStatement}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
}

}  // namespace updraft
