#include "app/autoplay_bot.hpp"

#include <algorithm>
#include <cmath>

#include "app/game_host.hpp"
#include "audio_ui/button.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "player/player_controller.hpp"
#include "player/swipe.hpp"
#include "scoring/score_system.hpp"
#include "shops/head_start_manager.hpp"

namespace updraft {
namespace {

constexpr std::size_t kRunsReserved = 1024;
constexpr std::size_t kButtonsReserved = 256;

// How long the bot waits, in game seconds, as a player watching the screen would.
constexpr double kMenuSettle = 0.6;      // a death or pause menu is read before it is answered
constexpr double kOfferSettle = 0.35;    // the head-start panel pops up first
constexpr double kTapCooldown = 0.5;     // after a tap, the screen is given time to answer
constexpr double kRetryAfter = 2.0;      // a tap that changed nothing is tried again
constexpr double kGraceAfterRestart = 1.0;  // a fresh run's first second still settles things
constexpr double kGraceAfterRevive = 1.5;
constexpr double kWallPushEvery = 0.4;   // when giving up: into the wall, twice
constexpr double kStillAliveAfterGivingUp = 12.0;
// Past a certain speed the spawner, one row a frame, falls behind the character and nothing comes
// ahead any more: such a run would never end, so the bot ends it once that has lasted a while.
constexpr double kCourseBehindSeconds = 3.0;
constexpr int kSettledFrames = 3;        // a button stands still this many frames before a tap
constexpr float kSettledPixels = 0.5f;

constexpr float kHorizonSeconds = 1.4f;
constexpr float kShieldWithinSeconds = 0.25f;  // a hit this close that no swipe avoids
constexpr float kLookBelow = 1.0f;
constexpr float kLookAboveExtra = 2.0f;
constexpr float kBoostLookAhead = 5.0f;
constexpr float kTiltGain = 1.5f;
constexpr float kTiltStill = 0.05f;

// A boost winding down still protects for at least its 2 s of grace after the wind-down.
constexpr float kBoostWindDown = 1.5f;

// Places to press that are nothing but course: the lower middle of the screen first.
constexpr std::array<Vec2, 5> kNeutralViewport{{{0.5f, 0.3f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.18f}, {0.5f, 0.5f}}};

constexpr const char* kStartGame = "GameManager.StartGame";
constexpr const char* kRestart = "GameplayMenuManager.Restart";
constexpr const char* kMenu = "GameplayMenuManager.Menu";
constexpr const char* kBuyRevive = "GameplayMenuManager.BuyRevive";
constexpr const char* kUseRevive = "GameplayMenuManager.UseRevive";
constexpr const char* kUseHeadStart = "HeadStartManager.UseHeadStart";
constexpr const char* kBuyHeadStart = "HeadStartManager.BuyHeadStart";
constexpr const char* kResume = "GameManager.ContinueAfterPaused";

bool Shows(const SceneObject* object) {
  return object && object->ActiveInHierarchy();
}

bool IsColumn(float x) {
  for (float c : AutoplayPlanner::kColumns)
    if (std::fabs(x - c) < 1e-3f) return true;
  return false;
}

}  // namespace

AutoplayBot::AutoplayBot(GameHost& h, AutoplayOptions o) : host(h), scene(h.GetScene()), options(o) {
  runs.reserve(kRunsReserved);
  buttons.reserve(kButtonsReserved);
}

bool AutoplayBot::HandBackIfPlayerActed() {
  Input& input = scene.input;
  bool acted = input.PointerWentDown();
  for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count) && !acted; ++k)
    acted = input.KeyPressed(static_cast<Key>(k));
  if (!acted) return false;
  input.SetAcceleration({0, 0, -1});
  SceneObject* notice = scene.FindObject("takeoverNotice");
  if (Animator* fade = notice ? notice->Get<Animator>() : nullptr) fade->Play("show");
  return true;
}

