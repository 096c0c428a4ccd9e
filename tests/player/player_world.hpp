#pragma once

#include <gtest/gtest.h>

#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {

// A run under way on a course that lays nothing, once the main menu has slid away.
inline constexpr RunOptions kEmptyRun{.course = Course::Empty};

// The character settled in a column, as if it had eased there.
inline void StandIn(PlayerController& player, float column) {
  player.placex = column;
  player.xPosition = column;
  player.moveSpeed = 0;
  const Vec3 p = player.Object().Position();
  player.Object().SetPosition({column, p.y, p.z});
}

// A press and release at one spot (pixels), one frame each.
inline void TapAt(World& world, Vec2 pixels) {
  Input& input = world.GetScene().input;
  input.PointerDown(pixels);
  world.Frames(1);
  input.PointerUp(pixels);
  world.Frames(1);
}

// A press, one move by `delta` pixels and a release, one frame each.
inline void DragBy(World& world, Vec2 from, Vec2 delta) {
  Input& input = world.GetScene().input;
  input.PointerDown(from);
  world.Frames(1);
  input.PointerMove(from + delta);
  world.Frames(1);
  input.PointerUp(from + delta);
  world.Frames(1);
}

// Somewhere on the course with no button under it.
inline constexpr Vec2 kOpenCourse{120, 560};

}  // namespace updraft
