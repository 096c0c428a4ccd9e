#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace updraft {

// What a profile folder holds, seen the way the game's next launch sees it and then checked
// row by row below the store, so a torn or mistyped value cannot hide behind a fallback.
class ProfileChecker {
 public:
  struct Look {
    bool opened = false;    // the store came up on the file
    bool setAside = false;  // a profile.db.damaged-* file is in the folder afterwards
    std::string json;       // the `dump prefs` form of what the store read
    std::vector<std::string> logLines;
    std::vector<std::string> problems;  // integrity, types and ranges; empty when sane
  };

  static constexpr const char* kFileName = "profile.db";

  // Opens folder/profile.db with the game's own store, as a relaunch would.
  static Look Reopen(const std::filesystem::path& folder);

  static std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder);

  // "ok", or why SQLite itself refuses the file: integrity_check, then reading every prefs row.
  // Works on a scratch copy, so neither the file nor its WAL is touched.
  static std::string Verdict(const std::filesystem::path& dbFile);

  // Rows whose stored kind or value no game key may hold.
  static std::vector<std::string> RowProblems(const std::filesystem::path& dbFile);

  // The `dump prefs` form of an empty profile, where a folder holds no file yet.
  static std::string EmptyJson();
};

}  // namespace updraft
