#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace updraft {

class Behaviour;

// The per-frame hooks, each with a live list of its own in the scene: a frame walks only the
// behaviours whose class has the hook, not every live one.
enum class FrameHook : std::uint8_t { Update, LateUpdate, PhysicsStep };
inline constexpr std::size_t kFrameHookCount = 3;

// A set of frame hooks, one bit each.
using FrameHookSet = std::uint8_t;
inline constexpr FrameHookSet kAllFrameHooks = (1u << kFrameHookCount) - 1;

constexpr FrameHookSet HookBit(FrameHook hook) { return static_cast<FrameHookSet>(1u << static_cast<unsigned>(hook)); }

// True when T takes the hook as Behaviour declares it, empty: no class between them declares
// it. A hook T declares where it cannot be seen from here (private, protected, overloaded)
// makes this false, so such a class is walked and none is ever skipped wrongly.
template <class T>
concept KeepsEmptyUpdate = std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept KeepsEmptyLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
template <class T>
concept KeepsEmptyPhysicsStep = std::is_same_v<decltype(&T::PhysicsStep), void (Behaviour::*)()>;

// The frame hooks a class of behaviour has, seen where it is added. T is the exact class made,
// so what it inherits is all it has.
template <class T>
constexpr FrameHookSet FrameHooksOf() {
  FrameHookSet hooks = 0;
  if (!KeepsEmptyUpdate<T>) hooks |= HookBit(FrameHook::Update);
  if (!KeepsEmptyLateUpdate<T>) hooks |= HookBit(FrameHook::LateUpdate);
  if (!KeepsEmptyPhysicsStep<T>) hooks |= HookBit(FrameHook::PhysicsStep);
  return hooks;
}

}  // namespace updraft
