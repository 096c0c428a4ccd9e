#pragma once

#include <string>

namespace updraft {

// Where a damaged file is moved to: beside it, named for the moment ("x.damaged-20260101-120000"),
// with "-2", "-3" ... when that name is taken already.
class AsideName {
 public:
  static std::string For(const std::string& filePath);
};

}  // namespace updraft
