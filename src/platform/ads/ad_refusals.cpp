/*
 * Holds refused shows until the service's next update, then reports them in the order they came.
 * Text is copied into each entry, so the caller's placement view need not outlive the call.
 */
#include "platform/ads/ad_refusals.hpp"

#include <utility>

namespace updraft {

AdRefusals::AdRefusals() {
  queued.reserve(4);
  delivering.reserve(4);
}

void AdRefusals::Busy(std::string_view placement) {
  Add(placement, "cannot show advert '" + std::string(placement) + "': another advert is on screen; ignoring it", false);
}

void AdRefusals::NotReady(std::string_view placement) {
  Add(placement, "cannot show advert '" + std::string(placement) + "': it is not ready; reporting it failed", true);
}

void AdRefusals::Add(std::string_view placement, std::string message, bool reportFinish) {
  queued.push_back({std::string(placement), std::move(message), reportFinish});
}

void AdRefusals::Deliver(AdListenerList& listeners) {
  if (queued.empty()) return;
  // A refusal raised by a listener during the loop lands in the other vector and waits for the
  // next Deliver.
  std::swap(queued, delivering);
  for (const Refusal& r : delivering) {
    listeners.Error(r.message);
    if (r.reportFinish) listeners.Finished(r.placement, AdResult::Failed);
  }
  delivering.clear();
}

}  // namespace updraft
