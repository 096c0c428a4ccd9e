#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener_list.hpp"
#include "platform/ads/ad_refusals.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/render/draw_system.hpp"

namespace updraft {

// The desktop stand-in for an advertising network: each placement is ready a second after
// Initialize and a second after each advert; an advert is a window over the game with a
// countdown and a close button. Closing before the countdown ends skips it.
class DemoAdService : public AdService, public DrawSystem::Overlay {
 public:
  static constexpr float kReadyDelaySeconds = 1;
  static constexpr float kRewardedSeconds = 5;  // "rewardedVideo"
  static constexpr float kImageSeconds = 3;     // "video"

  DemoAdService();

  void AddListener(AdListener& listener) override;
  void Initialize(std::string_view gameId) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  bool IsShowing() const override { return showing != kNone; }
  void Update(float realSeconds, Input& input) override;

  void AttachTo(DrawSystem& drawing);
  void DrawOverlay(Renderer& renderer) override;

  // Where the close button is for a game area of this size, in renderer pixels.
  static PixelRect CloseButtonRect(int areaWidth, int areaHeight);
  // Whole seconds left on the countdown as shown, 0 once it has run out or nothing shows.
  int SecondsLeft() const;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Placement {
    std::string_view name;
    float countdownSeconds = 0;
    bool rewarded = false;
    bool ready = false;
    float readyIn = -1;  // seconds until ready again; < 0 when not waiting
  };
  Placement* Find(std::string_view name);
  const Placement* Find(std::string_view name) const;
  void UpdateShowing(float realSeconds, Input& input);
  void Close();
  void TickReadiness(float realSeconds);
  void FormatCountdown();

  AdListenerList listeners;
  std::array<Placement, 2> placements;
  AdRefusals refusals;
  bool initialized = false;
  std::size_t showing = kNone;
  bool startPending = false;
  float shownSeconds = 0;
  int areaWidth = 0;  // the game area as last drawn; the close button is hit-tested in it
  int areaHeight = 0;
  std::array<char, 32> countdownText{};
};

}  // namespace updraft
