#include "platform/services/memory_pref_store.hpp"

namespace updraft {

bool MemoryPrefStore::WriteChanges(bool /*deleteAllFirst*/, std::span<const PrefChange> /*changes*/) {
  if (failCommits) return false;
  ++writeCount;
  return true;
}

}  // namespace updraft
