#pragma once

#include <vector>

#include "app/autoplay_course.hpp"
#include "app/autoplay_gestures.hpp"
#include "app/autoplay_planner.hpp"
#include "platform/core/math.hpp"

namespace updraft {

class Button;
class Camera;
class GameHost;
class GameManager;
class GameplayMenuManager;
class HeadStartManager;
class PlayerController;
class Scene;
class ScoreSystem;
class Swipe;

// How the bot plays where a player would choose.
struct AutoplayOptions {
  bool skipDeathAnimation = true;  // tap through the death animation, as players do
  bool reviveWithLife = true;      // a stored life revives when offered
  bool reviveWithCoins = true;     // and coins when no life is stored
  bool useHeadStart = true;        // a stored head start is used when offered
  bool buyHeadStart = false;       // buy one on the spot when the banked coins allow
  int menuEvery = 0;               // every Nth run ends through the main menu (0: always restart)
  // Once a run is this long (game seconds; 0: never) the bot lets it end: it stops dodging and,
  // if that does not end it soon, runs into a wall. Keeps long soaks to many short runs. (A run
  // whose course no longer comes ahead of the character is always ended so, into a wall.)
  float giveUpAfterSeconds = 0;
};

// One finished run: from the start (or restart) to the death the bot did not revive from.
struct AutoplayRun {
  int score = 0;       // with the level multiplier
  int coins = 0;       // the run's coins banked at that death
  double seconds = 0;  // game time, the death menus of revives included
  int revives = 0;
};

// What the bot saw happen to the wallet and the deaths, to hold the profile against.
struct AutoplayLedger {
  long deaths = 0;
  long expectedCoins = 0;  // "Coins" by the coins the runs banked and the bot spent
  long lateCoins = 0;      // coins that reached the counter after their run was banked
  long coinsAfterMenuOpened = 0;  // of those, the ones that came once the death menu showed
  long revivesWithCoins = 0;
  long revivesWithLife = 0;
  long headStartsBought = 0;
  long headStartsUsed = 0;
  long runsThroughMenu = 0;
};

// Plays the real game through the player's own input: swipes, taps and double taps of the
// pointer and the tilt during a boost, never by calling the game. Each frame it looks at the
// scene: the menus and their buttons (pressed by tapping where they are on screen), and during a
// run the course ahead, where it picks the safest column and the coins on the way. One bot per
// run loop; after its first frame it makes nothing on the heap except one record per run.
class AutoplayBot {
 public:
  explicit AutoplayBot(GameHost& host, AutoplayOptions options = {});

  // Looks at the scene as the last frame left it and feeds the coming frame's input. Call once
  // a frame, after the input's frame flags were cleared and before the frame runs.
  void BeforeFrame();

  // A click or a key of the player's own in this frame's input: the bot lets go of the tilt
  // and says on screen that the player has control; the caller plays on without the bot.
  bool HandBackIfPlayerActed();

  const std::vector<AutoplayRun>& Runs() const { return runs; }
  int RunsEnded() const { return static_cast<int>(runs.size()); }
  const AutoplayLedger& Ledger() const { return ledger; }
  // The choices can change between runs (a soak varies how long runs last).
  AutoplayOptions& Options() { return options; }
  const AutoplayGestures& Gestures() const { return gestures; }
  int Swipes() const { return swipes; }
  int Shields() const { return shieldsRaised; }
  // The plan chosen the last time the bot looked at the course.
  const AutoplayPlan& LastPlan() const { return lastPlan; }
  // A run is not under way: between runs, dying, on a death menu, reviving or just restarted.
  bool InTransition() const;
  // Game seconds in which nothing moved on: no run played and no menu answered.
  double SecondsStuck() const { return now - lastProgress; }

 private:
  enum class MenuChoice { None, ReviveWithLife, ReviveWithCoins, Restart, Menu };

  bool Attach();
  void Observe();
  void ObserveDeath();
  void ObserveRevived();
  void Act();
  bool AnswerMainMenu();
  bool AnswerHeadStart();
  bool AnswerDeath();
  bool AnswerDeathMenu();
  bool AnswerLeftoverDeathMenu();
  bool AnswerPause();
  void Play();
  void SteerBoost(PlayerController& player);
  void StopSteering();
  bool GiveUp(PlayerController& player);
  void Dodge(PlayerController& player);
  bool CanRaiseShield(const PlayerController& player) const;
  void ForeseePhysicsSteps(AutoplayPlayerState& state) const;
  void EndRun(MenuChoice choice);
  void CountRunCoins();
  void Progress() { lastProgress = now; }

  Button* FindButton(const char* operation) const;
  bool TapButton(const char* operation);
  bool TapNeutral();
  bool FindNeutral(Vec2& pixels) const;
  bool Settled(Button& button, Vec2 pixels);
  bool CoolingDown() const { return now < nextTapAt; }
  void AfterTap(double wait) { nextTapAt = now + wait; }
  Vec2 ToPixels(Vec3 world) const;

  GameHost& host;
  Scene& scene;
  AutoplayOptions options;
  GameManager* gm = nullptr;
  GameplayMenuManager* wallet = nullptr;
  HeadStartManager* headStart = nullptr;
  ScoreSystem* score = nullptr;
  Swipe* swipe = nullptr;
  Camera* camera = nullptr;
  std::vector<Button*> buttons;
  AutoplayCourse course;
  AutoplayPlanner planner;
  AutoplayGestures gestures;
  AutoplayPlan lastPlan;
  std::vector<AutoplayRun> runs;
  AutoplayLedger ledger;

  double now = 0;  // game seconds, as the bot has seen them pass
  double lastProgress = 0;
  double nextTapAt = 0;
  Button* watched = nullptr;  // the button waited on to stop moving
  Vec2 watchedAt;
  int watchedFrames = 0;

  bool runActive = false;
  bool awaitingStart = false;
  double awaitingSince = 0;
  double runStart = 0;
  bool deathLatched = false;
  bool quickTapped = false;
  double deathMenuSince = -1;
  MenuChoice choice = MenuChoice::None;
  double choiceAt = 0;
  int revivePrice = 0;
  int coinsAtDeath = 0;
  int coinsAtMenu = 0;
  int coinsShown = 0;
  bool coinsCounted = false;
  int scoreAtDeath = 0;
  int revives = 0;
  bool reviving = false;
  int coinsTakenBack = -1;  // the run's coins when the revive took them out of the bank
  double reviveDoneAt = -1;
  bool offerAnswered = false;
  double offerSince = -1;
  bool pauseSeen = false;
  double pauseSince = 0;
  bool tilting = false;
  double lastWallPush = -1;
  double courseBehindSince = -1;
  int swipes = 0;
  int shieldsRaised = 0;
};

}  // namespace updraft
