#include "app/autoplay_planner.hpp"

#include <bit>
#include <cmath>

#include "app/autoplay_course.hpp"
#include "platform/core/math.hpp"

namespace updraft {
namespace {

// When a swipe may start: now, or after a short wait (seconds of game time).
constexpr std::array<float, 8> kDelays{0.0f, 0.07f, 0.13f, 0.2f, 0.3f, 0.4f, 0.55f, 0.7f};

constexpr float kHitScore = -1.0e6f;
constexpr float kLaterHitScore = 1000.0f;  // per frame: a later hit leaves time to think again
constexpr float kCoinScore = 10.0f;
constexpr float kPickupScore = 25.0f;
constexpr float kAvoidedScore = -500.0f;  // worse than any coins, better than any hit
constexpr float kSwipeCost = 1.5f;
constexpr float kMiddleBonus = 0.5f;  // the middle column leaves a way out on both sides

constexpr float kColumnStep = 1.5f;

}  // namespace

int AutoplayPlanner::DelayFrames(float seconds) const {
  return static_cast<int>(std::lround(seconds / player.dt));
}

const AutoplayPlan& AutoplayPlanner::Choose(const AutoplayPlayerState& p, float column, const AutoplayCourse& c,
                                            int frameCount) {
  player = p;
  course = &c;
  frames = frameCount;
  startColumn = column;
  evaluated = 0;
  best = AutoplayPlan{};
  best.score = -INFINITY;
  singleCount = 0;
  TrySingleMoves(column);
  if (!best.Safe()) TryEscapes(column);
  return best;
}

// Staying first: another plan has to do strictly better to be taken.
void AutoplayPlanner::TrySingleMoves(float column) {
  AutoplayPlan stay;
  Consider(stay);
  for (float to : kColumns) {
    if (to == column) continue;
    for (float delay : kDelays) {
      AutoplayPlan plan;
      if (!AddSwipes(plan, column, to, DelayFrames(delay))) continue;
      Consider(plan);
    }
  }
}

// Every plan is hit somewhere: from each one, try one more swipe before its hit.
void AutoplayPlanner::TryEscapes(float column) {
  const int count = singleCount;
  for (int i = 0; i < count; ++i) {
    const AutoplayPlan base = singles[static_cast<std::size_t>(i)];
    const float from = base.FinalColumn(column);
    const int earliest = base.swipes > 0 ? base.startFrame[static_cast<std::size_t>(base.swipes - 1)] + kSwipeFrames : 0;
    for (float delay : kDelays) {
      const int start = earliest + DelayFrames(delay);
      if (start + kSwipeLag >= base.hitFrame) break;
      for (float to : kColumns)
        if (to != from) Extend(base, from, to, start);
    }
  }
}

void AutoplayPlanner::Extend(const AutoplayPlan& base, float from, float to, int startFrame) {
  AutoplayPlan plan = base;
  plan.hitFrame = -1;
  plan.coins = plan.pickups = plan.avoided = 0;
  if (!AddSwipes(plan, from, to, startFrame)) return;
  Consider(plan);
}

// One swipe per column crossed, each after the last has lifted.
bool AutoplayPlanner::AddSwipes(AutoplayPlan& plan, float from, float to, int startFrame) const {
  const int steps = static_cast<int>(std::lround(std::fabs(to - from) / kColumnStep));
  if (plan.swipes + steps > AutoplayPlan::kMaxSwipes) return false;
  const float side = to > from ? kColumnStep : -kColumnStep;
  float at = from;
  for (int i = 0; i < steps; ++i) {
    at += side;
    const auto n = static_cast<std::size_t>(plan.swipes++);
    plan.column[n] = at;
    plan.startFrame[n] = startFrame + i * kSwipeFrames;
  }
  return startFrame + (steps - 1) * kSwipeFrames + kSwipeLag + 1 < frames;
}

void AutoplayPlanner::Consider(AutoplayPlan& plan) {
  Simulate(plan);
  ++evaluated;
  if (plan.Safe()) {
    plan.score = plan.coins * kCoinScore + plan.pickups * kPickupScore + plan.avoided * kAvoidedScore -
                 plan.swipes * kSwipeCost;
    if (plan.FinalColumn(startColumn) == 0) plan.score += kMiddleBonus;
  } else {
    plan.score = kHitScore + plan.hitFrame * kLaterHitScore - plan.swipes * kSwipeCost;
  }
  if (singleCount < kMaxCandidates && plan.swipes <= 2) singles[static_cast<std::size_t>(singleCount++)] = plan;
  if (plan.score > best.score) best = plan;
}

// The drag crosses the threshold on the swipe's third frame. A physics step that frame moves the
// character at once; without one the swipe input notices it after the character has moved.
int AutoplayPlanner::Lands(int startFrame) const {
  const int seen = startFrame + kSwipeLag;
  if (seen >= AutoplayPlayerState::kMaxFrames) return seen;
  return player.stepAt[static_cast<std::size_t>(seen)] ? seen : seen + 1;
}

// The character's own easing, frame by frame: the target changes when a swipe lands. Contacts
// are tested where the physics tests them: at the step of the next frame, on this frame's places.
void AutoplayPlanner::Simulate(AutoplayPlan& plan) const {
  float x = player.x;
  float velocity = player.velocity;
  float target = player.target;
  int nextSwipe = 0;
  std::uint64_t coinsTaken = 0;
  std::uint64_t pickupsTaken = 0;
  std::uint64_t avoidedTouched = 0;
  const float reach = player.radius;
  for (int k = 0; k < frames; ++k) {
    while (nextSwipe < plan.swipes && k >= Lands(plan.startFrame[static_cast<std::size_t>(nextSwipe)]))
      target = plan.column[static_cast<std::size_t>(nextSwipe++)];
    x = SmoothDamp(x, target, velocity, kMoveSmoothing, player.dt);
    if (!player.stepAt[static_cast<std::size_t>(k + 1)]) continue;
    const float y = player.y + player.climb * static_cast<float>(k + 1);
    if (k + 1 >= player.harmlessFrames && Hit(x, y, k)) {
      plan.hitFrame = k;
      break;
    }
    const WorldShape me = WorldShape::Circle({x, y}, reach);
    for (int i = 0; i < course->CoinCount(); ++i) Touch(me, y, reach, course->CoinThing(i), coinsTaken, i);
    for (int i = 0; i < course->PickupCount(); ++i) Touch(me, y, reach, course->Pickup(i), pickupsTaken, i);
    for (int i = 0; i < course->AvoidedCount(); ++i)
      Touch(me, y, reach + kMargin, course->AvoidedThing(i), avoidedTouched, i);
  }
  plan.avoided = std::popcount(avoidedTouched);
  plan.pickups = std::popcount(pickupsTaken);
  plan.coins = std::popcount(coinsTaken);
}

// Marks thing `index` in `taken` once the character's circle meets it.
void AutoplayPlanner::Touch(const WorldShape& me, float y, float reach, const AutoplayCourse::Thing& thing,
                           std::uint64_t& taken, int index) {
  const std::uint64_t bit = std::uint64_t{1} << index;
  if ((taken & bit) || !Covers(y, reach, thing.bounds.minY, thing.bounds.maxY)) return;
  WorldShape wide = me;
  wide.radius = reach;
  if (wide.Overlaps(thing.shape)) taken |= bit;
}

bool AutoplayPlanner::Hit(float x, float y, int frame) const {
  const float reach = player.radius + kMargin;
  const WorldShape me = WorldShape::Circle({x, y}, reach);
  for (int i = 0; i < course->HazardCount(); ++i) {
    const AutoplayCourse::Thing& hazard = course->Hazard(i);
    if (!Covers(y, reach, hazard.bounds.minY, hazard.bounds.maxY)) continue;
    if (x + reach < hazard.bounds.minX || x - reach > hazard.bounds.maxX) continue;
    if (me.Overlaps(course->HazardAt(i, frame))) return true;
  }
  return false;
}

}  // namespace updraft
