/*
 * Creates the parentless objects that hold the advert manager and the timers, and copies their
 * waiting times from the scene values. The lookup of "coinsText2" happens once, so the death menu
 * must exist by then or the coin icon stays unset.
 */
#include "game_flow/gameplay_menu_manager.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/core/scene.hpp"
#include "rewards/gem_timer_manager.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// The advert manager and the saved timers.
void SceneBuilder::BuildServicesGlue() {
  AdManager& ads = MakeObject(scene, nullptr, "AdManager").Add<AdManager>();
  ads.gameId = values::adGameId;
  // Coin rewards burst from the death menu's coin amount.
  if (SceneObject* amount = scene.FindObject("coinsText2")) ads.getCoinIcon = amount;
  AdTimerManager& timer = MakeObject(scene, nullptr, "AdTimerManager").Add<AdTimerManager>();
  timer.minutesToWait = values::adMinutesToWait;
  // BuildRewardButtons looks the wheel and toy timers up and skips their wiring when they are
  // absent, so they must be created first.
  MakeObject(scene, nullptr, "WheelTimerManager").Add<WheelTimerManager>().hoursToWait = values::wheelHoursToWait;
  MakeObject(scene, nullptr, "ToyTimerManager").Add<ToyTimerManager>().hoursToWait = values::toyHoursToWait;
  MakeObject(scene, nullptr, "GemTimerManager").Add<GemTimerManager>().hoursToWait = values::gemHoursToWait;
}

}  // namespace updraft
