#pragma once

#include <memory>

#include "platform/anim/animation_data.hpp"

namespace updraft::animations {

// The effects around the character, its puffs and its warnings.

// A move puff: "smokeAnim" swells and fades.
std::shared_ptr<const AnimController> SmokePuff();
// A breaking saw's puff: "smokeEnd", bigger and slower.
std::shared_ptr<const AnimController> SmokeEndPuff();
// The shield bubble: "shieldDontMove" (still, the default) and "shield" (blinking: it ends soon).
std::shared_ptr<const AnimController> ShieldBubble();
// The shards of a broken or spent shield: one burst.
std::shared_ptr<const AnimController> ShieldShards();
// A shield handed back: the bubble swells away (child "shieldPlus2") and a "+1" rises ("plusOne").
std::shared_ptr<const AnimController> ShieldPlus();
// The reveal ring: "circleWithHoleExpand" grows, fades and hides its object at the end.
std::shared_ptr<const AnimController> CircleWithHole();
// The birds circling the head after a wall bump.
std::shared_ptr<const AnimController> WallWarning();
// The boost effect: "boostDontMove" (flame flickers, the default) and "finishBoost" (the glow
// blinks: the boost is ending). Children "flame" and "glow".
std::shared_ptr<const AnimController> BoostShield();
// A soft pulse for the magnet fields and the grace ring.
std::shared_ptr<const AnimController> Pulse();

}  // namespace updraft::animations
