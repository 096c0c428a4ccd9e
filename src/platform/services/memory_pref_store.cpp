/*
 * Acts as a backend that stores nothing: it counts each accepted write, or refuses it while
 * failCommits is set.
 */
#include "platform/services/memory_pref_store.hpp"

namespace updraft {

bool MemoryPrefStore::WriteChanges(bool /*deleteAllFirst*/, std::span<const PrefChange> /*changes*/,
                                   std::span<const LedgerChange> /*ledgerRows*/) {
  if (failCommits) return false;
  ++writeCount;
  return true;
}

}  // namespace updraft
