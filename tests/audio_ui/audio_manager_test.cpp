/*
 * Plays sounds by name through the AudioManager of a running scene and reads the outcome from the
 * sound's source: whether it plays, how loud and from where. SetUp runs Begin before it looks the
 * manager up, and each test gets a fresh world with its fixture. A name leads to a table entry
 * that holds the clip, the source and the volume a new play starts from.
 */
#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/services/log.hpp"
#include "scene/sound_bank.hpp"
#include "world.hpp"

namespace updraft {
namespace {

class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    audio = world.GetScene().Find<AudioManager>();
    ASSERT_NE(audio, nullptr);
  }
  World world;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EveryNameTheGameUsesIsInTheTable) {
  for (const char* name : {"game", "swipeMenu", "swipe", "pop", "cash", "coin", "powerUp", "powerUpDone", "boost",
                           "glass", "hit", "hitWall", "highscore", "reveal", "wheel", "wheelStop", "3", "2", "1", "go"}) {
    Sound* s = audio->FindSound(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_NE(s->clip, nullptr) << name;
  }
}

TEST_F(AudioManagerTest, MusicFadesInAtStartWhenOn) {
  Sound* music = audio->FindSound("game");
  EXPECT_TRUE(music->source->IsPlaying());
  EXPECT_FLOAT_EQ(music->source->Volume(), 0.5f);  // the first step is taken at once
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(music->source->Volume(), music->volume);
}

TEST_F(AudioManagerTest, PlayingAgainRestartsAtTheTableVolume) {
  Sound* pop = audio->FindSound("pop");
  audio->PlaySound("pop");
  // Three frames move the playback position off zero; otherwise the restart below could not be
  // told from a sound that never advanced.
  world.Frames(3);
  const float later = pop->source->Position();
  EXPECT_GT(later, 0.0f);
  // Moves the volume off the table's value, so the second play has to put it back.
  pop->source->SetVolume(0.1f);
  audio->PlaySound("pop");
  EXPECT_FLOAT_EQ(pop->source->Position(), 0.0f);
  EXPECT_FLOAT_EQ(pop->source->Volume(), pop->volume);
}

TEST_F(AudioManagerTest, MuteAllSoundsLeavesTheMusicPlaying) {
  audio->PlaySound("boost");
  audio->MuteAllSounds();
  EXPECT_FALSE(audio->StillPlaying("boost"));
  EXPECT_TRUE(audio->StillPlaying("game"));
}

TEST_F(AudioManagerTest, AFadedOutSoundIsNoLongerPlaying) {
  audio->PlaySound("boost");
  audio->FadeOutSound("boost", 0.1f);
  world.Step(0.5f);
  // The fade takes more than one step: after 0.5 s the sound is quieter at most, and by 1.0 s it
  // has stopped.
  EXPECT_TRUE(audio->StillPlaying("boost"));
  world.Step(0.5f);
  EXPECT_FALSE(audio->StillPlaying("boost"));
  // A fade must leave nothing behind: the next play is at the table volume, not at the level the
  // fade ended on.
  audio->PlaySound("boost");
  EXPECT_FLOAT_EQ(audio->FindSound("boost")->source->Volume(), audio->FindSound("boost")->volume);
}

TEST_F(AudioManagerTest, ANameInTheWrongCaseIsNotFound) {
  // Cleared so that the message found below can only come from this lookup.
  world.GetLog().Clear();
  audio->PlaySound("Coin");
  EXPECT_FALSE(audio->StillPlaying("Coin"));
  EXPECT_TRUE(world.GetLog().Contains("Sound: Coin not found!"));
  EXPECT_FALSE(audio->StillPlaying("coin"));
}

}  // namespace
}  // namespace updraft
