/*
 * Builds the trees that `dump` prints and `expect` searches: one of the game's state and one of
 * the profile. DumpState makes the top-level object and fills it from the game manager, with
 * helpers that either return a nested value or add keys straight to the object they are given. The
 * values are copied when the dump is made, so a tree does not follow later frames. The key names
 * are part of the scenario language, since scripts name them in paths such as `state.player.x`;
 * renaming one breaks the scripts that use it.
 */
#include "app/state_dump.hpp"

#include "app/game_host.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/store/store_service.hpp"
#include "player/player_controller.hpp"
#include "rewards/chest.hpp"
#include "rewards/gem_timer_manager.hpp"
#include "rewards/prize.hpp"
#include "rewards/toy_machine.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "rewards/wheel.hpp"
#include "scoring/score_system.hpp"

namespace updraft {
namespace {

// The open menus, then the main menu's advert badges that show.
StateValue Menus(const GameScene& game, const GameManager& gm) {
  StateValue list = StateValue::List();
  // A menu is listed by name only while its object exists and is active, parents included, so
  // `expect state.menus has NAME` tells whether it is open.
  for (const auto& [name, object] : game.menus)
    if (object && object->ActiveInHierarchy()) list.items.push_back(StateValue::String(std::string(name)));
  // Badges go into the same list under these fixed names, and one that is null is passed over.
  const std::pair<const char*, const SceneObject*> badges[] = {
      {"wheelAd", gm.wheelAd}, {"gemAd", gm.gemAd}, {"chestAd", gm.chestAd}, {"toyAd", gm.toyAd}};
  for (const auto& [name, badge] : badges)
    if (badge && badge->ActiveInHierarchy()) list.items.push_back(StateValue::String(name));
  return list;
}

StateValue PlayerState(const GameManager& gm) {
  StateValue p;
  // Without a character the object stays empty, and an `expect` on `state.player.x` then reports
  // that there is no value. The test must come before gm.Player() is called.
  if (gm.players.empty()) return p;
  const PlayerController& player = gm.Player();
  const Vec3 at = player.Object().Position();
  p.Set("x", StateValue::Float(at.x));
  p.Set("y", StateValue::Float(at.y));
  p.Set("placex", StateValue::Float(player.placex));
  p.Set("boost", StateValue::Bool(player.boost));
  p.Set("endBoost", StateValue::Bool(player.endBoost));
  p.Set("isShield", StateValue::Bool(player.isShield));
  p.Set("coinBomb", StateValue::Bool(player.coinBomb));
  // Here the magnet is an object and not a flag, so it counts as on only while it exists and is
  // active.
  p.Set("magnet", StateValue::Bool(player.magnet && player.magnet->ActiveInHierarchy()));
  return p;
}

// What the store still owes the game, and how many purchases the profile has granted.
StateValue StoreState(GameHost& host) {
  const StoreCounts counts = host.Store().Counts();
  StateValue store;
  store.Set("unconfirmed", StateValue::Number(counts.unconfirmed));
  store.Set("pending", StateValue::Number(counts.pending));
  store.Set("ledger", StateValue::Number(static_cast<long long>(host.Prefs().TransactionCount())));
  return store;
}

// Takes an array of any fixed length and keeps its order, so a script can read one element by its
// index, as in `state.hats.2`.
template <std::size_t N>
StateValue Numbers(const std::array<int, N>& values) {
  StateValue list = StateValue::List();
  for (int v : values) list.items.push_back(StateValue::Number(v));
  return list;
}

// The counts and levels the shops sell, as the controller holds them.
void AddShopState(StateValue& s, const GameManager& gm) {
  // These keys go straight into the top level, beside those DumpState sets. `state.boost` and
  // `state.magnet` are therefore numbers held by the game manager, while `state.player.boost` and
  // `state.player.magnet` are true or false.
  s.Set("selectedPlayer", StateValue::Number(gm.selectedPlayer));
  s.Set("shields", StateValue::Number(gm.shields));
  s.Set("lifes", StateValue::Number(gm.lifes));
  s.Set("headStarts", StateValue::Number(gm.headStarts));
  s.Set("boost", StateValue::Number(gm.boost));
  s.Set("magnet", StateValue::Number(gm.magnet));
  s.Set("coinsBomb", StateValue::Number(gm.coinsBomb));
  s.Set("spawnPercent", StateValue::Number(gm.spawnPercent));
  s.Set("glasses", Numbers(gm.glasses));
  s.Set("hats", Numbers(gm.hats));
}

// `caught` names the kind of the prize in the claw, and is absent while the claw is empty.
StateValue ToyMachineState(const ToyMachine& machine) {
  StateValue t;
  t.Set("count", StateValue::Number(machine.count));
  const Prize* prize = machine.caught ? machine.caught->Get<Prize>() : nullptr;
  // The key is set in both cases: with nothing caught, or an object that has no Prize, it holds a
  // null value that a lookup can still find.
  t.Set("caught", prize ? StateValue::String(prize->prizeName) : StateValue::Null());
  return t;
}

StateValue WheelState(const Wheel& wheel) {
  StateValue w;
  w.Set("spin", StateValue::Bool(wheel.spin));
  w.Set("SnapToClose", StateValue::Bool(wheel.SnapToClose));
  w.Set("stop", StateValue::Bool(wheel.stop));
  w.Set("num", StateValue::Float(wheel.num));
  w.Set("prize2", StateValue::Number(wheel.prize2));
  return w;
}

// Adds the reward keys to the top level. A timer manager that is not found in the scene reads as
// not ready, so `gemReady` and `toyReady` are there in each dump that gets this far. The wheel,
// chest and toy machine are left out when their pointer is null, and a path into them then has no
// value.
void AddRewardState(StateValue& s, const GameManager& gm, Scene& scene) {
  s.Set("wheelReady", StateValue::Bool(gm.wheelReady));
  const GemTimerManager* gems = scene.Find<GemTimerManager>();
  s.Set("gemReady", StateValue::Bool(gems && gems->gemReady));
  s.Set("adTimerReady", StateValue::Bool(gm.adTimerReady));
  const ToyTimerManager* toy = scene.Find<ToyTimerManager>();
  s.Set("toyReady", StateValue::Bool(toy && toy->toyReady));
  if (gm.wheel2) s.Set("wheel", WheelState(*gm.wheel2));
  if (gm.chestScript) {
    StateValue chest;
    // The state is written as the number behind the enum, so reordering its values changes what
    // scripts compare with.
    chest.Set("currentState", StateValue::Number(static_cast<int>(gm.chestScript->currentState)));
    s.Set("chest", std::move(chest));
  }
  if (gm.toyMachine2) s.Set("toyMachine", ToyMachineState(*gm.toyMachine2));
}

}  // namespace

StateValue DumpState(GameHost& host) {
  StateValue s;
  const GameManager* gm = host.Game().gm;
  // With no game manager the result is an empty object, so each `state.` path is reported as
  // having no value.
  if (!gm) return s;
  // This flag and the two PlayerProtected ones belong to the class and not to `gm`, so they are
  // read through its name.
  s.Set("playing", StateValue::Bool(GameManager::playing));
  s.Set("cantPress", StateValue::Bool(gm->cantPress));
  s.Set("currentSpeed", StateValue::Float(gm->currentSpeed));
  s.Set("timeScale", StateValue::Float(host.GetScene().time.timeScale));
  s.Set("PlayerProtected", StateValue::Bool(GameManager::PlayerProtected));
  s.Set("PlayerProtectedFromShield", StateValue::Bool(GameManager::PlayerProtectedFromShield));
  s.Set("courseColour", StateValue::Number(gm->courseColour));
  s.Set("menus", Menus(host.Game(), *gm));
  s.Set("player", PlayerState(*gm));
  s.Set("store", StoreState(host));
  AddShopState(s, *gm);
  AddRewardState(s, *gm, host.GetScene());
  // The score keys, and the wallet keys below, appear only when the game manager has the object
  // they are read from.
  if (const ScoreSystem* score = gm->scoreSystem) {
    s.Set("score", StateValue::Number(score->score));
    s.Set("scoreWithMultiplier", StateValue::Number(score->scoreWithMultiplier));
    s.Set("level", StateValue::Number(score->scoreMultiplier));
    s.Set("currentXp", StateValue::Float(score->currentXp));
  }
  if (const GameplayMenuManager* wallet = gm->gameplayMenuManager) {
    StateValue coins;
    // In spite of its name `totalCoinsText` is a number, and it is dumped as one.
    coins.Set("banked", StateValue::Number(wallet->totalCoinsText));
    coins.Set("run", StateValue::Number(wallet->currentCoins));
    s.Set("coins", std::move(coins));
    s.Set("gems", StateValue::Number(wallet->gems));
  }
  return s;
}

// Makes one flat object with a field for each entry. Only stored keys appear; ScenarioExpect
// supplies the 0 for a key that is absent.
StateValue DumpPrefs(const PrefStore& prefs) {
  StateValue s;
  for (const PrefEntry& e : prefs.Entries()) {
    // The entry's type tells which of its value fields to read, and the kind chosen here decides
    // whether `expect` compares as a number or as text.
    switch (e.type) {
      case PrefType::Int: s.Set(e.key, StateValue::Number(e.intValue)); break;
      case PrefType::Float: s.Set(e.key, StateValue::Float(e.floatValue)); break;
      case PrefType::String: s.Set(e.key, StateValue::String(e.stringValue)); break;
    }
  }
  return s;
}

}  // namespace updraft
