#pragma once

#include <string_view>

namespace updraft {

class Input;

enum class AdResult { Failed, Skipped, Finished };

// Receives the advertising service's news, always on the main thread, between frames.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdReady(std::string_view placement) = 0;
  virtual void OnAdError(std::string_view message) = 0;
  virtual void OnAdStarted(std::string_view placement) = 0;
  virtual void OnAdFinished(std::string_view placement, AdResult result) = 0;
};

// The platform's advertising service: placements, readiness, show, and a finish report.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void AddListener(AdListener& listener) = 0;
  virtual void Initialize(std::string_view gameId) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement) = 0;
  virtual bool IsShowing() const = 0;
  // Once a frame before the scene's frame: delivers callbacks; an advert on screen takes
  // the pointer so the game underneath sees none of it.
  virtual void Update(float realSeconds, Input& input) = 0;
};

}  // namespace updraft
