#pragma once

#include <SDL.h>

#include "platform/input/input.hpp"

namespace updraft {

// Where the boost's tilt steering comes from: the device's accelerometer when there is one,
// else a gamepad's left stick, else the keyboard (Left/Right or A/D held) standing in.
class TiltSource {
 public:
  void Open();
  void Close();
  void HandleEvent(const SDL_Event& event);
  // Once a frame: writes the reading, and where it came from, into the input state.
  void Update(float realSeconds, const Input& input, Input& into);
  const char* Kind() const;

  // An update of the accelerometer `from` as the game reads it (see Input::SetAcceleration);
  // false for any other event.
  static bool ReadAccelerometer(const SDL_Event& event, SDL_SensorID from, Vec3& reading);
  // A browser's devicemotion reading (m/s^2, gravity included) as the game reads it. Safari on
  // Apple's devices reports every axis the other way round from the standard that Chrome follows.
  // False, with `reading` untouched, when an axis is missing or not a number.
  static bool ReadBrowserMotion(double x, double y, double z, bool appleAxes, Vec3& reading);
  // The page's motion events, for the browser build (which has no sensor driver of SDL's).
  void TakeBrowserMotion(const Vec3& reading);

 private:
  SDL_Sensor* sensor = nullptr;
  SDL_SensorID sensorId = -1;
  Vec3 sensorReading{0, 0, -1};
  bool browserMotion = false;
  SDL_GameController* pad = nullptr;
  float keyboardTilt = 0;
};

}  // namespace updraft
