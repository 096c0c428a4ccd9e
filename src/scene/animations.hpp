#pragma once

#include <memory>

#include "platform/anim/animation_data.hpp"

namespace updraft::animations {

// The animation state machines of the scene, shared by every object that plays them.
std::shared_ptr<const AnimController> ButtonPress();
// The full-screen wipe: "changeMenu" covers the screen at 0.5 s; "hitWall" is a short jolt.
std::shared_ptr<const AnimController> TransitionWipe();
// The main menu: slides in by default, out while the bool "Clicked" is true; a shop page open
// ("goUp") slides it away, and "StayUp" keeps it away without a slide.
std::shared_ptr<const AnimController> MainMenu();

// A shop page: "shopComeAnim" slides it in from below, "shopDontMove" holds it in place (its
// default) and "closeShopAnim" slides it out downwards.
std::shared_ptr<const AnimController> ShopPage();

// The character: bools "reset", "up", "left", "right", "upAttack", "die1", "revived", "goDown";
// states played by name: "flyToGameAnim", "moveRightAnim", "moveLeftAnim", "breakUpAnim".
std::shared_ptr<const AnimController> Player();

// Builders for the others.
AnimTrack Track(std::string target, AnimProperty property, std::initializer_list<AnimKey> keys, bool stepped = false);
// One state, its default, that loops one track: spins, rocks and sways.
std::shared_ptr<const AnimController> Looping(std::string name, std::string state, float length, AnimTrack track);

}  // namespace updraft::animations
