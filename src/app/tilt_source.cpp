#include "app/tilt_source.hpp"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace updraft {
namespace {
constexpr float kKeyboardTilt = 0.5f;  // one held key leans like a phone tilted about 30 degrees
constexpr float kKeyboardRamp = 4.0f;  // per second, so a tap of the key is a nudge
constexpr float kStickTilt = 0.6f;
// A shaken phone reads a few g; more than this is noise, not a lean.
constexpr double kMaxBrowserG = 4.0;

#ifdef __EMSCRIPTEN__
EM_JS(int, IsAppleTouchDevice, (), {
  return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
         (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
});

EM_BOOL OnDeviceMotion(int, const EmscriptenDeviceMotionEvent* e, void* source) {
  // This toolchain never fills supportedFields; a missing axis arrives as NaN, which the reading refuses.
  static const bool apple = IsAppleTouchDevice();
  Vec3 reading;
  if (TiltSource::ReadBrowserMotion(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                    e->accelerationIncludingGravityZ, apple, reading))
    static_cast<TiltSource*>(source)->TakeBrowserMotion(reading);
  return 0;
}
#endif
}  // namespace

void TiltSource::Open() {
  for (int i = 0; i < SDL_NumSensors() && !sensor; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor = SDL_SensorOpen(i);
  sensorId = sensor ? SDL_SensorGetInstanceID(sensor) : -1;
  for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
    if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
#ifdef __EMSCRIPTEN__
  emscripten_set_devicemotion_callback(this, 0, OnDeviceMotion);
#endif
}

void TiltSource::Close() {
#ifdef __EMSCRIPTEN__
  emscripten_set_devicemotion_callback(nullptr, 0, nullptr);
#endif
  browserMotion = false;
  if (sensor) SDL_SensorClose(sensor);
  if (pad) SDL_GameControllerClose(pad);
  sensor = nullptr;
  sensorId = -1;
  pad = nullptr;
}

// SDL's accelerometer points away from the earth (a phone at rest reads +1 g upwards), so
// tilting the phone to the right reads negative x there; the game reads the other way round.
bool TiltSource::ReadAccelerometer(const SDL_Event& e, SDL_SensorID from, Vec3& reading) {
  if (e.type != SDL_SENSORUPDATE || from < 0 || e.sensor.which != from) return false;
  const float* a = e.sensor.data;
  reading = Vec3{a[0], a[1], a[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
  return true;
}

// The standard's axes are SDL's (+1 g up at rest), so they turn round the same way.
bool TiltSource::ReadBrowserMotion(double x, double y, double z, bool appleAxes, Vec3& reading) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  const double scale = (appleAxes ? 1.0 : -1.0) / SDL_STANDARD_GRAVITY;
  const auto axis = [scale](double v) { return static_cast<float>(std::clamp(v * scale, -kMaxBrowserG, kMaxBrowserG)); };
  reading = Vec3{axis(x), axis(y), axis(z)};
  return true;
}

void TiltSource::TakeBrowserMotion(const Vec3& reading) {
  browserMotion = true;
  sensorReading = reading;
}

void TiltSource::HandleEvent(const SDL_Event& e) {
  if (ReadAccelerometer(e, sensorId, sensorReading)) return;
  if (e.type == SDL_CONTROLLERDEVICEADDED && !pad) pad = SDL_GameControllerOpen(e.cdevice.which);
  if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad &&
      SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
    SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

const char* TiltSource::Kind() const { return sensor || browserMotion ? "accelerometer" : pad ? "gamepad" : "keyboard"; }

void TiltSource::Update(float dt, const Input& keys, Input& into) {
  if (sensor || browserMotion) {
    into.SetTiltDevice(TiltDevice::Accelerometer);
    into.SetAcceleration(sensorReading);
    return;
  }
  into.SetTiltDevice(pad ? TiltDevice::Gamepad : TiltDevice::Keyboard);
  if (pad) {
    const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
    if (std::abs(x) > 0.15f) {
      into.SetAcceleration({x * kStickTilt, 0, -1});
      return;
    }
  }
  const bool left = keys.KeyHeld(Key::Left) || keys.KeyHeld(Key::A);
  const bool right = keys.KeyHeld(Key::Right) || keys.KeyHeld(Key::D);
  const float target = (right ? kKeyboardTilt : 0.0f) - (left ? kKeyboardTilt : 0.0f);
  const float step = kKeyboardRamp * dt;
  keyboardTilt = target > keyboardTilt ? std::min(target, keyboardTilt + step) : std::max(target, keyboardTilt - step);
  into.SetAcceleration({keyboardTilt, 0, -1});
}

}  // namespace updraft
