/*
 * Plays adverts through a small state machine driven by Update. Show only marks a ready placement
 * as showing or queues a refusal, so listeners hear nothing from inside it. Each Update delivers
 * refusals, advances the readiness timers, then runs the advert on screen, and Close reports the
 * result and restarts that placement's timer. DrawOverlay paints the same state and records the
 * area size that the close button is hit-tested against.
 */
#include "platform/ads/demo_ad_service.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/ads/overlay_painter.hpp"
#include "platform/input/input.hpp"

namespace updraft {

namespace {
constexpr Color kDim{0.05f, 0.05f, 0.08f, 0.88f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.75f, 0.75f, 0.78f, 1};
constexpr Color kCloseFill{0.22f, 0.22f, 0.26f, 1};
// Frame times summed over seconds drift by a little: a countdown or a reload that has in truth
// run out should not wait one more frame.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

DemoAdService::DemoAdService() {
  placements[0] = {"video", kImageSeconds, false};
  placements[1] = {"rewardedVideo", kRewardedSeconds, true};
}

void DemoAdService::AddListener(AdListener& listener) {
  listeners.Add(listener);
}

void DemoAdService::Initialize(std::string_view) {
  if (initialized) return;  // a second call would restart the readiness timers for nothing
  initialized = true;
  for (Placement& p : placements) p.readyIn = kReadyDelaySeconds;
}

bool DemoAdService::IsReady(std::string_view placement) const {
  const Placement* p = Find(placement);
  return p && p->ready;
}

void DemoAdService::Show(std::string_view placement) {
  if (IsShowing()) {
    refusals.Busy(placement);
    return;
  }
  Placement* p = Find(placement);
  if (!p || !p->ready) {
    refusals.NotReady(placement);
    return;
  }
  p->ready = false;  // each advert is shown once; the next one loads after it
  showing = static_cast<std::size_t>(p - placements.data());
  // OnAdStarted goes out from the next Update, not from within the caller's Show.
  startPending = true;
  shownSeconds = 0;
  FormatCountdown();
}

void DemoAdService::Update(float realSeconds, Input& input) {
  refusals.Deliver(listeners);
  TickReadiness(realSeconds);  // before the show, so a just-closed advert waits a full second
  UpdateShowing(realSeconds, input);
}

void DemoAdService::AttachTo(DrawSystem& drawing) {
  drawing.AddOverlay(*this);
}

PixelRect DemoAdService::CloseButtonRect(int areaWidth, int areaHeight) {
  // Sized from the shorter side so it suits both orientations: for 1080 x 1920 the side is 130 and
  // the margin 52, which puts the button at x = 898, y = 52.
  const float side = std::round(std::min(areaWidth, areaHeight) * 0.12f);
  const float margin = std::round(side * 0.4f);
  return {areaWidth - margin - side, margin, side, side};
}

int DemoAdService::SecondsLeft() const {
  if (!IsShowing()) return 0;
  const float left = placements[showing].countdownSeconds - shownSeconds;
  // Rounded up, so 4.5 s left reads 5. The slack comes off first: 1.00005 s left reads 1 rather
  // than 2, and 0.00005 s counts as run out.
  return left > kTimeSlack ? static_cast<int>(std::ceil(left - kTimeSlack)) : 0;
}

void DemoAdService::DrawOverlay(Renderer& renderer) {
  // Recorded even with no advert up, so the close button can be hit-tested as soon as one opens.
  areaWidth = renderer.PixelWidth();
  areaHeight = renderer.PixelHeight();
  if (!IsShowing()) return;
  const float w = static_cast<float>(areaWidth);
  const float h = static_cast<float>(areaHeight);
  const float shortSide = std::min(w, h);
  renderer.FillRect({0, 0, w, h}, kDim);
  OverlayPainter::CentredText(renderer, "Demo advert", static_cast<int>(shortSide * 0.08f), kWhite, w * 0.5f,
                              h * 0.16f);

  // The "advert": a box that drifts and shifts colour so it reads as moving pictures.
  const float t = shownSeconds;
  const float side = shortSide * (0.5f + 0.04f * std::sin(t * 3.1f));
  const float cx = w * 0.5f + std::sin(t * 1.7f) * shortSide * 0.12f;
  const float cy = h * 0.45f + std::cos(t * 1.3f) * shortSide * 0.05f;
  // The three phases lie about a third of a turn apart, and 0.5 + 0.5 sin keeps each channel
  // within 0 to 1.
  const Color box{0.5f + 0.5f * std::sin(t * 2.0f), 0.5f + 0.5f * std::sin(t * 2.0f + 2.1f),
                  0.5f + 0.5f * std::sin(t * 2.0f + 4.2f), 1};
  renderer.FillRect({cx - side * 0.5f, cy - side * 0.5f, side, side}, box);
  const float inner = side * 0.35f;
  renderer.FillRect({cx - inner * 0.5f, cy - inner * 0.5f, inner, inner}, kWhite.WithAlpha(0.8f));

  OverlayPainter::CentredText(renderer, countdownText.data(), static_cast<int>(shortSide * 0.06f), kWhite, w * 0.5f,
                              h * 0.72f);
  // The X stays grey while closing would still count as skipping.
  const Color captionColor = SecondsLeft() > 0 ? kGrey : kWhite;
  OverlayPainter::Button(renderer, CloseButtonRect(areaWidth, areaHeight), "X", kCloseFill, captionColor);
}

DemoAdService::Placement* DemoAdService::Find(std::string_view name) {
  // Dropping const is sound here because this overload is only reached through a non-const object.
  return const_cast<Placement*>(std::as_const(*this).Find(name));
}

const DemoAdService::Placement* DemoAdService::Find(std::string_view name) const {
  for (const Placement& p : placements) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void DemoAdService::UpdateShowing(float realSeconds, Input& input) {
  if (!IsShowing()) return;
  if (startPending) {
    startPending = false;
    listeners.Started(placements[showing].name);
  }
  shownSeconds += realSeconds;
  FormatCountdown();
  bool close = input.BackPressed();
  // Until something has been drawn the area height is 0 and there is no button to hit; the back
  // key works regardless.
  if (input.PointerWentDown() && areaHeight > 0) {
    const Vec2 p = OverlayPainter::ToRendererPixels(input.PointerPosition(), areaHeight);
    close = close || OverlayPainter::Contains(CloseButtonRect(areaWidth, areaHeight), p);
  }
  input.ConsumePointer();  // the game underneath sees none of the advert's taps or keys
  input.ConsumeKeys();
  // Comes last, as a listener may show another advert from the finish callback and change the
  // state used above.
  if (close) Close();
}

void DemoAdService::Close() {
  Placement& p = placements[showing];
  // Must be worked out before showing is cleared: SecondsLeft returns 0 when nothing shows, which
  // would turn a skip into a finished advert.
  const AdResult result = SecondsLeft() == 0 ? AdResult::Finished : AdResult::Skipped;
  showing = kNone;
  // State is settled before the callback, so a listener can show the other placement at once if it
  // is ready; this one is refused until its timer runs out.
  p.readyIn = kReadyDelaySeconds;
  listeners.Finished(p.name, result);
}

void DemoAdService::TickReadiness(float realSeconds) {
  for (std::size_t i = 0; i < placements.size(); ++i) {
    Placement& p = placements[i];
    // The timer of a placement that is not on screen keeps running during the other's advert.
    if (p.readyIn < 0 || i == showing) continue;
    p.readyIn -= realSeconds;
    if (p.readyIn > kTimeSlack) continue;
    p.readyIn = -1;
    p.ready = true;
    listeners.Ready(p.name);
  }
}

// Indexes placements by showing, so it may be called only while an advert is up.
void DemoAdService::FormatCountdown() {
  const int left = SecondsLeft();
  const Placement& p = placements[showing];
  if (left > 0) {
    std::snprintf(countdownText.data(), countdownText.size(), p.rewarded ? "Reward in %d" : "Close in %d", left);
    return;
  }
  std::snprintf(countdownText.data(), countdownText.size(), "%s", p.rewarded ? "Reward earned" : "You may close");
}

}  // namespace updraft
