#pragma once

#include <array>
#include <cstdint>

#include "app/autoplay_course.hpp"

namespace updraft {

// The character as the planner needs it: where it is, how it is easing sideways and how fast
// it climbs, all per frame of `dt` seconds, and which of the coming frames run a physics step
// (contacts are found there, and a drag is seen there before the character moves).
struct AutoplayPlayerState {
  static constexpr int kMaxFrames = AutoplayCourse::kMaxFrames + 4;
  float x = 0;
  float velocity = 0;  // the sideways easing's velocity state
  float target = 0;    // the x it is easing towards
  float y = 0;
  float climb = 0;     // world units a frame
  float radius = 0.3f;
  float dt = 1.0f / 60.0f;
  int harmlessFrames = 0;  // a boost or a grace protects it this many frames from now
  std::array<bool, kMaxFrames> stepAt{};  // frame k (0 = the coming one) runs a physics step
};

// A few swipes at chosen frames, and what the planner foresaw for them.
struct AutoplayPlan {
  static constexpr int kMaxSwipes = 3;
  std::array<float, kMaxSwipes> column{};  // the column each swipe heads for
  std::array<int, kMaxSwipes> startFrame{};  // the frame each swipe's press goes down
  int swipes = 0;
  int hitFrame = -1;  // the first frame a hazard would be touched; -1 when none is
  int coins = 0;
  int pickups = 0;
  int avoided = 0;  // things touched that were better left alone
  float score = 0;

  bool Safe() const { return hitFrame < 0; }
  float FinalColumn(float from) const { return swipes > 0 ? column[static_cast<std::size_t>(swipes - 1)] : from; }
};

// Chooses the column to be in over the next second or so: it tries staying, and moving to each
// other column now or a little later, follows the character's real easing frame by frame against
// every hazard's area (sweeping saws where they will be), and takes the plan that touches
// nothing and picks up the most coins and pickups, keeping off what is better avoided when it
// can. When every such plan is hit, it looks for a
// second (and third) swipe that gets out of the way in time. It never aims past an outer column,
// so it never pushes into a wall.
class AutoplayPlanner {
 public:
  static constexpr std::array<float, 3> kColumns{-1.5f, 0.0f, 1.5f};
  static constexpr int kSwipeFrames = 4;  // press, two moves, release
  static constexpr int kSwipeLag = 2;     // the move lands on the second move's frame when a
                                          // physics step sees the drag, else one frame later
  static constexpr float kMoveSmoothing = 0.07f;  // the character's sideways easing
  static constexpr float kMargin = 0.07f;         // room kept around the character

  // `column` is the column the character stands in or heads for; `frames` the horizon.
  const AutoplayPlan& Choose(const AutoplayPlayerState& player, float column, const AutoplayCourse& course,
                             int frames);
  int Evaluated() const { return evaluated; }

 private:
  void TrySingleMoves(float column);
  void TryEscapes(float column);
  void Extend(const AutoplayPlan& base, float from, float to, int startFrame);
  bool AddSwipes(AutoplayPlan& plan, float from, float to, int startFrame) const;
  void Consider(AutoplayPlan& plan);
  void Simulate(AutoplayPlan& plan) const;
  bool Hit(float x, float y, int frame) const;
  int Lands(int startFrame) const;
  static bool Covers(float y, float reach, float minY, float maxY) { return y + reach >= minY && y - reach <= maxY; }
  static void Touch(const WorldShape& me, float y, float reach, const AutoplayCourse::Thing& thing, std::uint64_t& taken,
                   int index);
  int DelayFrames(float seconds) const;

  AutoplayPlayerState player;
  const AutoplayCourse* course = nullptr;
  int frames = 0;
  float startColumn = 0;
  int evaluated = 0;
  AutoplayPlan best;
  static constexpr int kMaxCandidates = 24;
  std::array<AutoplayPlan, kMaxCandidates> singles{};
  int singleCount = 0;
};

}  // namespace updraft
