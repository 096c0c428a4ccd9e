#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/rigid_body.hpp"

namespace updraft {
namespace {

constexpr float kLink = 0.3f;
constexpr int kLinks = 9;

// A kinematic anchor at the origin and nine links hanging straight down from it, each from the
// lower end of the one above.
class HangingChain : public ::testing::Test {
 protected:
  void Build() {
    SceneObject& top = scene.CreateObject("anchor");
    anchor = &top.Add<RigidBody>();
    anchor->kinematic = true;
    RigidBody* above = anchor;
    Vec2 aboveEnd{0, 0};
    for (int i = 0; i < kLinks; ++i) {
      SceneObject& o = scene.CreateObject("link");
      o.SetPosition({0, -kLink * (i + 0.5f), 0});
      RigidBody& body = o.Add<RigidBody>();
      o.Add<Hinge>().anchor = {0, kLink * 0.5f};
      o.Get<Hinge>()->Connect(above, aboveEnd);
      links.push_back(&o);
      above = &body;
      aboveEnd = {0, -kLink * 0.5f};
    }
    scene.Begin();
  }
  void Play(float seconds, float fps) {
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / fps);
  }
  Vec2 Bottom() const { return links.back()->TransformPoint({0, -kLink * 0.5f, 0}).XY(); }

  Services services;
  Scene scene{services};
  RigidBody* anchor = nullptr;
  std::vector<SceneObject*> links;
};

class AtFrameRate : public HangingChain, public testing::WithParamInterface<float> {};

TEST_P(AtFrameRate, HangsStillForTenSeconds) {
  Build();
  float worst = 0;
  for (int second = 0; second < 10; ++second) {
    Play(1, GetParam());
    for (std::size_t i = 0; i < links.size(); ++i) {
      const Vec3 p = links[i]->Position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "link " << i << " after " << second + 1 << " s";
      worst = std::max(worst, std::abs(p.x));
      worst = std::max(worst, std::abs(p.y + kLink * (i + 0.5f)));
    }
  }
  EXPECT_LT(worst, 0.01f) << "the chain drifted from where it hung";
  EXPECT_NEAR(links.back()->Rotation(), 0, 0.5f);
}

// The carriage runs back and forth at 2 units a second: the chain swings behind it but stays
// whole, every link within reach of the one above, and its swing dies down once the carriage stops.
TEST_P(AtFrameRate, FollowsAMovingAnchorWithoutComingApart) {
  Build();
  SceneObject& top = anchor->Object();
  const float fps = GetParam();
  const int frames = static_cast<int>(4 * fps);
  for (int f = 0; f < frames; ++f) {
    const float t = f / fps;
    top.SetPosition({t < 2 ? 2 * t : 8 - 2 * t, 0, 0});
    scene.Frame(1.0f / fps);
    for (std::size_t i = 1; i < links.size(); ++i) {
      const Vec2 upper = links[i - 1]->TransformPoint({0, -kLink * 0.5f, 0}).XY();
      const Vec2 lower = links[i]->TransformPoint({0, kLink * 0.5f, 0}).XY();
      ASSERT_LT((upper - lower).Length(), 0.05f) << "links " << i - 1 << " and " << i << " parted at frame " << f;
    }
  }
  const auto swing = [&](float seconds) {
    float widest = 0;
    for (int f = 0; f < static_cast<int>(seconds * fps); ++f) {
      scene.Frame(1.0f / fps);
      widest = std::max(widest, std::abs(Bottom().x - top.Position().x));
    }
    return widest;
  };
  const float early = swing(2);
  swing(6);
  const float late = swing(2);
  EXPECT_LT(late, early * 0.5f) << "the swing must die down, never grow";
  EXPECT_NEAR(top.Position().y - Bottom().y, kLink * kLinks, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Fps, AtFrameRate, testing::Values(60.0f, 20.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

// Hanging a link on another body at run time moves it there: what lowers and raises the chain.
TEST_F(HangingChain, AHingeMovedToAnotherBodyPullsTheLinkThere) {
  Build();
  SceneObject& hook = scene.CreateObject("hook");
  hook.SetPosition({1, -2, 0});
  RigidBody& hookBody = hook.Add<RigidBody>();
  hookBody.kinematic = true;
  links.back()->Get<Hinge>()->Connect(&hookBody, {0, 0});
  Play(3, 60);
  const Vec2 top = links.back()->TransformPoint({0, kLink * 0.5f, 0}).XY();
  EXPECT_NEAR(top.x, 1, 0.02f);
  EXPECT_NEAR(top.y, -2, 0.02f);
  links.back()->Get<Hinge>()->Connect(nullptr, {});
  const float before = links.back()->Position().y;
  Play(0.5f, 60);
  EXPECT_LT(links.back()->Position().y, before - 0.5f) << "a freed link falls";
}

}  // namespace
}  // namespace updraft
