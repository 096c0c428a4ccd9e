#pragma once

#include <string_view>

namespace updraft {

class AudioManager;

// Plays a sound effect by name through the scene's AudioManager, only while sounds are on, for
// the many objects that play a sound and need nothing else of the game's controller. The
// manager makes itself the one played through when it wakes and leaves when it goes.
class SoundEffects {
 public:
  static void Play(std::string_view name);
  static void PlayThrough(AudioManager* manager);
  static void Forget(const AudioManager* manager);

 private:
  static inline AudioManager* manager = nullptr;
};

}  // namespace updraft
