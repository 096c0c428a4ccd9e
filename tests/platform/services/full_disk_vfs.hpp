#pragma once

namespace updraft {

// The system's own SQLite VFS with a switch that makes the disk full: no new file can be made,
// the -shm index cannot be mapped and every write fails with SQLITE_FULL. It is the default VFS
// for its life, so a store under test meets the full disk without knowing. One at a time.
class FullDiskVfs {
 public:
  explicit FullDiskVfs(bool full);
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void SetFull(bool full);
};

}  // namespace updraft
