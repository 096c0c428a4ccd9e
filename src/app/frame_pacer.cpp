#include "app/frame_pacer.hpp"

#include <algorithm>

namespace updraft {
namespace {
constexpr int kLowestHertz = 24;
constexpr int kHighestHertz = 500;
// Frames this much shorter than the period, this many times in a row, are not waiting for
// vsync whatever the renderer says.
constexpr double kFastFrameShare = 0.75;
constexpr int kFastFramesToCap = 30;
}  // namespace

FramePacer::FramePacer(std::uint64_t ticks) : ticksPerSecond(std::max<std::uint64_t>(ticks, 1)) {
  SetRefreshRate(kUnknownRefreshHertz);
}

void FramePacer::SetRefreshRate(int hertz) {
  if (hertz < kLowestHertz || hertz > kHighestHertz) hertz = kUnknownRefreshHertz;
  periodTicks = ticksPerSecond / static_cast<std::uint64_t>(hertz);
}

void FramePacer::SetVsync(bool claimed) {
  vsyncClaimed = claimed;
  capped = !claimed;
  fastFrames = 0;
}

void FramePacer::SetIdle(bool now) {
  idle = now;
}

void FramePacer::Restart(std::uint64_t now) {
  frameStart = now;
  slotStart = now;
  paused = false;
}

void FramePacer::Pause(std::uint64_t now) {
  if (paused) return;
  paused = true;
  pausedAt = now;
}

void FramePacer::Resume(std::uint64_t now) {
  if (!paused) return;
  paused = false;
  // Shifting the last frame's start by the time away leaves that time out of the next frame.
  if (now > pausedAt) frameStart += now - pausedAt;
}

float FramePacer::BeginFrame(std::uint64_t now) {
  Resume(now);  // a frame drawn means the window shows again
  const std::uint64_t interval = now > frameStart ? now - frameStart : 0;
  frameStart = now;
  KeepSchedule(now);
  WatchVsync(interval);
  return static_cast<float>(static_cast<double>(interval) / static_cast<double>(ticksPerSecond));
}

// Frames keep to a schedule of whole periods, so that the sleep's overshoot is made up by the
// next frame's; a frame late by a whole period (or early: the first after a restart or a
// return) starts the schedule again from now.
void FramePacer::KeepSchedule(std::uint64_t now) {
  const std::uint64_t period = Period();
  const bool onTime = now >= slotStart + period && now < slotStart + 2 * period;
  slotStart = onTime ? slotStart + period : now;
}

void FramePacer::WatchVsync(std::uint64_t interval) {
  if (capped || !vsyncClaimed || idle) return;  // idle frames are slow on purpose
  const bool fast = static_cast<double>(interval) < kFastFrameShare * static_cast<double>(periodTicks);
  fastFrames = fast ? fastFrames + 1 : 0;
  if (fastFrames >= kFastFramesToCap) capped = true;
}

std::uint64_t FramePacer::TicksToWait(std::uint64_t now, bool presented) const {
  if (!capped && presented && !idle) return 0;
  const std::uint64_t period = Period();
  const std::uint64_t taken = now > slotStart ? now - slotStart : 0;
  return taken >= period ? 0 : period - taken;
}

}  // namespace updraft
