/*
 * Starts real GameHosts on a temporary profile folder and checks what becomes of the progress
 * stored there. The fixture gives each test its own folder; a test puts a file in it or runs a
 * first host, then opens a host on the same folder and reads its preferences and log. Hosts save
 * and let go of the profile when destroyed, so the inner scopes decide whether a later host finds
 * it free or in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "app/game_host.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

class ProfileFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("updraft-profile-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; a missing folder is no error.
    // In a parameterized test the name contains a slash, so the path is two levels deep and needs
    // create_directories.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  HostOptions Options() const {
    HostOptions o;
    o.profileDir = dir.string();
    o.repeatable = true;
    o.silent = true;
    return o;
  }
  fs::path dir;
};

TEST_F(ProfileFolder, ProgressSurvivesARestart) {
  {
    GameHost host(Options());
    host.Begin();
    host.Prefs().SetInt("Coins", 321);
    host.Frame(1.0f / 60.0f);
  }
  // The first host has to be gone by now, or this one would play on a memory profile. Begin is not
  // called on it, so both values are those loaded from disk.
  GameHost again(Options());
  EXPECT_EQ(again.Prefs().GetInt("Coins"), 321);
  EXPECT_EQ(again.Prefs().GetInt("Gems"), 10);
}

int AsideCount(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    count += entry.path().filename().string().find("profile.db.damaged-") == 0 ? 1 : 0;
  return count;
}

// Returns void because ASSERT_EQ needs that; a failed assertion leaves this helper but does not
// stop the calling test.
void MakeDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// What lies at the profile's place before the game starts, and whether it is set aside.
struct FoundFile {
  const char* name;
  void (*make)(const fs::path& file);
  bool setAside;
};

// ProfileFolder already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FoundAtTheProfile : public ProfileFolder, public testing::WithParamInterface<FoundFile> {};

TEST_P(FoundAtTheProfile, OnlyAProfileOrAnEmptyDatabaseIsAdopted) {
  const FoundFile& c = GetParam();
  // The file must be in place before the host is constructed on the folder.
  c.make(dir / "profile.db");
  GameHost host(Options());
  host.Begin();
  EXPECT_EQ(host.GetLog().Contains("damaged"), c.setAside);
  EXPECT_EQ(AsideCount(dir), c.setAside ? 1 : 0);
  EXPECT_EQ(host.Prefs().GetInt("Gems"), 10);  // a fresh profile got its first-launch gems
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoundAtTheProfile,
    testing::Values(
        FoundFile{"not_a_database",
                  [](const fs::path& f) {
                    std::ofstream(f) << "this is not a database, just some scribbles over the profile\n";
                  },
                  true},
        FoundFile{"another_programs_database",
                  [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE scores (player TEXT, score INTEGER)"); }, true},
        FoundFile{"prefs_without_a_unique_key",
                  [](const fs::path& f) {
                    MakeDatabase(f, "CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, value)");
                  },
                  true},
        FoundFile{"an_empty_file", [](const fs::path& f) { std::ofstream{f}; }, false},
        FoundFile{"a_database_with_no_tables", [](const fs::path& f) { MakeDatabase(f, "PRAGMA user_version = 3"); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A second copy on the same profile plays, but on memory: the first one's progress stands.
TEST_F(ProfileFolder, ASecondCopyOnTheSameProfilePlaysWithoutSaving) {
  {
    GameHost first(Options());
    first.Begin();
    first.Prefs().SetInt("Coins", 321);
    first.Prefs().SetInt("Died", 120);
    first.Frame(1.0f / 60.0f);

    // Capture has to begin before the second host exists, since its constructor prints the
    // warning.
    testing::internal::CaptureStderr();
    GameHost second(Options());
    const std::string printed = testing::internal::GetCapturedStderr();
    second.Begin();
    EXPECT_NE(printed.find("is in use by another copy of the game"), std::string::npos) << printed;
    EXPECT_NE(printed.find(dir.string()), std::string::npos) << "names the folder: " << printed;
    EXPECT_EQ(second.GetLog().Lines().size(), 1u) << "said once";
    EXPECT_EQ(second.Prefs().GetInt("Coins"), 0) << "plays on a memory profile";
    second.Prefs().SetInt("Coins", 5);
    second.Prefs().SetInt("Died", 60);
    second.Frame(1.0f / 60.0f);
  }
  // Both hosts are destroyed by now, the second before the first. Had the second saved, 5 coins or
  // 60 deaths could show up here.
  GameHost again(Options());
  EXPECT_EQ(again.Prefs().GetInt("Coins"), 321);
  EXPECT_EQ(again.Prefs().GetInt("Died"), 120);
  EXPECT_FALSE(again.GetLog().Contains("in use")) << "both copies have quit";
}

}  // namespace
}  // namespace updraft
