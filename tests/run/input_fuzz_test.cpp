// A restless player: presses, drags at any speed, quick taps, several pointer events in one frame
// and move keys down and up in any order, for thousands of frames of real runs. Whatever the
// order, one press moves the character one column at most, it aims only at the three columns,
// and it never leaves the course except for the push into a side wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game_flow/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr float kColumn = PlayerController::kColumn;
// The wall push aims at the outer column plus one; the smoothing never overshoots its target.
constexpr float kWallReach = kColumn + 1.0f + 0.05f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// What one press or key may still spend: each new pointer press and each new key press of
// Left/Right/A/D may move the character one column. Moves are charged to key presses first and
// then to the oldest press, so that the check never blames a press for a key's move.
class MoveBudget {
 public:
  void KeyPressed() { ++keyCredits; }
  void PointerDown() { presses.push_back(Press{}); }
  void PointerUp() {
    if (!presses.empty() && presses.back().held) presses.back().held = false;
  }
  int Allowed() const { return keyCredits + static_cast<int>(presses.size()); }
  void Charge(int steps) {
    steps -= std::min(steps, keyCredits);
    const auto spent = std::min<std::size_t>(static_cast<std::size_t>(steps), presses.size());
    presses.erase(presses.begin(), presses.begin() + static_cast<std::ptrdiff_t>(spent));
  }
  // Key presses count only in their frame; a released press that did not move is done.
  void EndFrame() {
    keyCredits = 0;
    std::erase_if(presses, [](const Press& p) { return !p.held; });
  }

 private:
  struct Press {
    bool held = true;
  };
  int keyCredits = 0;
  std::vector<Press> presses;
};

// Feeds random input straight into the scene's input, keeping the pointer and the keys in a
// state a real device can be in (no up without a down, no down while held).
class RestlessPlayer {
 public:
  RestlessPlayer(Input& input, std::uint32_t seed) : input(input), random(seed) {}

  // This frame's events; the budget learns every press they make.
  void Feed(MoveBudget& budget) {
    const int events = Pick({50, 30, 14, 6});  // 0 to 3 events this frame
    for (int i = 0; i < events; ++i) OneEvent(budget);
    if (held) DragOn();
  }
  bool Held() const { return held; }

 private:
  static constexpr std::array<Key, 7> kKeys{Key::Left, Key::Right, Key::A, Key::D, Key::Up, Key::W, Key::Space};

  void OneEvent(MoveBudget& budget) {
    switch (Pick({30, 25, 15, 30})) {
      case 0: TogglePointer(budget); break;
      case 1: Tap(budget); break;
      case 2: ReleaseSomeKey(); break;
      default: PressSomeKey(budget); break;
    }
  }

  void TogglePointer(MoveBudget& budget) {
    if (held) {
      input.PointerUp(at);
      budget.PointerUp();
      held = false;
      return;
    }
    at = SomewhereOnScreen();
    // Drags of every speed: from a crawl to most of the screen in a frame, in any direction.
    const float speed = std::pow(10.0f, Uniform(0.0f, 2.6f));
    const float angle = Uniform(0.0f, 6.2832f);
    velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    input.PointerDown(at);
    budget.PointerDown();
    held = true;
  }

  // A press and its release in the same frame: quicker than a frame.
  void Tap(MoveBudget& budget) {
    if (held) return TogglePointer(budget);
    const Vec2 p = SomewhereOnScreen();
    input.PointerDown(p);
    budget.PointerDown();
    input.PointerUp(p);
    budget.PointerUp();
    at = p;
  }

  void PressSomeKey(MoveBudget& budget) {
    const std::size_t k = static_cast<std::size_t>(Pick({1, 1, 1, 1, 1, 1, 1}));
    if (keyDown[k]) return;
    keyDown[k] = true;
    input.KeyDown(kKeys[k]);
    const Key key = kKeys[k];
    if (key == Key::Left || key == Key::Right || key == Key::A || key == Key::D) budget.KeyPressed();
  }

  void ReleaseSomeKey() {
    const std::size_t k = static_cast<std::size_t>(Pick({1, 1, 1, 1, 1, 1, 1}));
    if (!keyDown[k]) return;
    keyDown[k] = false;
    input.KeyUp(kKeys[k]);
  }

  void DragOn() {
    if (Uniform(0, 1) < 0.1f) velocity = velocity * -1.0f;  // a change of mind
    at = Clamp(at + velocity);
    input.PointerMove(at);
  }

