#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string>

#include "platform/services/pref_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace updraft {

class FileLock;
class Log;

// The profile on disk: one SQLite file in WAL mode, every Commit one transaction, so a
// process killed mid-write keeps either all of a frame's changes or none of them.
// Changes still pending when the store is destroyed are not written: Commit first.
// A lock file beside it (filePath + ".lock") keeps a second copy of the game off the profile.
class SqlitePrefStore : public PrefStore {
 public:
  // Only a file SQLite calls corrupt, or a database that is not a profile, is moved aside and
  // a fresh profile started. A disk that is full or failing, or a lock, leaves the file as it
  // is: the store plays on what it could read and keeps retrying to save. Null when the profile
  // is in use by another copy of the game, or nothing of it could be read or made; the log says
  // why and the caller should run on a memory store.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& filePath, Log& log);
  ~SqlitePrefStore() override;

  const std::string& FilePath() const { return filePath; }
  static std::string LockPath(const std::string& filePath) { return filePath + ".lock"; }
  // False while the file could be read but not opened for writing; Commit keeps retrying.
  bool Connected() const { return db != nullptr; }

  // How long a store that lost its file waits between attempts to open it again.
  static constexpr std::chrono::milliseconds kReconnectInterval{1000};

 protected:
  bool WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes,
                    std::span<const LedgerChange> ledgerRows) override;

 private:
  struct ConnectResult {
    bool ok = false;
    bool damaged = false;  // the file itself is bad, as opposed to the disk or the folder
    std::string reason;
  };

  SqlitePrefStore(std::string filePath, Log& log);
  static std::unique_ptr<SqlitePrefStore> OpenLocked(const std::string& filePath, Log& log,
                                                     std::unique_ptr<FileLock> lock);
  static std::unique_ptr<SqlitePrefStore> SetAsideAndStartFresh(const std::string& filePath, Log& log,
                                                                const std::string& why,
                                                                std::unique_ptr<FileLock> lock);
  ConnectResult Connect(bool loadRows);
  bool ReadWithoutWriting();
  bool ReadRows(const std::string& name, int flags, const char* firstSql);
  bool Reconnect();
  ConnectResult Fail(int code, std::string reason) const;
  ConnectResult CheckIntegrity();
  ConnectResult CheckShape();
  ConnectResult Configure();
  ConnectResult PrepareStatements();
  ConnectResult LoadRows();
  ConnectResult LoadLedger();
  ConnectResult CheckColumns(const char* table, const char* expected);
  bool Step(sqlite3_stmt* statement);
  bool AbortCommit(std::size_t changeCount);
  void Close();

  std::string filePath;
  Log& log;
  std::unique_ptr<FileLock> lock;
  std::chrono::steady_clock::time_point nextReconnect{};
  sqlite3* db = nullptr;
  sqlite3_stmt* beginStatement = nullptr;
  sqlite3_stmt* commitStatement = nullptr;
  sqlite3_stmt* rollbackStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  sqlite3_stmt* ledgerStatement = nullptr;
  std::string lastError;      // of the last failed Step
  bool commitFailing = false;  // so a disk that stays broken logs once, not every frame
};

}  // namespace updraft
