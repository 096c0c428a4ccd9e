#pragma once

#include <coroutine>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/core/frame_pool.hpp"

namespace updraft {

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

// A timed sequence: a coroutine that a behaviour starts by name and that waits between its
// steps with `co_await Wait(s)`, `WaitRealtime(s)`, `NextFrame()` or `EndOfFrame()`.
// Its first step runs at once, inside the call that starts it.
class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  Handle Release() { return std::exchange(handle, {}); }

 private:
  void Destroy() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds (stretched by the time scale); 0 or less resumes on the next frame.
inline detail::WaitAwaiter Wait(float seconds) {
  if (seconds <= 0) return {{WaitKind::NextFrame, 0}};
  return {{WaitKind::GameTime, seconds}};
}
inline detail::WaitAwaiter WaitRealtime(float seconds) {
  if (seconds <= 0) return {{WaitKind::NextFrame, 0}};
  return {{WaitKind::RealTime, seconds}};
}
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

}  // namespace updraft
