#pragma once

#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

// Marks a prize object of the toy machine's row. `id` is the prize's kind (0 second life,
// 1 boost, 2 coins, 3 character): what the claw's catch grants.
class Prize : public Behaviour {
 public:
  std::string prizeName;
  int id = 0;
};

}  // namespace updraft
