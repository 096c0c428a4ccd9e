#pragma once

#include <filesystem>
#include <string>

namespace updraft {

// A fresh folder under the temp directory for one test, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  // A fresh sub-folder, emptied first if it exists.
  std::filesystem::path Fresh(const std::string& name) const;

 private:
  std::filesystem::path path;
};

}  // namespace updraft
