/*
 * Stores a callable of any fitting type in a fixed buffer and reaches it through two plain
 * function pointers, one to run it and one to move or destroy it. Both are set together and
 * cleared together, so a null pair means empty.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace updraft {

// A move-only callable kept inside the object: no heap, so delayed calls and button
// bindings can be made during play without allocating.
template <std::size_t Capacity = 48>
class InplaceFunction {
 public:
  InplaceFunction() = default;

  // The constraint keeps this template from wrapping another InplaceFunction instead of moving it.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit on purpose, like std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "callable too large for InplaceFunction; capture less");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (storage) Fn(std::forward<F>(f));
    call = [](void* s) { (*static_cast<Fn*>(s))(); };
    // Destroys the source in every case, after moving it out when dst is given; Reset passes null
    // to destroy only.
    manage = [](void* dst, void* src) {
      if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
      static_cast<Fn*>(src)->~Fn();
    };
  }

  InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    // Without this test a self-move would destroy its own callable before moving it.
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return call != nullptr; }
  // Must hold a callable: call is null when empty.
  void operator()() { call(storage); }

  void Reset() {
    if (manage) manage(nullptr, storage);
    call = nullptr;
    manage = nullptr;
  }

 private:
  // Expects an empty target, and leaves the source empty so its destructor does nothing more.
  void MoveFrom(InplaceFunction& o) {
    if (!o.call) return;
    o.manage(storage, o.storage);
    call = o.call;
    manage = o.manage;
    o.call = nullptr;
    o.manage = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage[Capacity];
  void (*call)(void*) = nullptr;
  void (*manage)(void* dst, void* src) = nullptr;
};

using Callback = InplaceFunction<48>;

}  // namespace updraft
