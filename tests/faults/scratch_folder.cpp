/*
 * Keeps a folder named after the test and process id, clearing leftovers before use and deleting
 * the whole tree when the object dies.
 */
#include "faults/scratch_folder.hpp"

#include <unistd.h>

namespace updraft {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& name)
    : path(fs::temp_directory_path() / ("updraft-" + name + "-" + std::to_string(::getpid()))) {
  std::error_code ec;
  fs::remove_all(path, ec);
  fs::create_directories(path, ec);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports failure without throwing, since an exception leaving a
  // destructor would terminate the program.
  std::error_code ec;
  fs::remove_all(path, ec);
}

fs::path ScratchFolder::Fresh(const std::string& name) const {
  const fs::path folder = path / name;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return folder;
}

}  // namespace updraft