  // Mostly below the run's top bar, where the pause button sits; sometimes anywhere.
  Vec2 SomewhereOnScreen() {
    const float top = Uniform(0, 1) < 0.05f ? 1.0f : 0.85f;
    return {Uniform(0, kWidth), Uniform(0, kHeight * top)};
  }
  static Vec2 Clamp(Vec2 p) {
    return {std::clamp(p.x, 0.0f, static_cast<float>(kWidth)), std::clamp(p.y, 0.0f, static_cast<float>(kHeight))};
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  int Pick(std::initializer_list<double> weights) {
    std::discrete_distribution<int> d(weights);
    return d(random);
  }

  Input& input;
  std::mt19937 random;
  bool held = false;
  Vec2 at;
  Vec2 velocity;
  std::array<bool, kKeys.size()> keyDown{};
};

struct FuzzCase {
  const char* name;
  std::uint32_t seed;
  bool protectedRun;  // hazards break and walls do nothing: one long run
  int frames;
};

std::string CaseName(const testing::TestParamInfo<FuzzCase>& info) { return info.param.name; }
void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.name; }

class InputFuzz : public testing::TestWithParam<FuzzCase> {
 protected:
  static bool OnColumn(float x) { return x == -kColumn || x == 0.0f || x == kColumn; }

  // Off the run the fuzzing goes on as a player would: back into a run by whatever the screen
  // offers (a tap may have opened a shop page), after a pause long enough for the death menu to
  // open.
  void BackIntoARun() {
    if (GameManager::playing) {
      idleFrames = 0;
      return;
    }
    if (++idleFrames < kIdleFrames) return;
    idleFrames = 0;
    // A shop page covers the main menu's play button: it closes first, and play works a second
    // later.
    for (const char* operation : {"CoinsShopManager.CloseShop", "UpgradesShopManager.CloseShop",
                                  "ShopMenuManager2.CloseShop"}) {
      if (!world.Press(operation)) continue;
      idleFrames = kIdleFrames - kCloseFrames;
      return;
    }
    for (const char* operation : {"GameManager.ContinueAfterPaused", "GameManager.CloseOutOfShieldsMenu",
                                  "HeadStartManager.UseHeadStart", "GameplayMenuManager.UseRevive",
                                  "GameplayMenuManager.Restart", "ShopMenuManager2.CloseShop", "GameManager.CloseToyMachine",
                                  "GameManager.StartGame"})
      if (world.Press(operation)) return;
  }
  static constexpr int kIdleFrames = 150;
  static constexpr int kCloseFrames = 70;

  World world;
  int idleFrames = 0;
};

TEST_P(InputFuzz, OnePressMovesOneColumnAtMostAndTheCharacterStaysOnTheCourse) {
  const FuzzCase& c = GetParam();
  // Shields, lives and head starts in store, so that double taps, Space and the menus all act.
  world.Prefs().SetInt("Shields", 1000);
  world.Prefs().SetInt("Lifes", 1000);
  world.Prefs().SetInt("HeadStarts", 3);
  ASSERT_TRUE(world.StartRun({.settle = 0}));
  RestlessPlayer player(world.GetScene().input, c.seed);
  MoveBudget budget;

  int columnMoves = 0;
  int checkedFrames = 0;
  int wallPushFrames = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    if (c.protectedRun) GameManager::PlayerProtected = true;
    BackIntoARun();
    PlayerController& character = world.Player();
    const bool wasPlaying = GameManager::playing;
    const bool wasSteering = character.boost || character.endBoost || character.isTeleporting;
    const float before = character.placex;

    player.Feed(budget);
    world.Frames(1);

    PlayerController& now = world.Player();
    const float after = now.placex;
    const float x = now.Object().Position().x;
    ASSERT_TRUE(OnColumn(after)) << "frame " << frame << ": placex " << after;
    // Off the run the character may be parked or thrown off screen (x = 5) by design.
    if (GameManager::playing) {
      ASSERT_LE(std::fabs(x), kWallReach) << "frame " << frame << ": x " << x;
    }
    const bool steering = now.boost || now.endBoost || now.isTeleporting;
    // Deaths, revives and restarts place the character themselves; a boost's end snaps it to the
    // nearest column and a gate carries it: none of those is a press.
    if (wasPlaying && GameManager::playing && !wasSteering && !steering) {
      ++checkedFrames;
      const int steps = static_cast<int>(std::lround(std::fabs(after - before) / kColumn));
      ASSERT_LE(steps, budget.Allowed()) << "frame " << frame << ": placex " << before << " -> " << after;
      budget.Charge(steps);
      columnMoves += steps;
      if (std::fabs(x) > kColumn + 0.01f) ++wallPushFrames;
    }
    budget.EndFrame();
  }
  // The fuzzing played: real runs, many moves.
  EXPECT_GT(checkedFrames, c.frames / 3);
  EXPECT_GT(columnMoves, 50);
  if (!c.protectedRun) {
    EXPECT_GT(wallPushFrames, 0) << "no press ever pushed into a wall";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputFuzz,
                         testing::Values(FuzzCase{"Protected1", 1, true, 4000}, FuzzCase{"Protected7", 7, true, 4000},
                                         FuzzCase{"Dying3", 3, false, 4000}, FuzzCase{"Dying11", 11, false, 4000},
                                         FuzzCase{"Dying42", 42, false, 4000}),
                         CaseName);

}  // namespace
}  // namespace updraft
