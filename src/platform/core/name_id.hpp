#pragma once

#include <cstdint>
#include <string_view>

namespace updraft {

// Interned name of a timed sequence, delayed call or animation state: comparing ids is cheap,
// interning a known name allocates nothing, and a new one only when the table grows (in big
// steps, so seldom).
class NameId {
 public:
  NameId() = default;
  explicit NameId(std::string_view name);
  std::string_view View() const;
  bool operator==(const NameId&) const = default;
  bool IsEmpty() const { return id == 0; }
  std::uint32_t Value() const { return id; }

 private:
  std::uint32_t id = 0;
};

}  // namespace updraft
