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

  // Hands every pending change to the backend at once; on failure they stay pending and
  // the next Commit retries them. True when nothing failed.
  bool Commit();
  bool HasPendingChanges() const { return deleteAllPending || !pending.empty(); }

  // Sorted by key, for `dump prefs`.
  std::vector<PrefEntry> Entries() const;

 protected:
  // The backend's part of Commit: apply a wipe (when deleteAllFirst) and then every change,
  // all or nothing. Return false when nothing was stored.
  virtual bool WriteChanges(bool deleteAllFirst, std::span<const PrefChange> changes) = 0;

  // For backends filling the store at open; the entry is not marked pending.
  void LoadEntry(std::string_view key, PrefType type, int intValue, float floatValue,
                 std::string_view stringValue);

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
};

}  // namespace updraft
