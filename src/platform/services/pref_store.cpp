/*
 * Keeps typed keys and granted purchases in two maps, each with a list of iterators to the entries
 * a backend has yet to store. Setters and deletions change the map at once and queue the entry;
 * Commit turns both queues into views, passes them to WriteChanges and empties the queues only if
 * that succeeds. Backends fill the maps through the Load methods, which queue nothing. Because the
 * queues hold map iterators, a queued entry must not be erased while its iterator is still in use.
 */
#include "platform/services/pref_store.hpp"

#include <bit>
#include <cstdint>
#include <utility>

namespace updraft {

namespace {

// Room for the keys one frame normally touches, so Commit stays allocation-free.
constexpr std::size_t kPendingReserve = 64;
constexpr std::size_t kLedgerReserve = 8;  // purchases granted in one frame

}  // namespace

PrefStore::PrefStore() {
  pending.reserve(kPendingReserve);
  changeScratch.reserve(kPendingReserve);
  ledgerPending.reserve(kLedgerReserve);
  ledgerScratch.reserve(kLedgerReserve);
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const Slot* slot = FindPresent(key, PrefType::Int);
  return slot ? slot->intValue : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const Slot* slot = FindPresent(key, PrefType::Float);
  return slot ? slot->floatValue : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const Slot* slot = FindPresent(key, PrefType::String);
  return slot ? slot->stringValue : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
  auto it = slots.find(key);
  return it != slots.end() && it->second.present;
}

bool PrefStore::TypeOf(std::string_view key, PrefType& type) const {
  auto it = slots.find(key);
  if (it == slots.end() || !it->second.present) return false;
  type = it->second.type;
  return true;
}

void PrefStore::SetInt(std::string_view key, int value) {
  auto it = SlotFor(key);
  Slot& slot = it->second;
  // A new or deleted slot is not present, so even a value equal to the one it holds counts as a
  // change.
  if (slot.present && slot.type == PrefType::Int && slot.intValue == value) return;
  slot.type = PrefType::Int;
  slot.intValue = value;
  slot.present = true;
  MarkPending(it);
}

void PrefStore::SetFloat(std::string_view key, float value) {
  auto it = SlotFor(key);
  Slot& slot = it->second;
  // Compare bits: -0 versus 0 and NaN payloads are real changes to a round-tripping store.
  bool same = slot.present && slot.type == PrefType::Float &&
              std::bit_cast<std::uint32_t>(slot.floatValue) == std::bit_cast<std::uint32_t>(value);
  if (same) return;
  slot.type = PrefType::Float;
  slot.floatValue = value;
  slot.present = true;
  MarkPending(it);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  auto it = SlotFor(key);
  Slot& slot = it->second;
  if (slot.present && slot.type == PrefType::String && slot.stringValue == value) return;
  slot.type = PrefType::String;
  slot.stringValue.assign(value);  // reuses the buffer when the new text fits
  slot.present = true;
  MarkPending(it);
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = slots.find(key);
  if (it == slots.end() || !it->second.present) return;
  // The slot stays in the map so that Commit can still find the key and report it as deleted.
  it->second.present = false;
  MarkPending(it);
}

void PrefStore::DeleteAll() {
  slots.clear();
  // These iterators point into the map just cleared; the wipe itself covers the changes they stood
  // for. The ledger and its queue are left alone.
  pending.clear();
  deleteAllPending = true;
}

bool PrefStore::Commit() {
  if (!HasPendingChanges()) return true;
  changeScratch.clear();
  for (SlotMap::iterator it : pending) {
    const Slot& slot = it->second;
    changeScratch.push_back(PrefChange{it->first, !slot.present, slot.type, slot.intValue,
                                       slot.floatValue, slot.stringValue});
  }
  ledgerScratch.clear();
  for (LedgerMap::iterator it : ledgerPending) ledgerScratch.push_back(LedgerChange{it->first, it->second.productId});
  bool written = WriteChanges(deleteAllPending, changeScratch, ledgerScratch);
  // These views point into the slots, some of which are erased below.
  changeScratch.clear();
  ledgerScratch.clear();
  // Both queues and the wipe flag are still intact here, so the next Commit sends the same changes
  // again.
  if (!written) return false;
  for (LedgerMap::iterator it : ledgerPending) it->second.saved = true;
  ledgerPending.clear();
  for (SlotMap::iterator it : pending) {
    if (!it->second.present) {
      // Erasing a map entry invalidates only its own iterator, and MarkPending queues a slot once,
      // so the rest of the list stays usable.
      slots.erase(it);
      continue;
    }
    it->second.pending = false;
  }
  pending.clear();
  deleteAllPending = false;
  return true;
}

bool PrefStore::HasTransaction(std::string_view transactionId) const {
  return ledger.find(transactionId) != ledger.end();
}

void PrefStore::RecordTransaction(std::string_view transactionId, std::string_view productId) {
  // The first record of an id stands: a repeat neither changes its product nor queues it again.
  if (HasTransaction(transactionId)) return;
  ledgerPending.push_back(ledger.emplace(std::string(transactionId), LedgerRow{std::string(productId), false}).first);
}

bool PrefStore::TransactionSaved(std::string_view transactionId) const {
  auto it = ledger.find(transactionId);
  return it != ledger.end() && it->second.saved;
}

void PrefStore::LoadTransaction(std::string_view transactionId, std::string_view productId) {
  // Marked saved because the row came from the backend and needs no writing back.
  ledger.insert_or_assign(std::string(transactionId), LedgerRow{std::string(productId), true});
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(slots.size());
  for (const auto& [key, slot] : slots) {
    if (!slot.present) continue;
    PrefEntry entry;
    entry.key = key;
    entry.type = slot.type;
    // Only the field of the current type is copied, as a slot can keep an old value of another
    // type: SetInt 5 followed by SetString leaves intValue at 5.
    if (slot.type == PrefType::Int) entry.intValue = slot.intValue;
    if (slot.type == PrefType::Float) entry.floatValue = slot.floatValue;
    if (slot.type == PrefType::String) entry.stringValue = slot.stringValue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void PrefStore::LoadEntry(std::string_view key, PrefType type, int intValue, float floatValue,
                          std::string_view stringValue) {
  Slot& slot = SlotFor(key)->second;
  slot.type = type;
  slot.intValue = intValue;
  slot.floatValue = floatValue;
  slot.stringValue.assign(stringValue);
  slot.present = true;
}

// Null for a missing key, a deleted one or another type, which makes the getters return their
// fallback. Nothing is converted: GetFloat on a key holding Int 3 gives the fallback.
const PrefStore::Slot* PrefStore::FindPresent(std::string_view key, PrefType type) const {
  auto it = slots.find(key);
  if (it == slots.end()) return nullptr;
  const Slot& slot = it->second;
  return slot.present && slot.type == type ? &slot : nullptr;
}

// A slot made here starts as not present, so readers do not see it until a setter or LoadEntry
// fills it.
PrefStore::SlotMap::iterator PrefStore::SlotFor(std::string_view key) {
  auto it = slots.find(key);
  if (it != slots.end()) return it;
  return slots.emplace(std::string(key), Slot{}).first;
}

void PrefStore::MarkPending(SlotMap::iterator it) {
  // A key set three times before a Commit is queued once, and Commit reads its final value.
  if (it->second.pending) return;
  it->second.pending = true;
  pending.push_back(it);
}

}  // namespace updraft
