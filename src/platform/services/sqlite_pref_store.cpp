#include "platform/services/sqlite_pref_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cassert>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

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
bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_IOERR ||
         primary == SQLITE_ERROR;
}

std::string DamagedStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string FreeAsideName(const std::string& filePath) {
  std::string base = filePath + ".damaged-" + DamagedStamp();
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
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
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(filePath, log));
  ConnectResult first = store->Connect();
  if (first.ok) return store;
  store.reset();  // the file must be closed before it can be moved

  std::error_code ec;
  bool fileExists = std::filesystem::exists(filePath, ec);
  if (!first.damaged || !fileExists) {
    log.Error("cannot open profile " + filePath + " (" + first.reason +
              "); progress will not be saved this session");
    return nullptr;
  }

  std::string asidePath = FreeAsideName(filePath);
  std::string moveReason;
  if (!MoveAside(filePath, asidePath, moveReason)) {
    log.Error("profile " + filePath + " is damaged (" + first.reason + ") and could not be moved to " +
              asidePath + " (" + moveReason + "); progress will not be saved this session");
    return nullptr;
  }
  log.Error("profile " + filePath + " is damaged (" + first.reason + "); moved it to " + asidePath +
            " and starting a fresh profile");

  store.reset(new SqlitePrefStore(filePath, log));
  ConnectResult fresh = store->Connect();
  if (fresh.ok) return store;
  log.Error("cannot create a fresh profile " + filePath + " (" + fresh.reason +
            "); progress will not be saved this session");
  return nullptr;
}

SqlitePrefStore::SqlitePrefStore(std::string filePath, Log& log) : filePath(std::move(filePath)), log(log) {}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

SqlitePrefStore::ConnectResult SqlitePrefStore::Connect() {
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
  if (result.ok) result = Configure();
  if (result.ok) result = PrepareStatements();
  if (result.ok) result = LoadRows();
  if (!result.ok) {
    Close();
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return result;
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

  for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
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

bool SqlitePrefStore::WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes) {
  assert(db && "SqlitePrefStore used without a connection; only Open makes one");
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

  if (!Step(commitStatement)) return AbortCommit(changes.size());
  if (commitFailing) log.Info("profile " + filePath + " is saving again");
  commitFailing = false;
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
  if (!sqlite3_get_autocommit(db)) {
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
                                   &deleteStatement, &deleteAllStatement}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
}

}  // namespace updraft