// The scene's collaborators are known once it has started.
bool AutoplayBot::Attach() {
  if (gm) return true;
  if (!scene.HasBegun()) return false;
  GameManager* controller = host.Game().gm;
  if (!controller || !controller->spawnSystem || !controller->gameplayMenuManager || controller->players.empty())
    return false;
  gm = controller;
  wallet = gm->gameplayMenuManager;
  headStart = gm->headStartManager;
  score = gm->scoreSystem;
  swipe = gm->swipe ? gm->swipe : scene.Find<Swipe>();
  camera = scene.mainCamera;
  scene.FindAll(buttons, true);
  course.Attach(*gm->spawnSystem);
  course.AvoidTagged("gate");
  ledger.expectedCoins = wallet->totalCoinsText;
  return true;
}

void AutoplayBot::BeforeFrame() {
  if (!Attach()) return;
  const float dt = scene.time.deltaTime;
  now += dt > 0 ? dt : 0;
  Observe();
  if (!gestures.Busy()) Act();
  gestures.Step(scene.input);
}

bool AutoplayBot::InTransition() const {
  if (!runActive || deathLatched || reviving) return true;
  if (now - runStart < kGraceAfterRestart) return true;
  return reviveDoneAt >= 0 && now - reviveDoneAt < kGraceAfterRevive;
}

// --- what happened since the last frame -----------------------------------------------------------

void AutoplayBot::Observe() {
  if (GameManager::playing) Progress();
  if (awaitingStart && GameManager::playing) {
    awaitingStart = false;
    runActive = true;
    runStart = now;
    revives = 0;
  }
  ObserveDeath();
  ObserveRevived();
  if (!Shows(gm->headStartMenu)) {
    offerAnswered = false;
    offerSince = -1;
  }
}

// The death is seen as a player sees it: the character's death animation or the death menu.
void AutoplayBot::ObserveDeath() {
  if (!runActive) return;
  PlayerController& player = gm->Player();
  const bool dying = player.AnimBool("die1") || Shows(gm->deadMenu);
  if (deathLatched) {
    if (Shows(gm->deadMenu) && deathMenuSince < 0) {
      deathMenuSince = now;
      coinsAtMenu = wallet->currentCoins;
    }
    return;
  }
  if (!dying || GameManager::playing) return;
  deathLatched = true;
  quickTapped = false;
  deathMenuSince = Shows(gm->deadMenu) ? now : -1;
  choice = MenuChoice::None;
  coinsCounted = false;
  coinsAtDeath = coinsAtMenu = wallet->currentCoins;
  scoreAtDeath = score ? score->scoreWithMultiplier : 0;
  ++ledger.deaths;
  StopSteering();
  Progress();
}

// The run's coins leave the bank as the death menu goes, and the revive has landed once the run
// plays again. A coin still arriving in between belongs to the revived run, not to the bank.
void AutoplayBot::ObserveRevived() {
  if (!reviving) return;
  if (coinsTakenBack < 0 && !Shows(gm->deadMenu)) coinsTakenBack = wallet->currentCoins;
  if (!GameManager::playing) return;
  reviving = false;
  reviveDoneAt = now;
  ledger.expectedCoins -= revivePrice + (coinsTakenBack < 0 ? wallet->currentCoins : coinsTakenBack);
  coinsTakenBack = -1;
  ++(choice == MenuChoice::ReviveWithLife ? ledger.revivesWithLife : ledger.revivesWithCoins);
  ++revives;
  deathLatched = false;
  Progress();
}

// --- what to do this frame ------------------------------------------------------------------------

void AutoplayBot::Act() {
  if (AnswerDeath()) return;
  if (AnswerDeathMenu()) return;
  if (AnswerLeftoverDeathMenu()) return;
  if (AnswerHeadStart()) return;
  if (AnswerPause()) return;
  if (AnswerMainMenu()) return;
  if (runActive && !deathLatched && !reviving && GameManager::playing) Play();
}

bool AutoplayBot::AnswerMainMenu() {
  if (!Shows(gm->mainMenu) || gm->cantPress || runActive) return false;
  if (awaitingStart && now - awaitingSince < kRetryAfter) return false;
  if (!TapButton(kStartGame)) return false;
  awaitingStart = true;
  awaitingSince = now;
  return true;
}

