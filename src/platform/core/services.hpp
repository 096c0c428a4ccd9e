#pragma once

namespace updraft {

class PrefStore;
class Clock;
class Random;
class Log;
class AudioMixer;
class AdService;
class StoreService;

// The game's drawing area in pixels (origin bottom left) and the platform's screen settings.
struct Screen {
  int width = 1080;
  int height = 1920;
  int safeAreaTop = 1920;  // y of the top of the safe area; below `height` under a notch
  bool neverSleep = false;
};

// The platform services a scene reaches. Every pointer is set before the scene begins; tests
// give memory and scripted versions, the app the real ones.
struct Services {
  PrefStore* prefs = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Log* log = nullptr;
  AudioMixer* audio = nullptr;
  AdService* ads = nullptr;
  StoreService* store = nullptr;
  Screen screen;
};

}  // namespace updraft
