#include "platform/physics/long_collider_pairs.hpp"

#include <algorithm>

namespace updraft {

using sweep::MakePair;
using sweep::PairId;
using sweep::Proxy;

void LongColliderPairs::Reserve(std::size_t colliders) {
  colliderCount = colliders;
  for (Slot& slot : slots) {
    slot.touched.resize(colliders, 0);
    slot.touching.reserve(colliders);
    slot.next.reserve(colliders);
  }
  // Every collider could be long at once; room for the slots' own list comes in steps.
  if (inPlay.capacity() < colliders) {
    inPlay.reserve(colliders * 2);
    free.reserve(colliders * 2);
  }
}

// A new slot is made only when more long colliders are in play at once than ever before.
void LongColliderPairs::Add(const Proxy& proxy) {
  if (free.empty()) {
    free.push_back(static_cast<std::uint32_t>(slots.size()));
    slots.emplace_back();
    Slot& made = slots.back();
    made.touched.resize(colliderCount, 0);
    made.touching.reserve(colliderCount);
    made.next.reserve(colliderCount);
  }
  const std::uint32_t index = free.back();
  free.pop_back();
  Slot& slot = slots[index];
  slot.proxy = proxy;
  slot.touching.clear();
  // A slot's last holder may have touched something as late as the last step.
  std::fill(slot.touched.begin(), slot.touched.end(), 0);
  inPlay.push_back(index);
}

void LongColliderPairs::EndAll(Slot& slot, std::vector<PairId>& left) {
  for (const std::uint32_t id : slot.touching) left.push_back(MakePair(slot.proxy.index, id));
  slot.touching.clear();
}

// In the header's order of tests: the bounds, then the shape, then what the last step knew.
inline void LongColliderPairs::Meet(Slot& slot, const Proxy& other, const std::vector<WorldShape>& shapes,
                                    std::vector<PairId>& entered) {
  const Proxy& self = slot.proxy;
  if (!self.Meets(other) || !shapes[self.index].Overlaps(shapes[other.index])) return;
  std::uint64_t& last = slot.touched[other.index];
  if (last != step - 1) entered.push_back(MakePair(self.index, other.index));
  last = step;
  slot.next.push_back(other.index);
}

void LongColliderPairs::Pair(const std::vector<Proxy>& shorts, const std::vector<WorldShape>& shapes,
                             std::vector<PairId>& entered, std::vector<PairId>& left) {
  for (std::size_t i = 0; i < inPlay.size(); ++i) {
    Slot& slot = slots[inPlay[i]];
    slot.next.clear();
    if (slot.proxy.lo != sweep::kOutOfPlay) {
      for (const Proxy& other : shorts) Meet(slot, other, shapes, entered);
      for (std::size_t j = i + 1; j < inPlay.size(); ++j) Meet(slot, slots[inPlay[j]].proxy, shapes, entered);
    }
    for (const std::uint32_t id : slot.touching)
      if (slot.touched[id] != step) left.push_back(MakePair(slot.proxy.index, id));
    slot.touching.swap(slot.next);
  }
  ++step;
}

std::size_t LongColliderPairs::OverlapCount() const {
  std::size_t count = 0;
  for (const std::uint32_t index : inPlay) count += slots[index].touching.size();
  return count;
}

}  // namespace updraft
