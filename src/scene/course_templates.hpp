#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// The templates of the course objects, in the order of the spawner's `objects`. Each builds one
// whole object: its look, its animation states, its collider and tag, and its behaviour.
Template CoinTemplate();
Template SawTemplate();
Template FireTemplate();
Template LaserTemplate();
Template MovingSawTemplate();
Template MovingSawSideTemplate();
Template BoostPickupTemplate();
Template CoinBombPickupTemplate();
Template MagnetPickupTemplate();
Template PortalPurpleTemplate();

}  // namespace updraft
