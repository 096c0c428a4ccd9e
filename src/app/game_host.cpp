/*
 * Owns the services, the scene and the game, and ties them together from start to shutdown.
 * Construction goes from the services to the sounds and then the scene, which is handed the table
 * of service pointers that MakeServices fills. Each frame then moves the clock if the run is
 * repeatable, updates ads and store, and runs the scene last. Shutdown stops the audio, destroys
 * the scene and finally commits the preferences.
 */
#include "app/game_host.hpp"

#include <filesystem>

#include "platform/ads/demo_ad_service.hpp"
#include "platform/ads/scripted_ad_service.hpp"
#include "platform/audio/sdl_audio_output.hpp"
#include "platform/audio/silent_audio_output.hpp"
#include "platform/core/heap_policy.hpp"
#include "platform/render/draw_system.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "platform/services/random.hpp"
#include "platform/services/sqlite_pref_store.hpp"
#include "platform/services/system_clock.hpp"
#include "platform/store/demo_store_service.hpp"
#include "platform/store/scripted_store_service.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void GameHost::PrepareProcess() {
  KeepBigBlocksMapped();
  SoundBank::Prepare();
}

GameHost::GameHost(const HostOptions& options) : repeatable(options.repeatable) {
  PrepareProcess();
  RunFlags::ResetForNewScene();
  MakeServices(options);
  sounds.Build();
  scene = std::make_unique<Scene>(services);
  game = BuildGameScene(*scene, sounds);
  // Only the demo services draw windows of their own; for a scripted one the cast gives null and
  // nothing is attached. This has to wait until the scene exists, as its drawing is what they
  // attach to.
  if (auto* demoAds = dynamic_cast<DemoAdService*>(ads.get())) demoAds->AttachTo(scene->Drawing());
  if (auto* demoStore = dynamic_cast<DemoStoreService*>(store.get())) demoStore->AttachTo(scene->Drawing());
}

// The scene goes while the services it was given still exist, and the commit comes after it so
// that preferences set during its teardown are included.
GameHost::~GameHost() {
  if (audioOutput) audioOutput->Stop();
  scene.reset();
  if (prefs) prefs->Commit();
}

// A stand-in store keeps the purchases it owes the game in a file of its own beside the
// profile, as a real store keeps them on its servers; a memory profile's store keeps them in memory.
template <class Stand>
std::unique_ptr<StoreService> GameHost::MakeStore(const HostOptions& options, const char* bookName) {
  auto made = std::make_unique<Stand>();
  if (!options.memoryProfile) made->KeepBookIn((std::filesystem::path(options.profileDir) / bookName).string(), *log);
  return made;
}

void GameHost::MakeServices(const HostOptions& options) {
  // The log comes first because opening the profile and the store's book both take it.
  log = std::make_unique<Log>();
  if (options.memoryProfile) {
    prefs = std::make_unique<MemoryPrefStore>();
  } else {
    std::error_code ec;
    // With an error code this call does not throw when the folder cannot be made; opening the
    // database is what decides whether the profile can be used.
    std::filesystem::create_directories(options.profileDir, ec);
    profilePath = (std::filesystem::path(options.profileDir) / "profile.db").string();
    prefs = SqlitePrefStore::Open(profilePath, *log);
    // The store has said why (in use by another copy, or unreadable).
    if (!prefs) prefs = std::make_unique<MemoryPrefStore>();
  }
  if (options.repeatable) {
    // Frame casts the clock to FakeClock whenever `repeatable` is set, so this branch must keep
    // creating exactly that type.
    clock = std::make_unique<FakeClock>();
    ads = std::make_unique<ScriptedAdService>();
    store = options.demoStore ? MakeStore<DemoStoreService>(options, "demo_store.txt")
                              : MakeStore<ScriptedStoreService>(options, "scripted_store.txt");
  } else {
    clock = std::make_unique<SystemClock>();
    ads = std::make_unique<DemoAdService>();
    store = MakeStore<DemoStoreService>(options, "demo_store.txt");
  }
  random = std::make_unique<Random>(options.seed);
  if (options.repeatable || options.silent) {
    audioOutput = std::make_unique<SilentAudioOutput>();
  } else {
    audioOutput = std::make_unique<SdlAudioOutput>();
  }
  std::string message;
  // A device that will not start is replaced by the silent output, so a machine without sound can
  // still run the game.
  if (!audioOutput->Start(mixer, message)) {
    log->Warning("no audio output (" + message + "); playing silently");
    audioOutput = std::make_unique<SilentAudioOutput>();
    audioOutput->Start(mixer, message);
  }
  // The pointers are taken only now, after the fallback above may have replaced the preferences;
  // taken earlier, they could point to nothing.
  services.prefs = prefs.get();
  services.clock = clock.get();
  services.random = random.get();
  services.log = log.get();
  services.audio = &mixer;
  services.ads = ads.get();
  services.store = store.get();
  services.screen.width = options.screenWidth;
  services.screen.height = options.screenHeight;
  // A negative value means none was given and becomes the full height: -1 on a screen 960 high
  // gives 960, while 0 stays 0.
  services.screen.safeAreaTop = options.safeAreaTop < 0 ? options.screenHeight : options.safeAreaTop;
}

void GameHost::Begin() {
  scene->Begin();
  // Saves what starting the scene has set right away, without waiting for shutdown.
  prefs->Commit();
}

void GameHost::Frame(float realSeconds, Renderer* renderer) {
  // A repeatable run's clock moves only with its frames (and the script's clock commands).
  if (repeatable) static_cast<FakeClock&>(*clock).Advance(realSeconds);
  // Ads and store are given the input before the scene runs its own frame with it, so the order of
  // these calls matters.
  ads->Update(realSeconds, scene->input);
  store->Update(realSeconds, scene->input);
  scene->Frame(realSeconds, renderer);
}

void GameHost::SetFocus(bool focus) { scene->SetFocus(focus); }

}  // namespace updraft
