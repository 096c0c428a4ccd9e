#pragma once

#include <string>

namespace updraft {

// One hat or pair of glasses on the characters page: what it costs, the profile key that holds
// its state, and its index among its kind.
struct Item {
  int coast = 0;  // gems
  std::string playerPrefsName;
  int id = 0;
};

}  // namespace updraft
