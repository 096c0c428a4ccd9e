#pragma once

#include <span>

#include "platform/services/pref_store.hpp"

namespace updraft {

// A profile that lives only as long as the process: for tests, and for a session whose
// profile file could not be created at all.
class MemoryPrefStore : public PrefStore {
 public:
  // Makes every Commit fail until switched off, so callers can test their failure path.
  void SetFailCommits(bool fail) { failCommits = fail; }
  int WriteCount() const { return writeCount; }  // backend writes that went through

 protected:
  bool WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes,
                    std::span<const LedgerChange> ledgerRows) override;

 private:
  bool failCommits = false;
  int writeCount = 0;
};

}  // namespace updraft
