#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener_list.hpp"

namespace updraft {

// Shows an advertising service could not start, told to its listeners at its next update rather
// than inside Show, as the real services do: a listener that shows again from the callback is
// never re-entered.
class AdRefusals {
 public:
  AdRefusals();
  // Another advert is on screen: the listeners hear an error, and nothing finishes.
  void Busy(std::string_view placement);
  // Not ready (or not loaded at all): an error, then the show finishes as failed.
  void NotReady(std::string_view placement);
  void Deliver(AdListenerList& listeners);

 private:
  void Add(std::string_view placement, std::string message, bool reportFinish);

  struct Refusal {
    std::string placement;
    std::string message;
    bool reportFinish = false;
  };
  std::vector<Refusal> queued;
  std::vector<Refusal> delivering;  // swapped with `queued` so a listener may call Show
};

}  // namespace updraft
