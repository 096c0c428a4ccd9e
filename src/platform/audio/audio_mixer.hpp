#pragma once

#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace updraft {

// Voices, output groups and mixer snapshots. The main thread sets things up and plays;
// the device thread calls Mix. One mutex guards what both threads touch, and nothing in
// Play, Stop, SetVolume, Advance or Mix allocates, so a frame never waits on the heap.
class AudioMixer {
 public:
  using VoiceId = int;
  using GroupId = int;
  using SnapshotId = int;

  static constexpr GroupId kMaster = 0;
  static constexpr int kDefaultSampleRate = 44100;
  // Gain changes, stops and restarts fade over this many output frames (about 3 ms) so a
  // level jump never clicks.
  static constexpr int kRampFrames = 128;
  // The mixed sum stays linear up to here and bends smoothly towards full scale above it.
  static constexpr float kLimitKnee = 0.8f;

  explicit AudioMixer(int outputSampleRate = kDefaultSampleRate);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Groups and snapshots are made at start-up. A new group feeds the master at full volume.
  GroupId CreateGroup(std::string_view name);
  SnapshotId CreateSnapshot(std::string_view name, std::initializer_list<std::pair<GroupId, float>> groupVolumes);
  // Groups named in the snapshot glide linearly to their volumes over `seconds` of real
  // time (0 jumps at once); groups it leaves out keep theirs.
  void TransitionTo(SnapshotId snapshot, float seconds);
  float GroupVolume(GroupId group) const;

  // Voices are made at start-up, never in a frame.
  VoiceId CreateVoice();
  // The mixer keeps the pointer: the clip must outlive its voice. A different clip stops the
  // voice until the next Play.
  void SetClip(VoiceId voice, const AudioClip* clip);
  void SetVolume(VoiceId voice, float volume);  // clamped to 0..1
  float Volume(VoiceId voice) const;
  void SetLoop(VoiceId voice, bool loop);
  void SetGroup(VoiceId voice, GroupId group);
  // From the start; a voice already playing restarts. A voice without a clip stays silent.
  void Play(VoiceId voice);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  float Position(VoiceId voice) const;  // seconds into the clip; 0 when stopped

  // Once per frame with real seconds. Glides the snapshots; with no device driving the
  // mixer it also moves play positions and ends one-shots, so a silent run still knows
  // what is playing and for how long.
  void Advance(float realSeconds);
  // The device thread: fills `frames` interleaved stereo frames.
  void Mix(float* interleavedStereo, int frames);
  void SetDeviceDriven(bool driven);
  bool IsDeviceDriven() const;

  int SampleRate() const { return sampleRate; }
  int VoiceCount() const;

 private:
  struct Group {
    std::string name;
    float volume = 1.0f;
    float glideFrom = 1.0f;
    float glideTo = 1.0f;
    float glideElapsed = 0.0f;
    float glideSeconds = 0.0f;
    bool gliding = false;
  };
  struct Snapshot {
    std::string name;
    std::vector<std::pair<GroupId, float>> groupVolumes;
  };
  // What is left of a sound cut by Stop or a restart: it fades out instead of clicking.
  struct Tail {
    const AudioClip* clip = nullptr;
    double position = 0.0;
    float gain = 0.0f;
    bool loop = false;
  };
  struct Voice {
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    GroupId group = kMaster;
    bool loop = false;
    bool playing = false;
    double position = 0.0;   // in the clip's samples
    float mixedGain = 0.0f;  // the gain the device last applied, where the next ramp starts
    Tail tail;
  };

  void CheckVoice(VoiceId voice) const;
  void CheckGroup(GroupId group) const;
  float GroupGain(GroupId group) const;
  void CutToTail(Voice& voice);
  void AdvanceGlides(float realSeconds);
  void AdvanceVoices(float realSeconds);
  void MixVoice(Voice& voice, float* out, int frames);
  void MixTail(Tail& tail, float* out, int frames);
  double Step(const AudioClip& clip) const;
  static float Limit(float sample);

  mutable std::mutex mutex;
  int sampleRate;
  bool deviceDriven = false;
  std::vector<Group> groups;
  std::vector<Snapshot> snapshots;
  std::vector<Voice> voices;
};

}  // namespace updraft
