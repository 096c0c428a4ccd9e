/*
 * Simulates adverts by stepping a stage instead of drawing anything. Show accepts or refuses a
 * request at once, but listeners hear of it only from Update. Each update delivers refusals first,
 * then moves the current advert on, then announces placements that have become ready.
 */
#include "platform/ads/scripted_ad_service.hpp"

#include <utility>

#include "platform/input/input.hpp"

namespace updraft {

ScriptedAdService::ScriptedAdService() {
  placements.reserve(8);
  placements.push_back({"video"});
  placements.push_back({"rewardedVideo"});
}

void ScriptedAdService::AddListener(AdListener& listener) {
  listeners.Add(listener);
}

void ScriptedAdService::Initialize(std::string_view) {
  initialized = true;
}

bool ScriptedAdService::IsReady(std::string_view placement) const {
  const Placement* p = Find(placement);
  return initialized && p && p->ready;
}

void ScriptedAdService::Show(std::string_view placement) {
  if (IsShowing()) {
    refusals.Busy(placement);
    return;
  }
  Placement* p = Find(placement);
  if (!initialized || !p || !p->ready) {
    refusals.NotReady(placement);
    return;
  }
  ++p->shown;
  stage = Stage::Starting;
  // Kept as an index because SetReady can grow the vector during the show, which would leave a
  // pointer dangling.
  showing = static_cast<std::size_t>(p - placements.data());
  // Fixed here, so SetNextResult called during this advert applies to the following one.
  showingResult = nextResult;
  nextResult = AdResult::Finished;
}

void ScriptedAdService::Update(float, Input& input) {
  // Tested before AdvanceShow, so the update that finishes an advert still consumes the pointer.
  if (IsShowing()) input.ConsumePointer();
  refusals.Deliver(listeners);
  AdvanceShow();
  AnnounceReadiness();
}

void ScriptedAdService::SetReady(std::string_view placement, bool ready) {
  Placement* p = Find(placement);
  if (!p) {
    placements.push_back({std::string(placement)});
    p = &placements.back();
  }
  // Going unready re-arms the announcement; setting true twice in a row announces once.
  if (!ready) p->announced = false;
  p->ready = ready;
}

int ScriptedAdService::ShownCount(std::string_view placement) const {
  const Placement* p = Find(placement);
  return p ? p->shown : 0;
}

const ScriptedAdService::Placement* ScriptedAdService::Find(std::string_view name) const {
  for (const Placement& p : placements) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

ScriptedAdService::Placement* ScriptedAdService::Find(std::string_view name) {
  return const_cast<Placement*>(std::as_const(*this).Find(name));
}

void ScriptedAdService::AdvanceShow() {
  // The stage moves before the listeners hear, so a listener that shows the next advert
  // from its callback starts a fresh one. A scripted advert starts and ends on the next frame.
  if (stage == Stage::Starting) {
    stage = Stage::Showing;
    listeners.Started(placements[showing].name);
    if (stage != Stage::Showing) return;
  }
  if (stage == Stage::Showing) {
    stage = Stage::Idle;
    listeners.Finished(placements[showing].name, showingResult);
  }
}

void ScriptedAdService::AnnounceReadiness() {
  if (!initialized) return;
  // Indexed because a listener may add a placement through SetReady, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (!placements[i].ready || placements[i].announced) continue;
    // Set before the call, so a listener that makes the placement unready keeps its reset flag.
    placements[i].announced = true;
    listeners.Ready(placements[i].name);
  }
}

}  // namespace updraft
