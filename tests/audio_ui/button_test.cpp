/*
 * Drives a Button with pointer events at world points and counts the clicks that come out. Each
 * helper turns its point into screen pixels, writes one event into the scene's input and runs one
 * frame, so the event has been handled before the next expectation. A click needs a press on the
 * button and a release there without leaving in between; the press also starts the animation and
 * the pop sound unless they are switched off.
 */
#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "scene/animations.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// Counts what the scene tells a pointer target.
class PointerCount : public Behaviour {
 public:
  bool HandlesPointer() const override { return true; }
  void OnPointerOver() override { ++overs; }
  void OnPointerLeave() override { ++leaves; }
  int overs = 0;
  int leaves = 0;
};

// A button in the middle of the view, with a count of its clicks.
class ButtonTest : public testing::Test {
 protected:
  // The button is complete, with collider, animator and click handler, before Begin starts the
  // scene.
  void SetUp() override {
    Scene& scene = world.GetScene();
    SceneObject& o = scene.CreateObject("testButton");
    o.SetPosition({0, 3.5f, 0});
    o.Add<Collider>(ColliderShape::Box, Vec2{1, 1});
    SceneObject& face = scene.CreateObject("face", &o);
    anim = &face.Add<Animator>(animations::ButtonPress());
    button = &o.Add<Button>();
    button->Bind("Test.Click", [this] { ++clicks; });
    world.Begin();
  }

  // Input takes pixels while the tests think in world units; going through the main camera keeps
  // them independent of the view's size.
  Vec2 Pixels(Vec3 worldPoint) {
    const Vec3 p = world.GetScene().mainCamera->WorldToScreen(worldPoint);
    return {p.x, p.y};
  }
  void Down(Vec3 at) {
    world.GetScene().input.PointerDown(Pixels(at));
    world.Frames(1);
  }
  void Move(Vec3 at) {
    world.GetScene().input.PointerMove(Pixels(at));
    world.Frames(1);
  }
  void Up(Vec3 at) {
    world.GetScene().input.PointerUp(Pixels(at));
    world.Frames(1);
  }

  World world;
  Button* button = nullptr;
  Animator* anim = nullptr;
  int clicks = 0;
  const Vec3 on{0, 3.5f, 0};
  // 2.5 units below the button's centre, clear of its collider.
  const Vec3 off{0, 1.0f, 0};
};

TEST_F(ButtonTest, APressAndReleaseOnTheButtonClicks) {
  Down(on);
  EXPECT_TRUE(button->onBtn);
  EXPECT_EQ(anim->CurrentState(), "buttonClickedAnim");
  Up(on);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->onBtn);
  EXPECT_TRUE(world.GetScene().Find<AudioManager>()->StillPlaying("pop"));
}

TEST_F(ButtonTest, SlidingOffBeforeReleasingCancelsTheClick) {
  Down(on);
  Move(off);
  EXPECT_FALSE(button->onBtn);
  // Coming back does not arm the button again: the press was given up when the pointer left, so
  // this release counts for nothing.
  Move(on);
  Up(on);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, APressThatBeganElsewhereDoesNotClick) {
  Down(off);
  Move(on);
  Up(on);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ASilentButtonWithoutAnimationStillClicks) {
  // Set after the scene has begun, so the button has to read both flags at the press and not just
  // once at the start.
  button->dontPlayAnim = true;
  button->dontPlaySOund = true;
  Down(on);
  EXPECT_NE(anim->CurrentState(), "buttonClickedAnim");
  Up(on);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.GetScene().Find<AudioManager>()->StillPlaying("pop"));
}

// As on a touch screen, a pointer that is not pressed is over nothing: the frames between
// presses run no hit test, and the target hears it leave once the press is over.
TEST_F(ButtonTest, APointerOnlyRestingIsOverNothing) {
  SceneObject& o = world.GetScene().CreateObject("counted");
  o.SetPosition({0, -2, 0});
  o.Add<Collider>(ColliderShape::Box, Vec2{1, 1});
  PointerCount& count = o.Add<PointerCount>();
  const Vec3 at{0, -2, 0};
  world.Frames(1);
  Move(at);
  world.Frames(5);
  EXPECT_EQ(count.overs, 0);
  Down(at);
  world.Frames(2);  // held
  Up(at);
  // One frame in Down, two held and one in Up make four. The frame that handles the release still
  // counts as over the target, so the leave comes in the next frame, and just once however many
  // follow.
  EXPECT_EQ(count.overs, 4);
  EXPECT_EQ(count.leaves, 0);
  world.Frames(3);
  EXPECT_EQ(count.overs, 4);
  EXPECT_EQ(count.leaves, 1);
}

TEST_F(ButtonTest, NoPopWhileSoundsAreOff) {
  // A static switch, not a member of this world's manager, so it is set after SetUp has run Begin.
  // It silences the pop but must not swallow the click.
  GameManager::hasSounds = 0;
  Down(on);
  Up(on);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.GetScene().Find<AudioManager>()->StillPlaying("pop"));
}

}  // namespace
}  // namespace updraft
