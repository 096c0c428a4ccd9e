#include "platform/core/name_id.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace updraft {
namespace {

// Names are interned on first use, which is often in the middle of a run (the first magnet, the
// first level change): the table takes its room in big steps so that a new name seldom reaches
// the heap. Open addressing over ids; the text lives in large chunks that never move.
class NameTable {
 public:
  NameTable() {
    views.reserve(kFirstNames);
    views.emplace_back();  // id 0: the empty name
    slots.assign(kFirstSlots, 0);
    chunks.reserve(16);
  }

  std::uint32_t Intern(std::string_view name) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      const std::uint32_t id = slots[i];
      if (id == 0) return Add(name, i);
      if (views[id] == name) return id;
    }
  }

  std::string_view View(std::uint32_t id) const { return views[id]; }

 private:
  static constexpr std::size_t kFirstNames = 1024;
  static constexpr std::size_t kFirstSlots = 2048;  // a power of two, at most half full
  static constexpr std::size_t kChunk = 16 * 1024;

  static std::size_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  std::uint32_t Add(std::string_view name, std::size_t slot) {
    const auto id = static_cast<std::uint32_t>(views.size());
    views.push_back(Store(name));
    slots[slot] = id;
    if (views.size() * 2 > slots.size()) Rehash();
    return id;
  }

  std::string_view Store(std::string_view name) {
    if (chunkUsed + name.size() > chunkSize) {
      chunkSize = std::max(kChunk, name.size());
      chunks.push_back(std::make_unique<char[]>(chunkSize));
      chunkUsed = 0;
    }
    char* at = chunks.back().get() + chunkUsed;
    std::memcpy(at, name.data(), name.size());
    chunkUsed += name.size();
    return {at, name.size()};
  }

  void Rehash() {
    std::vector<std::uint32_t> bigger(slots.size() * 2, 0);
    const std::size_t mask = bigger.size() - 1;
    for (std::uint32_t id = 1; id < views.size(); ++id) {
      std::size_t i = Hash(views[id]) & mask;
      while (bigger[i] != 0) i = (i + 1) & mask;
      bigger[i] = id;
    }
    slots.swap(bigger);
  }

  std::vector<std::string_view> views;  // by id
  std::vector<std::uint32_t> slots;     // ids; 0 = empty
  std::vector<std::unique_ptr<char[]>> chunks;
  std::size_t chunkUsed = 0;
  std::size_t chunkSize = 0;
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

NameId::NameId(std::string_view name) {
  if (name.empty()) return;
  id = Table().Intern(name);
}

std::string_view NameId::View() const { return Table().View(id); }

}  // namespace updraft
