/*
 * Builds the keyframe animations of the effects around the character. Each function makes its
 * controller on the first call, keeps it in a static and returns that same shared, read-only
 * object afterwards, so players of an effect share the data and cannot alter it. Looping states
 * end on the values they start from, so they repeat without a jump, while most one-shot effects
 * end at zero opacity. State names and child names are plain strings that the code playing them
 * and the animated objects must match exactly.
 */
#include "scene/player_animations.hpp"

#include "scene/animations.hpp"

namespace updraft::animations {
namespace {

// Wraps one state in a controller that starts in it. An effect that must wait for a call to play
// cannot use this, since the default state is always set.
std::shared_ptr<const AnimController> OneState(std::string name, AnimState state) {
  auto c = std::make_shared<AnimController>();
  c->name = std::move(name);
  // The name is copied before the state is moved away on the next line; in the other order it
  // could be read empty.
  c->defaultState = state.name;
  c->states = {std::move(state)};
  return c;
}

}  // namespace

std::shared_ptr<const AnimController> SmokePuff() {
  static const auto controller = [] {
    AnimState s{.name = "smokeAnim", .length = 0.6f};
    s.tracks.push_back(Track("", AnimProperty::Scale, {{0, 0.5f}, {0.6f, 1.35f}}));
    s.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 0.85f}, {0.6f, 0}}));
    return OneState("smoke", std::move(s));
  }();
  return controller;
}

std::shared_ptr<const AnimController> SmokeEndPuff() {
  static const auto controller = [] {
    AnimState s{.name = "smokeEnd", .length = 0.8f};
    // Most of the growth comes in the first 0.25 s, while the puff is still nearly opaque; the
    // rest is a slow spread as it fades.
    s.tracks.push_back(Track("", AnimProperty::Scale, {{0, 0.6f}, {0.25f, 1.3f}, {0.8f, 1.7f}}));
    s.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 1}, {0.25f, 0.9f}, {0.8f, 0}}));
    return OneState("smokeEnd", std::move(s));
  }();
  return controller;
}

std::shared_ptr<const AnimController> ShieldBubble() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "shield";
    AnimState still{.name = "shieldDontMove", .length = 1.2f, .loop = true};
    // A slow breath of 4% over 1.2 s.
    still.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}));
    // A single key holds the opacity, so returning from the blinking state does not leave the
    // bubble at a faint moment of the blink.
    still.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 0.85f}}));
    AnimState warning{.name = "shield", .length = 0.3f, .loop = true};
    // Holds the size at 1 for the same reason, whatever point the breath had reached.
    warning.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}}));
    // Blinks once every 0.3 s, dropping to 0.2 rather than 0, so the bubble never quite vanishes
    // while it still blinks.
    warning.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 0.85f}, {0.15f, 0.2f}, {0.3f, 0.85f}}));
    c->states = {still, warning};
    c->defaultState = "shieldDontMove";
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimController> ShieldShards() {
  static const auto controller = [] {
    AnimState s{.name = "shieldBreakBurst", .length = 0.6f};
    s.tracks.push_back(Track("", AnimProperty::Scale, {{0, 0.9f}, {0.6f, 1.8f}}));
    s.tracks.push_back(Track("", AnimProperty::Rotation, {{0, 0}, {0.6f, -25}}));
    // Fully opaque for the first 0.2 s, so the shards are seen flying apart before they fade.
    s.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 1}, {0.2f, 1}, {0.6f, 0}}));
    return OneState("shieldBreak", std::move(s));
  }();
  return controller;
}

std::shared_ptr<const AnimController> ShieldPlus() {
  static const auto controller = [] {
    // The length is that of the slower child: the bubble is gone after 0.5 s, while the "+1"
    // climbs for the full 2 s and fades only from 1.4 s on.
    AnimState s{.name = "shieldPlusRise", .length = 2.0f};
    s.tracks.push_back(Track("shieldPlus2", AnimProperty::Scale, {{0, 1}, {0.5f, 1.6f}}));
    s.tracks.push_back(Track("shieldPlus2", AnimProperty::Opacity, {{0, 0.9f}, {0.5f, 0}}));
    s.tracks.push_back(Track("plusOne", AnimProperty::PositionY, {{0, 0.6f}, {2.0f, 1.7f}}));
    s.tracks.push_back(Track("plusOne", AnimProperty::Opacity, {{0, 1}, {1.4f, 1}, {2.0f, 0}}));
    return OneState("shieldPlus", std::move(s));
  }();
  return controller;
}

std::shared_ptr<const AnimController> CircleWithHole() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "circleWithHole";
    AnimState s{.name = "circleWithHoleExpand", .length = 0.55f};
    // Grows more than twentyfold, from 0.3 to 7, and is still at 0.8 opacity at 0.3 s, so the fade
    // falls mostly in the last quarter second.
    s.tracks.push_back(Track("", AnimProperty::Scale, {{0, 0.3f}, {0.55f, 7}}));
    s.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 1}, {0.3f, 0.8f}, {0.55f, 0}}));
    // Nothing in the game hides the ring: it hides itself when it has grown.
    s.tracks.push_back(Track("", AnimProperty::Active, {{0, 1}, {0.55f, 0}}, true));
    c->states = {s};
    return c;  // no default state: it waits to be played
  }();
  return controller;
}

// The slight narrowing and the tilt from -6 to 6 degrees share one 0.8 s cycle: narrowest at one
// end of the tilt, full width at the other.
std::shared_ptr<const AnimController> WallWarning() {
  static const auto controller = [] {
    AnimState s{.name = "wingsCircle", .length = 0.8f, .loop = true};
    s.tracks.push_back(Track("", AnimProperty::ScaleX, {{0, 1}, {0.4f, 0.9f}, {0.8f, 1}}));
    s.tracks.push_back(Track("", AnimProperty::Rotation, {{0, -6}, {0.4f, 6}, {0.8f, -6}}));
    return OneState("wings", std::move(s));
  }();
  return controller;
}

// Both states drive the same two properties, the flame's height and the glow's opacity, so
// switching between them leaves no value behind from the other.
std::shared_ptr<const AnimController> BoostShield() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "boostShield";
    AnimState still{.name = "boostDontMove", .length = 0.2f, .loop = true};
    still.tracks.push_back(Track("flame", AnimProperty::ScaleY, {{0, 1}, {0.1f, 1.18f}, {0.2f, 1}}));
    still.tracks.push_back(Track("glow", AnimProperty::Opacity, {{0, 0.7f}}));
    AnimState ending{.name = "finishBoost", .length = 0.3f, .loop = true};
    // The flame stays below its normal height here, between 0.6 and 0.8, so the ending shows in
    // its size as well as in the blinking glow.
    ending.tracks.push_back(Track("flame", AnimProperty::ScaleY, {{0, 0.8f}, {0.15f, 0.6f}, {0.3f, 0.8f}}));
    ending.tracks.push_back(Track("glow", AnimProperty::Opacity, {{0, 0.7f}, {0.15f, 0.15f}, {0.3f, 0.7f}}));
    c->states = {still, ending};
    c->defaultState = "boostDontMove";
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimController> Pulse() {
  static const auto controller = [] {
    AnimState s{.name = "pulse", .length = 1.0f, .loop = true};
    s.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}, {0.5f, 1.07f}, {1.0f, 1}}));
    return OneState("pulse", std::move(s));
  }();
  return controller;
}

}  // namespace updraft::animations
