/*
 * Puts a forwarding layer in front of the default SQLite VFS and registers it as the default, so
 * that connections opened meanwhile pass through it. Open hands SQLite a file whose method table
 * leads to the wrappers here; each unwraps the inner file and calls the real method on it. One
 * flag, read at the moment of each call, turns writes, shared-memory mapping and the making of
 * files into errors. This state is shared by the whole process, so files opened through the layer
 * have to be closed before the instance is destroyed.
 */
#include "full_disk_vfs.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>

namespace updraft {
namespace {

// Null while no instance is alive. The VFS-level wrappers call straight through it, so they may
// run only between the constructor and the destructor.
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};
bool diskFull = false;

// SQLite passes this around as a plain sqlite3_file, so base has to stay the first member for the
// casts to hold. The real VFS's own file object lies right behind the struct, in the same block.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Inner(f)->pMethods->xRead(Inner(f), out, n, at); }
// An overwrite of existing bytes is refused too, although it would need no new space.
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return diskFull ? SQLITE_FULL : Inner(f)->pMethods->xWrite(Inner(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // The -shm file is made and grown on the first read: that is where a full disk first bites.
  return diskFull ? SQLITE_IOERR_SHMOPEN : Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  *out = nullptr;  // no memory mapping: every read goes through Read
  (void)f, (void)at, (void)n;
  return SQLITE_OK;
}
// Fetch hands out no pages, so there is nothing to give back.
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  (void)f, (void)at, (void)p;
  return SQLITE_OK;
}

// The entries are positional and follow sqlite3_io_methods; version 3 is the one that includes
// Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,          Close,       Read,       Write,   Truncate,          Sync,        FileSize,
    Lock,       Unlock,      CheckReservedLock,   FileControl,       SectorSize,  DeviceCharacteristics,
    ShmMap,     ShmLock,     ShmBarrier, ShmUnmap, Fetch,            Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  file->pMethods = nullptr;
  // Files that already exist still open on a full disk, and so do unnamed temporary ones, whose
  // name is null.
  if (diskFull && (flags & SQLITE_OPEN_CREATE) && name && ::access(name, F_OK) != 0) return SQLITE_CANTOPEN;
  auto* shimFile = reinterpret_cast<ShimFile*>(file);
  shimFile->inner = reinterpret_cast<sqlite3_file*>(shimFile + 1);
  int code = real->xOpen(real, name, shimFile->inner, flags, outFlags);
  // SQLite closes a file whose pMethods is set even after a failed open. Copying the inner file's
  // choice forwards that close exactly when it is due.
  if (shimFile->inner->pMethods) file->pMethods = &kMethods;
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int micro) { return real->xSleep(real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FullDiskVfs::FullDiskVfs(bool full) {
  assert(!real && "FullDiskVfs: one at a time");
  real = sqlite3_vfs_find(nullptr);
  diskFull = full;
  shim = sqlite3_vfs{};
  shim.iVersion = 2;
  // SQLite allocates this many bytes per file: room for ShimFile and then for the real file object
  // that Open places behind it.
  shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
  shim.mxPathname = real->mxPathname;
  shim.zName = "updraft-full-disk";
  shim.xOpen = Open;
  shim.xDelete = Delete;
  shim.xAccess = Access;
  shim.xFullPathname = FullPathname;
  shim.xRandomness = Randomness;
  shim.xSleep = Sleep;
  shim.xCurrentTime = CurrentTime;
  shim.xGetLastError = GetLastError;
  shim.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
  sqlite3_vfs_unregister(&shim);
  // Registering a VFS that is already registered only makes it the default again.
  sqlite3_vfs_register(real, 1);
  real = nullptr;
  diskFull = false;
}

void FullDiskVfs::SetFull(bool full) { diskFull = full; }

}  // namespace updraft
