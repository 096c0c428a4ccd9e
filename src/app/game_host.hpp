#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/scene.hpp"
#include "scene/game_scene.hpp"
#include "scene/sound_bank.hpp"

namespace updraft {

class AdService;
class AudioOutput;
class Clock;
class Log;
class PrefStore;
class Random;
class Renderer;
class StoreService;

// How the platform services are chosen: real ones for play, repeatable ones for tests and
// headless runs.
struct HostOptions {
  std::string profileDir;      // empty with memoryProfile
  bool memoryProfile = false;  // tests: nothing touches the disk
  bool repeatable = false;     // fake clock, scripted advert and store, silent audio
  bool silent = false;         // no audio device even when not repeatable
  bool demoStore = false;      // the demo store (its window over the game) even when repeatable
  std::uint64_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  int safeAreaTop = -1;  // -1 = no notch
};

// Owns the services and the scene, and runs frames in the engine's order with the platform's
// callbacks (adverts, store) delivered first.
class GameHost {
 public:
  explicit GameHost(const HostOptions& options);
  ~GameHost();
  // What a game process does before anything else, and before its window opens: the allocator's
  // setting, and the sounds' synthesis begun in the background. The constructor does it too.
  static void PrepareProcess();

  void Begin();
  void Frame(float realSeconds, Renderer* renderer = nullptr);
  void SetFocus(bool focus);

  Scene& GetScene() { return *scene; }
  GameScene& Game() { return game; }
  Services& GetServices() { return services; }
  Log& GetLog() { return *log; }
  PrefStore& Prefs() { return *prefs; }
  Clock& GetClock() { return *clock; }
  AdService& Ads() { return *ads; }
  StoreService& Store() { return *store; }
  AudioMixer& Mixer() { return mixer; }
  bool IsRepeatable() const { return repeatable; }
  const std::string& ProfilePath() const { return profilePath; }

 private:
  void MakeServices(const HostOptions& options);
  template <class Stand>
  std::unique_ptr<StoreService> MakeStore(const HostOptions& options, const char* bookName);

  bool repeatable = false;
  std::string profilePath;
  std::unique_ptr<Log> log;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Random> random;
  AudioMixer mixer;
  std::unique_ptr<AudioOutput> audioOutput;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<StoreService> store;
  SoundBank sounds;
  Services services;
  std::unique_ptr<Scene> scene;
  GameScene game;
};

}  // namespace updraft
