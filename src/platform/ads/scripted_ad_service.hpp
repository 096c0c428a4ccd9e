#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener_list.hpp"
#include "platform/ads/ad_refusals.hpp"
#include "platform/ads/ad_service.hpp"

namespace updraft {

// The advertising service of tests and headless scenario runs: every placement is ready unless
// the script says otherwise, and an advert lasts exactly two updates (started at the first,
// finished at the second) with the result the script asked for.
class ScriptedAdService : public AdService {
 public:
  ScriptedAdService();

  void AddListener(AdListener& listener) override;
  void Initialize(std::string_view gameId) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  bool IsShowing() const override { return stage != Stage::Idle; }
  void Update(float realSeconds, Input& input) override;

  // Readiness can be scripted before Initialize too: it applies from Initialize on. A name
  // other than the two standard placements becomes a placement of its own.
  void SetReady(std::string_view placement, bool ready);
  // The result of the next advert shown; later ones finish again, the default.
  void SetNextResult(AdResult result) { nextResult = result; }
  int ShownCount(std::string_view placement) const;
  bool IsInitialized() const { return initialized; }

 private:
  enum class Stage { Idle, Starting, Showing };
  struct Placement {
    std::string name;
    bool ready = true;
    bool announced = false;  // the listeners were told it is ready since it last became so
    int shown = 0;
  };
  const Placement* Find(std::string_view name) const;
  Placement* Find(std::string_view name);
  void AdvanceShow();
  void AnnounceReadiness();

  AdListenerList listeners;
  std::vector<Placement> placements;
  AdRefusals refusals;
  bool initialized = false;
  AdResult nextResult = AdResult::Finished;
  Stage stage = Stage::Idle;
  std::size_t showing = 0;  // index into `placements`
  AdResult showingResult = AdResult::Finished;
};

}  // namespace updraft