// A stored head start is used; buying one is a choice; otherwise a tap anywhere declines.
bool AutoplayBot::AnswerHeadStart() {
  if (!headStart || !Shows(gm->headStartMenu) || headStart->cantPress || offerAnswered) return false;
  if (offerSince < 0) offerSince = now;
  if (now - offerSince < kOfferSettle) return true;
  const int price = ParseLabelNumber(headStart->coinsToBuyHeadStartText);
  const bool use = options.useHeadStart && Shows(headStart->useBtn);
  const bool buy = !use && options.buyHeadStart && Shows(headStart->buyBtn) && wallet->totalCoinsText >= price;
  const bool answered = use ? TapButton(kUseHeadStart) : buy ? TapButton(kBuyHeadStart) : TapNeutral();
  if (!answered) return true;  // the button is still coming up: wait for it
  if (use) ++ledger.headStartsUsed;
  if (buy) {
    ledger.expectedCoins -= price;
    ++ledger.headStartsBought;
  }
  offerAnswered = true;
  return true;
}

// A tap while the character's death animation plays skips the rest of it.
bool AutoplayBot::AnswerDeath() {
  if (!deathLatched || quickTapped || !options.skipDeathAnimation) return false;
  if (!gm->Player().AnimBool("die1")) return false;
  if (!TapNeutral()) return false;
  quickTapped = true;
  return true;
}

bool AutoplayBot::AnswerDeathMenu() {
  if (!deathLatched || !Shows(gm->deadMenu) || deathMenuSince < 0) return false;
  // A revive hides the menu within a second: one still showing was not pressed.
  if (reviving && now - choiceAt < kRetryAfter) return false;
  reviving = false;
  if (now - deathMenuSince < kMenuSettle || CoolingDown()) return false;
  if (choice != MenuChoice::None && now - choiceAt < kRetryAfter) return false;
  const bool withRevive = Shows(gm->deadMenuBtnsWithLife);
  const int runNumber = RunsEnded() + 1;
  const bool toMenu = options.menuEvery > 0 && runNumber % options.menuEvery == 0;
  MenuChoice next = toMenu ? MenuChoice::Menu : MenuChoice::Restart;
  const char* operation = toMenu ? kMenu : kRestart;
  if (withRevive && options.reviveWithLife && Shows(gm->deadMenuBtnUseLife)) {
    next = MenuChoice::ReviveWithLife;
    operation = kUseRevive;
  } else if (withRevive && options.reviveWithCoins && Shows(gm->deadMenuBtnBuyLife)) {
    next = MenuChoice::ReviveWithCoins;
    operation = kBuyRevive;
  }
  const int price = next == MenuChoice::ReviveWithCoins ? ParseLabelNumber(wallet->coinsToBuyRevive) : 0;
  if (!TapButton(operation)) return false;
  CountRunCoins();
  choice = next;
  choiceAt = now;
  if (next == MenuChoice::Restart || next == MenuChoice::Menu) {
    EndRun(next);
    return true;
  }
  reviving = true;
  revivePrice = price;
  coinsTakenBack = -1;
  return true;
}

// The run was over when restart or menu was pressed; a death menu still up after a while did
// not take the press, so it is pressed again.
bool AutoplayBot::AnswerLeftoverDeathMenu() {
  if (runActive || !Shows(gm->deadMenu) || now - choiceAt < kRetryAfter || CoolingDown()) return false;
  if (!TapButton(choice == MenuChoice::Menu ? kMenu : kRestart)) return false;
  choiceAt = now;
  return true;
}

// The death menu shows the run's coins: the run banks what it shows. Coins still arriving after
// the death was banked are counted apart, as they tell of a gap in the game's banking.
void AutoplayBot::CountRunCoins() {
  if (coinsCounted) return;
  coinsCounted = true;
  coinsShown = wallet->currentCoins;
  ledger.expectedCoins += coinsShown;
  ledger.lateCoins += coinsShown - coinsAtDeath;
  ledger.coinsAfterMenuOpened += coinsShown - coinsAtMenu;
}

void AutoplayBot::EndRun(MenuChoice how) {
  AutoplayRun run;
  run.score = scoreAtDeath;
  run.coins = coinsShown;
  run.seconds = now - runStart;
  run.revives = revives;
  runs.push_back(run);
  if (how == MenuChoice::Menu) ++ledger.runsThroughMenu;
  runActive = false;
  deathLatched = false;
  // A restart plays on by itself; from the main menu the play button starts the next run.
  awaitingStart = how == MenuChoice::Restart;
  awaitingSince = now;
  Progress();
}

