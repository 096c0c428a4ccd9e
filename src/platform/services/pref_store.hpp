#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace updraft {

enum class PrefType { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// One pending change handed to a backend; the views point into the store and stay valid
// for the duration of WriteChanges only.
struct PrefChange {
  std::string_view key;
  bool deleted = false;
  PrefType type = PrefType::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string_view stringValue;
};

// A purchase the game has granted, as it reaches a backend; views valid during WriteChanges only.
struct LedgerChange {
  std::string_view transactionId;
  std::string_view productId;
};

// The player's profile: every read is served from memory, writes are applied at once and
// reach the backend on Commit, which the game calls after every frame.
class PrefStore {
 public:
  PrefStore();
  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A key written with another type reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  // The type the key holds; false when absent.
  bool TypeOf(std::string_view key, PrefType& type) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The purchase ledger: the store transactions whose grant the profile holds. A table of its
  // own beside the keys, written in the same commit as the grant, and kept through DeleteAll so
  // that a store delivering an old purchase again after an erase does not grant it twice.
  bool HasTransaction(std::string_view transactionId) const;
  void RecordTransaction(std::string_view transactionId, std::string_view productId);
  // True once the row has been committed to the backend.
  bool TransactionSaved(std::string_view transactionId) const;
  std::size_t TransactionCount() const { return ledger.size(); }

  // Hands every pending change to the backend at once; on failure they stay pending and
  // the next Commit retries them. True when nothing failed.
  bool Commit();
  bool HasPendingChanges() const { return deleteAllPending || !pending.empty() || !ledgerPending.empty(); }

  // Sorted by key, for `dump prefs`.
  std::vector<PrefEntry> Entries() const;

 protected:
  // The backend's part of Commit: apply a wipe (when deleteAllFirst) and then every change,
  // and the new ledger rows, all or nothing. Return false when nothing was stored.
  virtual bool WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes,
                            std::span<const LedgerChange> ledgerRows) = 0;

  // For backends filling the store at open; the entry is not marked pending.
  void LoadEntry(std::string_view key, PrefType type, int intValue, float floatValue,
                 std::string_view stringValue);
  void LoadTransaction(std::string_view transactionId, std::string_view productId);

 private:
  struct Slot {
    PrefType type = PrefType::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool present = false;  // false: deleted, kept until the deletion is committed
    bool pending = false;
  };
  using SlotMap = std::map<std::string, Slot, std::less<>>;

  const Slot* FindPresent(std::string_view key, PrefType type) const;
  SlotMap::iterator SlotFor(std::string_view key);
  void MarkPending(SlotMap::iterator it);

  SlotMap slots;
  std::vector<SlotMap::iterator> pending;  // map iterators stay valid until erased
  std::vector<PrefChange> changeScratch;   // reused by every Commit
  bool deleteAllPending = false;

  struct LedgerRow {
    std::string productId;
    bool saved = false;
  };
  using LedgerMap = std::map<std::string, LedgerRow, std::less<>>;
  LedgerMap ledger;
  std::vector<LedgerMap::iterator> ledgerPending;
  std::vector<LedgerChange> ledgerScratch;
};

}  // namespace updraft
