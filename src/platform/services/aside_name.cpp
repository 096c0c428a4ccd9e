/*
 * Builds a file's aside name from the local time, to the second.
 */
#include "platform/services/aside_name.hpp"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace updraft {

std::string AsideName::For(const std::string& filePath) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = filePath + ".damaged-" + stamp;
  std::string candidate = base;
  std::error_code ec;
  // Numbering starts at 2 because the bare name counts as the first; a failed check ends the
  // search instead of throwing.
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace updraft
