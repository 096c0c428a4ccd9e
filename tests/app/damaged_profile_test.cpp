#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  GameHost again(Options());
  EXPECT_EQ(again.Prefs().GetInt("Coins"), 321);
  EXPECT_EQ(again.Prefs().GetInt("Gems"), 10);
}

TEST_F(ProfileFolder, AFileThatIsNotADatabaseIsSetAsideAndAFreshProfileStarts) {
  std::ofstream(dir / "profile.db") << "this is not a database, just some scribbles over the profile\n";
  GameHost host(Options());
  host.Begin();
  EXPECT_TRUE(host.GetLog().Contains("damaged"));
  EXPECT_EQ(host.Prefs().GetInt("Gems"), 10);  // a fresh profile got its first-launch gems
  int asideCount = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    asideCount += entry.path().filename().string().find("profile.db.damaged-") == 0 ? 1 : 0;
  EXPECT_EQ(asideCount, 1);
}

}  // namespace
}  // namespace updraft
