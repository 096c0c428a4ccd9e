#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace updraft {

// One "Vm..." line of /proc/self/status (VmHWM is the peak resident set, VmRSS the current one),
// in KiB; -1 when the line is missing, which the figures then show instead of a made-up number.
inline long ProcStatusKib(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  const std::size_t length = std::strlen(field);
  long kib = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, length) != 0 || line[length] != ':') continue;
    kib = std::strtol(line + length + 1, nullptr, 10);
    break;
  }
  std::fclose(f);
  return kib;
}

}  // namespace updraft
