#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/sweep_proxy.hpp"
#include "platform/physics/world_shape.hpp"

namespace updraft {

// Colliders that reach across most of the sweep (a border, side walls) would meet nearly every
// other one in it, and fill the sorted pair list with overlaps that go on for seconds. Each is
// instead tested against every collider in play and remembers, by collider id, the step it last
// touched each one: a lasting overlap costs one look-up and no sorting.
class LongColliderPairs {
 public:
  // Room for colliders with ids below `colliders`, made as they are built.
  void Reserve(std::size_t colliders);

  // Those in play, in the order they came into play.
  std::size_t Count() const { return inPlay.size(); }
  sweep::Proxy& ProxyAt(std::size_t i) { return slots[inPlay[i]].proxy; }

  // Comes into play this step; it has no overlaps yet.
  void Add(const sweep::Proxy& proxy);
  // Keeps those for which `keep(proxy)` says so, in order; the others' overlaps all end.
  template <class Keep>
  void Retain(Keep keep, std::vector<sweep::PairId>& left);

  // This step's overlaps of each with the short colliders and with the long ones after it;
  // appends the pairs that began and ended, unsorted.
  void Pair(const std::vector<sweep::Proxy>& shorts, const std::vector<WorldShape>& shapes,
            std::vector<sweep::PairId>& entered, std::vector<sweep::PairId>& left);

  std::size_t OverlapCount() const;

 private:
  struct Slot {
    sweep::Proxy proxy;
    std::vector<std::uint32_t> touching;  // ids, as of the last step
    std::vector<std::uint32_t> next;      // ids, being gathered this step
    std::vector<std::uint64_t> touched;   // by id: the last step it touched it
  };

  void Meet(Slot& slot, const sweep::Proxy& other, const std::vector<WorldShape>& shapes,
            std::vector<sweep::PairId>& entered);
  void EndAll(Slot& slot, std::vector<sweep::PairId>& left);

  std::vector<Slot> slots;
  std::vector<std::uint32_t> inPlay;  // slot indices
  std::vector<std::uint32_t> free;    // slot indices
  std::size_t colliderCount = 0;
  std::uint64_t step = 2;  // 0 in `touched` is never, and never the step before
};

template <class Keep>
void LongColliderPairs::Retain(Keep keep, std::vector<sweep::PairId>& left) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < inPlay.size(); ++i) {
    Slot& slot = slots[inPlay[i]];
    if (keep(slot.proxy)) {
      inPlay[kept++] = inPlay[i];
      continue;
    }
    EndAll(slot, left);
    free.push_back(inPlay[i]);
  }
  inPlay.resize(kept);
}

}  // namespace updraft
