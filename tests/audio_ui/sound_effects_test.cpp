#include "audio_ui/sound_effects.hpp"

#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "run_state/run_flags.hpp"
#include "world.hpp"

namespace updraft {
namespace {

TEST(SoundEffects, PlayThroughTheScenesManagerOnlyWhileSoundsAreOn) {
  struct Case {
    int hasSounds;
    bool plays;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    World world;
    world.Begin();
    AudioManager* audio = world.GetScene().Find<AudioManager>();
    ASSERT_NE(audio, nullptr);
    RunFlags::hasSounds = c.hasSounds;
    SoundEffects::Play("coin");
    EXPECT_EQ(audio->StillPlaying("coin"), c.plays) << "hasSounds " << c.hasSounds;
  }
}

// Objects of a later scene may play before its manager wakes: the last scene's manager is gone.
TEST(SoundEffects, PlayAfterTheSceneIsGoneDoesNothing) {
  {
    World world;
    world.Begin();
  }
  RunFlags::hasSounds = 1;
  SoundEffects::Play("coin");
  RunFlags::hasSounds = 0;
}

}  // namespace
}  // namespace updraft
