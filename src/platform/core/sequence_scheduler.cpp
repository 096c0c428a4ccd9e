/*
 * Runs suspended coroutines from a table of reusable slots. Start takes over a coroutine and
 * resumes it at once; every resume ends in Free or in Schedule, which turns the stored wait into a
 * wake time or frame. RunDue and RunEndOfFrame poll the table against the shared Time, which other
 * code has to advance. A generation per slot tells a stale id from the slot's present user, and
 * the stack of resuming slots keeps a running coroutine from being destroyed or resumed again.
 */
#include "platform/core/sequence_scheduler.hpp"

#include <cstdlib>

namespace updraft {
namespace {
// Game time adds up frame by frame in floats: a wait of 0.5 s at 60 Hz must not slip a frame
// because thirty steps of 1/60 summed to 0.49999.
constexpr double kTimeSlack = 1e-5;
}  // namespace

SequenceScheduler::SequenceScheduler(const Time& t) : time(t) {
  entries.reserve(256);
  freeSlots.reserve(256);
}

SequenceScheduler::~SequenceScheduler() {
  for (Entry& e : entries)
    if (e.handle) e.handle.destroy();
}

SequenceId SequenceScheduler::Start(const void* owner, NameId name, Sequence sequence, bool isCall) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries.size());
    entries.emplace_back();
  }
  Entry& e = entries[index];
  // Release empties the Sequence, so its destructor leaves the frame alone and this slot must
  // destroy it.
  e.handle = sequence.Release();
  e.owner = owner;
  e.name = name;
  e.isCall = isCall;
  e.stopRequested = false;
  e.kind = WaitKind::None;
  // Start and Free each add one: a slot's first use has generation 1, freeing makes it 2, and the
  // next use gets 3, so an id from the first use no longer matches.
  const std::uint32_t generation = ++e.generation;
  Resume(index);
  // The first step may have ended the sequence, and then Free has cleared the handle and moved the
  // generation on.
  if (!entries[index].handle || entries[index].generation != generation) return {};
  return {index, generation};
}

void SequenceScheduler::Resume(std::uint32_t index) {
  if (depth == stack.size()) std::abort();  // sequences starting sequences without end
  stack[depth++] = index;
  entries[index].handle.resume();  // may start or stop others: the table may grow
  --depth;
  Entry& e = entries[index];
  // A stop asked for during the step takes effect here, once the coroutine has suspended and its
  // frame may be destroyed.
  if (e.stopRequested || e.handle.done()) {
    Free(index);
    return;
  }
  Schedule(e);
}

void SequenceScheduler::Schedule(Entry& e) {
  const WaitRequest w = e.handle.promise().wait;
  e.kind = w.kind;
  switch (w.kind) {
    // A 0.5 s wait begun at time 2 is due from 2.49999.
    case WaitKind::GameTime: e.wakeAt = time.time + w.seconds - kTimeSlack; break;
    case WaitKind::RealTime: e.wakeAt = time.realtime + w.seconds - kTimeSlack; break;
    case WaitKind::NextFrame: e.wakeFrame = time.frameCount + 1; break;
    // Before the end-of-frame pass, this frame's pass will do. During it the wait moves to the
    // next frame, or a sequence started into a later slot would be resumed again by the same pass.
    case WaitKind::EndOfFrame: e.wakeFrame = time.frameCount + (inEndOfFrame ? 1 : 0); break;
    case WaitKind::None: e.kind = WaitKind::NextFrame; e.wakeFrame = time.frameCount + 1; break;
  }
}

void SequenceScheduler::Free(std::uint32_t index) {
  Entry& e = entries[index];
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.owner = nullptr;
  e.kind = WaitKind::None;
  ++e.generation;
  freeSlots.push_back(index);
}

void SequenceScheduler::Stop(SequenceId id) {
  if (!IsRunning(id)) return;
  Entry& e = entries[id.index];
  if (OnStack(id.index)) {
    e.stopRequested = true;  // it is running now: freed when it next suspends
    return;
  }
  Free(id.index);
}

void SequenceScheduler::StopNamed(const void* owner, NameId name, bool isCall) {
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // A sequence and a call with the same owner and name are told apart by isCall, so stopping one
    // leaves the other.
    if (e.handle && !e.stopRequested && e.owner == owner && e.name == name && e.isCall == isCall)
      Stop({i, e.generation});
  }
}

void SequenceScheduler::StopAll(const void* owner) {
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.handle && !e.stopRequested && e.owner == owner) Stop({i, e.generation});
  }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
  if (!id.IsValid() || id.index >= entries.size()) return false;
  const Entry& e = entries[id.index];
  return e.handle && e.generation == id.generation && !e.stopRequested;
}

bool SequenceScheduler::IsRunning(const void* owner, NameId name, bool isCall) const {
  for (const Entry& e : entries)
    if (e.handle && !e.stopRequested && e.owner == owner && e.name == name && e.isCall == isCall)
      return true;
  return false;
}

std::size_t SequenceScheduler::RunningCount() const {
  std::size_t n = 0;
  for (const Entry& e : entries) n += (e.handle && !e.stopRequested) ? 1 : 0;
  return n;
}

bool SequenceScheduler::OnStack(std::uint32_t index) const {
  for (std::size_t i = 0; i < depth; ++i)
    if (stack[i] == index) return true;
  return false;
}

bool SequenceScheduler::IsDue(std::uint32_t index) const {
  const Entry& e = entries[index];
  // Resuming a coroutine that is not suspended is undefined, so one already on the stack is passed
  // over.
  if (!e.handle || e.stopRequested || OnStack(index)) return false;
  switch (e.kind) {
    case WaitKind::GameTime: return time.time >= e.wakeAt;
    case WaitKind::RealTime: return time.realtime >= e.wakeAt;
    case WaitKind::NextFrame: return time.frameCount >= e.wakeFrame;
    // End-of-frame waits land here and are left to RunEndOfFrame.
    default: return false;
  }
}

void SequenceScheduler::RunDue() {
  // The size is read again on each turn, so slots added by a resumed sequence are checked in this
  // pass too.
  for (std::uint32_t i = 0; i < entries.size(); ++i)
    if (IsDue(i)) Resume(i);
}

void SequenceScheduler::RunEndOfFrame() {
  inEndOfFrame = true;
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.handle && !e.stopRequested && !OnStack(i) && e.kind == WaitKind::EndOfFrame &&
        time.frameCount >= e.wakeFrame)
      Resume(i);
  }
  inEndOfFrame = false;
}

}  // namespace updraft
