#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// The members of a system that are on active objects now, kept in the order they joined the
// system, so a frame walks the few live ones instead of every one ever made. Walking it gives
// exactly what a walk over every member in order, checking each as it is reached, would give,
// even when a visit switches objects on or off.
template <class T>
class LiveList {
 public:
  // Room for `members` entries, so that switching them on during play allocates nothing. Grows
  // in big steps: called as members join, at build time.
  void Reserve(std::size_t members) {
    if (entries.capacity() >= members) return;
    entries.reserve(std::max(members, entries.capacity() * 2));
  }

  // `order` is the member's place in the system; inserting a present one does nothing.
  void Insert(std::uint32_t order, T* item) {
    const auto at = LowerBound(order);
    if (at != entries.end() && at->order == order) return;
    entries.insert(at, Entry{order, item});
    ++changes;
  }
  void Remove(std::uint32_t order) {
    const auto at = LowerBound(order);
    if (at == entries.end() || at->order != order) return;
    entries.erase(at);
    ++changes;
  }
  void Set(std::uint32_t order, T* item, bool live) {
    if (live)
      Insert(order, item);
    else
      Remove(order);
  }

  std::size_t Size() const { return entries.size(); }

  // Calls visit(item) for each member below `limit` in order. A visit may insert or remove
  // members: the walk goes on after the one just visited.
  template <class Visit>
  void ForEachBelow(std::uint32_t limit, Visit visit) {
    std::size_t i = 0;
    while (i < entries.size()) {
      const Entry e = entries[i];
      if (e.order >= limit) return;
      const std::uint64_t before = changes;
      visit(*e.item);
      if (changes == before) {
        ++i;
        continue;
      }
      i = static_cast<std::size_t>(LowerBound(e.order + 1) - entries.begin());
    }
  }

 private:
  struct Entry {
    std::uint32_t order;
    T* item;
  };

  typename std::vector<Entry>::iterator LowerBound(std::uint32_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const Entry& e, std::uint32_t o) { return e.order < o; });
  }

  std::vector<Entry> entries;
  std::uint64_t changes = 0;
};

}  // namespace updraft
