/*
 * Records advert callbacks as short lines in order of arrival, so a test can compare a whole
 * sequence at once. Take hands over the lines gathered so far and empties the list, so each step
 * of a test sees just its own events.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_service.hpp"

namespace updraft {

// Writes every advert callback as one line: "ready video", "started video",
// "finished video Skipped", "error".
class AdEventLog : public AdListener {
 public:
  void OnAdReady(std::string_view placement) override { events.push_back("ready " + std::string(placement)); }
  // The line is the same whatever the message, which keeps sequences free of its wording. The
  // latest text stays in lastError, and Take does not clear it.
  void OnAdError(std::string_view message) override {
    events.emplace_back("error");
    lastError = message;
  }
  void OnAdStarted(std::string_view placement) override { events.push_back("started " + std::string(placement)); }
  void OnAdFinished(std::string_view placement, AdResult result) override {
    events.push_back("finished " + std::string(placement) + " " + std::string(Name(result)));
  }

  static std::string_view Name(AdResult result) {
    switch (result) {
      case AdResult::Failed:
        return "Failed";
      case AdResult::Skipped:
        return "Skipped";
      case AdResult::Finished:
        return "Finished";
    }
    return "?";
  }
  // The events since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

  std::vector<std::string> events;
  std::string lastError;
};

}  // namespace updraft
