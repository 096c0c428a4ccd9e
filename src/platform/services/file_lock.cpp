#include "platform/services/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace updraft {

FileLock::Outcome FileLock::Take(const std::string& lockPath, std::unique_ptr<FileLock>& lock, std::string& reason) {
  // flock belongs to the open file description, so two openers in one process exclude each
  // other just as two processes do; SQLite's own fcntl locks are left alone.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return Outcome::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
    reason = std::strerror(error);
    return Outcome::Unavailable;
  }
  lock.reset(new FileLock(fd));
  return Outcome::Taken;
}

FileLock::~FileLock() { ::close(fd); }

}  // namespace updraft
