#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/name_id.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/time.hpp"

namespace updraft {

struct SequenceId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool IsValid() const { return index != UINT32_MAX; }
};

// Runs every timed sequence and delayed call of a scene between frames. Slots are reused,
// so starting and ending sequences during play allocates nothing once the table has grown.
// Sequences started while the scheduler is running others are safe: nothing holds a
// reference into the table across a resume.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the first step at once; returns an invalid id when the sequence ended in that step.
  SequenceId Start(const void* owner, NameId name, Sequence sequence, bool isCall = false);
  void Stop(SequenceId id);
  void StopNamed(const void* owner, NameId name, bool isCall = false);
  void StopAll(const void* owner);
  bool IsRunning(SequenceId id) const;
  bool IsRunning(const void* owner, NameId name, bool isCall = false) const;
  std::size_t RunningCount() const;

  void RunDue();         // game-time, real-time and next-frame waits that are due
  void RunEndOfFrame();  // end-of-frame waits, after drawing

 private:
  struct Entry {
    Sequence::Handle handle;
    const void* owner = nullptr;
    NameId name;
    bool isCall = false;
    bool stopRequested = false;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;
    std::uint64_t wakeFrame = 0;
    std::uint32_t generation = 0;
  };

  void Resume(std::uint32_t index);
  void Schedule(Entry& e);
  void Free(std::uint32_t index);
  bool IsDue(std::uint32_t index) const;
  bool OnStack(std::uint32_t index) const;

  const Time& time;
  std::vector<Entry> entries;
  std::vector<std::uint32_t> freeSlots;
  std::array<std::uint32_t, 64> stack{};  // sequences resuming now, innermost last
  std::size_t depth = 0;
  bool inEndOfFrame = false;
};

}  // namespace updraft
