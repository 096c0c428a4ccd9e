#pragma once

#include <memory>
#include <string>

namespace updraft {

// An advisory lock on a file of its own, held for the object's life. The system lets go of it
// when the process ends in any way, so a crashed or killed holder never leaves it stuck.
class FileLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  // Taken: `lock` holds it. HeldElsewhere: another holder has it, in this process or another.
  // Unavailable: the lock file could not be made or locked; `reason` says why.
  static Outcome Take(const std::string& lockPath, std::unique_ptr<FileLock>& lock, std::string& reason);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int fd) : fd(fd) {}
  int fd = -1;
};

}  // namespace updraft
