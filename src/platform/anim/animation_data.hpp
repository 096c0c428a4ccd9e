#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace updraft {

// What an animation track drives on its target object.
enum class AnimProperty {
  PositionX,    // local position, absolute
  PositionY,
  ScaleX,
  ScaleY,
  Scale,        // both axes
  Rotation,     // local degrees
  Opacity,      // sprite and label alpha
  SpriteFrame,  // index into the target sprite's frames
  Active        // >= 0.5 active
};

struct AnimKey {
  float time = 0;
  float value = 0;
};

struct AnimTrack {
  std::string target;  // child object name below the animator's object; empty = the object
  AnimProperty property = AnimProperty::Opacity;
  std::vector<AnimKey> keys;  // sorted by time; linear between keys
  bool stepped = false;       // hold each key's value until the next (frames, activation)

  // The value at `time` seconds: the first key's before it, the last key's after it, 0 without
  // keys.
  float Sample(float time) const;
  // The same value; `span`, kept by the caller from one call to the next, remembers the keys
  // around the last time asked so that time moving on within them needs no search.
  float Sample(float time, std::size_t& span) const;
};

struct AnimEvent {
  float time = 0;         // seconds into the state; a time >= length fires at the end
  std::string operation;  // called on a behaviour of the object or its parents
};

struct AnimState {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
  std::string next;  // state entered when a non-looping state ends; empty = hold the last pose
};

// A transition taken when the bool parameter has the given value; `from` empty = any state.
struct AnimTransition {
  std::string from;
  std::string to;
  std::string parameter;
  bool value = true;
};

struct AnimController {
  std::string name;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::vector<std::string> parameters;  // bool parameters, all false at start
  std::string defaultState;
};

}  // namespace updraft