bool AutoplayBot::AnswerPause() {
  if (!Shows(gm->pauseMenu)) {
    pauseSeen = false;
    return false;
  }
  if (!pauseSeen) {
    pauseSeen = true;
    pauseSince = now;
  }
  if (now - pauseSince < kMenuSettle || CoolingDown()) return false;
  return TapButton(kResume);
}

// --- during a run -----------------------------------------------------------------------------------

void AutoplayBot::Play() {
  PlayerController& player = gm->Player();
  if (player.boost) {
    SteerBoost(player);
    return;
  }
  StopSteering();
  if (GiveUp(player)) return;
  Dodge(player);
}

void AutoplayBot::Dodge(PlayerController& player) {
  const float dt = std::max(scene.time.deltaTime, 1.0f / 240.0f);
  const int frames = std::min(static_cast<int>(std::lround(kHorizonSeconds / dt)), AutoplayCourse::kMaxFrames);
  const Vec3 at = player.Object().Position();
  AutoplayPlayerState state;
  state.x = at.x;
  state.y = at.y;
  state.velocity = player.moveSpeed;
  state.target = player.placex + player.toHitTheWall;
  state.climb = (gm->currentSpeed + player.boostSpeed) * dt;
  state.dt = dt;
  if (const Collider* body = player.Object().Get<Collider>()) state.radius = body->Shape().radius;
  // A grace's end cannot be seen coming: only a boost's wind-down is sure to last a while.
  if (GameManager::PlayerProtected && player.endBoost) state.harmlessFrames = static_cast<int>(kBoostWindDown / dt);
  ForeseePhysicsSteps(state);
  course.Look(at.y - kLookBelow, at.y + state.climb * static_cast<float>(frames) + kLookAboveExtra,
              gm->currentSpeed / 3 * dt, frames);
  // A gate's carry, or a column the character is not in (it only moves from a column): wait.
  if (player.isTeleporting || !IsColumn(player.placex) || player.toHitTheWall != 0) return;
  const AutoplayPlan& plan = planner.Choose(state, player.placex, course, frames);
  lastPlan = plan;
  const int shieldFrames = static_cast<int>(kShieldWithinSeconds / dt);
  Vec2 press;
  if (!FindNeutral(press)) return;
  if (!plan.Safe() && plan.hitFrame <= shieldFrames && CanRaiseShield(player)) {
    gestures.DoubleTap(press);
    ++shieldsRaised;
    return;
  }
  if (plan.swipes == 0 || plan.startFrame[0] != 0 || !swipe) return;
  gestures.Swipe(press, plan.column[0] - player.placex, swipe->size);
  ++swipes;
}

// The physics runs fixed steps of game time: a frame has one when the time left over from the
// last step and this frame's time together make a step.
void AutoplayBot::ForeseePhysicsSteps(AutoplayPlayerState& state) const {
  const Time& t = scene.time;
  auto leftOver = static_cast<float>(t.time - t.fixedTime);
  for (bool& step : state.stepAt) {
    leftOver += state.dt;
    step = leftOver >= t.fixedDeltaTime - 1e-6f;
    while (leftOver >= t.fixedDeltaTime - 1e-6f) leftOver -= t.fixedDeltaTime;
  }
}

bool AutoplayBot::CanRaiseShield(const PlayerController& player) const {
  return gm->shields > 0 && !player.isShield && !GameManager::PlayerProtected && !GameManager::PlayerProtectedFromShield;
}

// The boost steers by tilt: lean towards the nearest coin ahead, else towards the middle.
void AutoplayBot::SteerBoost(PlayerController& player) {
  const Vec3 at = player.Object().Position();
  course.Look(at.y, at.y + kBoostLookAhead, 0, 1);
  float goal = 0;
  float nearest = kBoostLookAhead + 1;
  for (int i = 0; i < course.CoinCount(); ++i) {
    const Vec2 coin = course.CoinThing(i).shape.centre;
    if (coin.y < at.y || coin.y - at.y >= nearest) continue;
    nearest = coin.y - at.y;
    goal = std::clamp(coin.x, -PlayerController::kColumn, PlayerController::kColumn);
  }
  const float off = goal - at.x;
  const float tilt = std::fabs(off) < kTiltStill ? 0 : std::clamp(off * kTiltGain, -1.0f, 1.0f);
  scene.input.SetAcceleration({tilt, 0, -1});
  tilting = true;
}

