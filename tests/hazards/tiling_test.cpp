/*
 * Checks how a stack of three pictures is shuffled upwards under a climbing camera, put back at
 * its start and repainted for a level colour. CameraTo moves the camera and runs exactly one
 * frame, so a test steps through the shuffle one move at a time. The tiling reorders its pics as
 * pictures move, while start keeps the order they were built in: Y reads by the built order,
 * Picture by the current slot.
 */
#include "hazards/tiling.hpp"

#include <gtest/gtest.h>

#include <array>

#include "game_flow/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "platform/services/random.hpp"

namespace updraft {
namespace {

// One set of three pictures, 10 units tall, under a camera that the test moves.
class BackgroundTiling : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run flags are static and outlive a test, so they are reset before and after each one;
    // otherwise a run begun in one test would still count as playing in the next.
    RunFlags::ResetForNewScene();
    SceneObject& cameraObject = scene.CreateObject("camera");
    scene.mainCamera = &cameraObject.Add<Camera>();
    camera = &cameraObject;
    SceneObject& set = scene.CreateObject("backgrounds");
    tiling = &set.Add<Tiling>();
    tiling->sprite1 = "lane_bg_1";
    tiling->sprite2 = "lane_bg_2";
    constexpr std::array<float, 3> kY{0, 10, -10};
    for (std::size_t i = 0; i < 3; ++i) {
      SceneObject& pic = scene.CreateObject("bg", &set);
      pic.Add<Sprite>("lane_bg_1", Vec2{5.625f, 10});
      pic.SetPosition({0, kY[i], 0});
      tiling->pics[i] = &pic;
      start[i] = &pic;
    }
    // Begins only once the pictures are placed and assigned, so the tiling starts from the
    // positions that ResetPosition must later restore.
    scene.Begin();
  }
  void TearDown() override { RunFlags::ResetForNewScene(); }

  void CameraTo(float y) {
    camera->SetPosition({0, y, 0});
    scene.Frame(1 / 60.0f);
  }
  float Y(std::size_t startIndex) const { return start[startIndex]->Position().y; }
  const std::string& Picture(std::size_t i) const { return tiling->pics[i]->Get<Sprite>()->picture; }

  // The order of these members matters: services points at the three before it and scene is built
  // from services. Destruction runs in reverse, so the scene goes before what it uses.
  MemoryPrefStore prefs;
  Random random{1};
  Log log;
  Services services{.prefs = &prefs, .random = &random, .log = &log};
  Scene scene{services};
  SceneObject* camera = nullptr;
  Tiling* tiling = nullptr;
  std::array<SceneObject*, 3> start{};  // middle, upper, lower as built
};

TEST_F(BackgroundTiling, MovesTheLowestPictureAboveTheUpperOne) {
  GameManager::playing = true;
  CameraTo(2.9f);  // below the top edge (5) less the offset (2): nothing moves
  EXPECT_FLOAT_EQ(Y(2), -10);
  CameraTo(3.0f);
  // The lowest picture goes from -10 to 20, two picture heights above the middle one at 0.
  EXPECT_FLOAT_EQ(Y(2), 20);
  // The slots stay middle, upper, lower, so the old upper picture is now the middle one and the
  // old middle one the lowest.
  EXPECT_EQ(tiling->pics[0], start[1]);
  EXPECT_EQ(tiling->pics[1], start[2]);
  EXPECT_EQ(tiling->pics[2], start[0]);
  // The middle picture now lies at 10, so the next threshold is 10 + 5 - 2 = 13.
  CameraTo(13.0f);  // the next move takes the old middle picture to the top
  EXPECT_FLOAT_EQ(Y(0), 30);
  EXPECT_FLOAT_EQ(Y(1), 10);
  EXPECT_FLOAT_EQ(Y(2), 20);
}

TEST_F(BackgroundTiling, OnlyDuringARun) {
  // Well past the threshold of 3, so only the missing run can hold the pictures still.
  CameraTo(8.0f);
  EXPECT_FLOAT_EQ(Y(2), -10);
}

TEST_F(BackgroundTiling, ScaleStretchesTheStep) {
  tiling->spriteScaleY = 1.5f;
  GameManager::playing = true;
  CameraTo(3.0f);
  // The step of 20 becomes 20 * 1.5 = 30, counted from the middle picture at 0.
  EXPECT_FLOAT_EQ(Y(2), 30);
}

TEST_F(BackgroundTiling, ResetPutsThePicturesBackAtTheirStart) {
  GameManager::playing = true;
  CameraTo(3.0f);
  CameraTo(13.0f);
  // After this third move each picture has moved once: the slots are back in their first order,
  // but every picture is 30 units higher.
  CameraTo(23.0f);
  tiling->ResetPosition();
  std::array<float, 3> ys{};
  for (std::size_t i = 0; i < 3; ++i) ys[i] = tiling->pics[i]->Position().y;
  EXPECT_EQ(ys, (std::array<float, 3>{0, 10, -10}));
  // The shuffle carries on from the start again.
  CameraTo(0);
  CameraTo(3.0f);
  EXPECT_FLOAT_EQ(tiling->pics[1]->Position().y, 20);
}

TEST_F(BackgroundTiling, ChangesPicturesWithTheLevelColour) {
  tiling->ChangeColors();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Picture(i), "lane_bg_2");
  tiling->ChangeColorsBack();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Picture(i), "lane_bg_1");
}

TEST_F(BackgroundTiling, DontChangeColorKeepsItsPictures) {
  tiling->dontChangeColor = true;
  tiling->ChangeColors();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Picture(i), "lane_bg_1");
  // The way back is barred by the flag as well, or at least must leave the same pictures showing.
  tiling->ChangeColorsBack();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Picture(i), "lane_bg_1");
}

}  // namespace
}  // namespace updraft
