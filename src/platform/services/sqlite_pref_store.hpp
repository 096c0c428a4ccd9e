#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/services/pref_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace updraft {

class Log;

// The profile on disk: one SQLite file in WAL mode, every Commit one transaction, so a
// process killed mid-write keeps either all of a frame's changes or none of them.
// Changes still pending when the store is destroyed are not written: Commit first.
class SqlitePrefStore : public PrefStore {
 public:
  // A damaged file is moved aside and a fresh profile started. Null only when not even a
  // fresh file can be made; the log says why and the caller should run on a memory store.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& filePath, Log& log);
  ~SqlitePrefStore() override;

  const std::string& FilePath() const { return filePath; }

 protected:
  bool WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes) override;

 private:
  struct ConnectResult {
    bool ok = false;
    bool damaged = false;  // the file itself is bad, as opposed to the disk or the folder
    std::string reason;
  };

  SqlitePrefStore(std::string filePath, Log& log);
  ConnectResult Connect();
  ConnectResult Fail(int code, std::string reason) const;
  ConnectResult CheckIntegrity();
  ConnectResult Configure();
  ConnectResult PrepareStatements();
  ConnectResult LoadRows();
  bool Step(sqlite3_stmt* statement);
  bool AbortCommit(std::size_t changeCount);
  void Close();

  std::string filePath;
  Log& log;
  sqlite3* db = nullptr;
  sqlite3_stmt* beginStatement = nullptr;
  sqlite3_stmt* commitStatement = nullptr;
  sqlite3_stmt* rollbackStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  std::string lastError;      // of the last failed Step
  bool commitFailing = false;  // so a disk that stays broken logs once, not every frame
};

}  // namespace updraft