void AutoplayBot::StopSteering() {
  if (!tilting) return;
  scene.input.SetAcceleration({0, 0, -1});
  tilting = false;
}

// Long enough: stop dodging, and if the course lets the character through anyway, push into
// the wall twice.
bool AutoplayBot::GiveUp(PlayerController& player) {
  const bool behind = gm->spawnSystem->Object().Position().y < player.Object().Position().y;
  if (!behind) courseBehindSince = -1;
  if (behind && courseBehindSince < 0) courseBehindSince = now;
  const bool runaway = courseBehindSince >= 0 && now - courseBehindSince > kCourseBehindSeconds;
  const double played = now - runStart;
  const bool longEnough = options.giveUpAfterSeconds > 0 && played >= options.giveUpAfterSeconds;
  if (!longEnough && !runaway) return false;
  const bool wall = runaway || RunsEnded() % 2 == 1 || played > options.giveUpAfterSeconds + kStillAliveAfterGivingUp;
  if (!wall || !swipe || GameManager::PlayerProtected) return true;
  if (lastWallPush >= 0 && now - lastWallPush < kWallPushEvery) return true;
  Vec2 press;
  if (!FindNeutral(press)) return true;
  const float side = player.placex < 0 ? -1.0f : 1.0f;
  gestures.Swipe(press, side, swipe->size);
  lastWallPush = now;
  ++swipes;
  return true;
}

// --- pressing what is on screen ---------------------------------------------------------------------

Vec2 AutoplayBot::ToPixels(Vec3 world) const {
  const Vec3 p = camera->WorldToScreen(world);
  return {p.x, p.y};
}

Button* AutoplayBot::FindButton(const char* operation) const {
  for (Button* b : buttons)
    if (b->enabled && b->Object().ActiveInHierarchy() && b->Binds(operation)) return b;
  return nullptr;
}

// A button is tapped where it shows, once it has stopped moving and nothing lies over it.
bool AutoplayBot::TapButton(const char* operation) {
  if (!camera || CoolingDown()) return false;
  Button* button = FindButton(operation);
  const Collider* area = button ? button->Object().Get<Collider>() : nullptr;
  if (!area || !area->IsLive()) return false;
  const Vec2 centre = area->Shape().centre;
  const Vec2 pixels = ToPixels({centre.x, centre.y, 0});
  if (!Settled(*button, pixels)) return false;
  const Screen& screen = scene.services.screen;
  if (pixels.x < 0 || pixels.y < 0 || pixels.x > static_cast<float>(screen.width) ||
      pixels.y > static_cast<float>(screen.height))
    return false;
  if (scene.Physics().PointerTarget(centre) != area) return false;
  gestures.Tap(pixels);
  AfterTap(kTapCooldown);
  watched = nullptr;
  Progress();
  return true;
}

bool AutoplayBot::Settled(Button& button, Vec2 pixels) {
  const bool same = watched == &button && std::fabs(pixels.x - watchedAt.x) < kSettledPixels &&
                    std::fabs(pixels.y - watchedAt.y) < kSettledPixels;
  watchedFrames = same ? watchedFrames + 1 : 0;
  watched = &button;
  watchedAt = pixels;
  return watchedFrames >= kSettledFrames;
}

bool AutoplayBot::TapNeutral() {
  Vec2 pixels;
  if (CoolingDown() || !FindNeutral(pixels)) return false;
  gestures.Tap(pixels);
  AfterTap(kTapCooldown);
  Progress();
  return true;
}

// A spot where a press lands on no button: swipes and taps there only reach the swipe input.
bool AutoplayBot::FindNeutral(Vec2& pixels) const {
  if (!camera) return false;
  const Screen& screen = scene.services.screen;
  for (Vec2 v : kNeutralViewport) {
    const Vec2 p = Gesture::ViewportToPixels(v, screen);
    const Vec3 world = camera->ScreenToWorld({p.x, p.y, 0});
    if (scene.Physics().PointerTarget(world.XY())) continue;
    pixels = p;
    return true;
  }
  return false;
}

}  // namespace updraft
