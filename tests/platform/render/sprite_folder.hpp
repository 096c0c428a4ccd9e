#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace updraft {

// A fresh asset folder with an empty sprites/ in it, named after the process and the running test
// so that tests run in parallel (or from two checkouts at once) never share one.
inline std::filesystem::path FreshSpriteFolder(const std::string& prefix) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    (prefix + std::to_string(::getpid()) + "_" + unit.current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sprites");
  return dir;
}

}  // namespace updraft
