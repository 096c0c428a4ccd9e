#pragma once

#include <string_view>
#include <vector>

#include "platform/ads/ad_service.hpp"

namespace updraft {

// The listeners of one advertising service, told in the order they were added.
class AdListenerList {
 public:
  void Add(AdListener& listener);
  void Ready(std::string_view placement);
  void Error(std::string_view message);
  void Started(std::string_view placement);
  void Finished(std::string_view placement, AdResult result);

 private:
  std::vector<AdListener*> listeners;
};

}  // namespace updraft
