/*
 * Sums the playing voices into one stereo buffer, scaling each by its own volume, its group's and
 * the master's, then limits the sum. Public methods take the mutex and the private helpers expect
 * it to be held, because a std::mutex must not be locked twice by one thread. Play, Stop and
 * SetClip hand a sounding voice to its tail, which the next Mix fades out. Mix moves play
 * positions as it renders; Advance moves them only when no device drives the mixer, and it alone
 * steps the group glides.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace updraft {

namespace {

// NaN and negatives become silence; nothing plays louder than the clip itself.
float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

// Play sets the playing flag from this, so code that finds a voice playing can use its clip
// without a null check and divide by its rate and length.
bool HasSound(const AudioClip* clip) {
  return clip != nullptr && !clip->Empty() && clip->sampleRate > 0;
}

// Linear interpolation so clips at another rate than the output still sound right. A loop
// reads across its seam into its own start; a one-shot fades into silence past its end.
float SampleAt(const AudioClip& clip, double position, bool loop) {
  const std::size_t count = clip.Size();
  const auto index = static_cast<std::size_t>(position);
  if (index >= count) return 0.0f;
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  const float a = clip.At(index);
  float b = 0.0f;
  if (index + 1 < count) {
    b = clip.At(index + 1);
  } else if (loop) {
    b = clip.At(0);
  }
  // At position 2.25, between samples 0.4 and 0.8, this gives 0.4 + 0.4 * 0.25 = 0.5.
  return a + (b - a) * fraction;
}

}  // namespace

AudioMixer::AudioMixer(int outputSampleRate) : sampleRate(outputSampleRate) {
  assert(outputSampleRate > 0 && "the mixer needs a positive output sample rate");
  groups.reserve(8);
  voices.reserve(64);
  // The master has to go in first, since kMaster is index 0 and GroupGain reads it for any group.
  groups.push_back(Group{.name = "master"});
}

AudioMixer::GroupId AudioMixer::CreateGroup(std::string_view name) {
  std::lock_guard lock(mutex);
  groups.push_back(Group{.name = std::string(name)});
  return static_cast<GroupId>(groups.size() - 1);
}

AudioMixer::SnapshotId AudioMixer::CreateSnapshot(std::string_view name,
                                                  std::initializer_list<std::pair<GroupId, float>> groupVolumes) {
  std::lock_guard lock(mutex);
  Snapshot snapshot{.name = std::string(name)};
  snapshot.groupVolumes.reserve(groupVolumes.size());
  for (const auto& [group, volume] : groupVolumes) {
    CheckGroup(group);
    snapshot.groupVolumes.emplace_back(group, ClampVolume(volume));
  }
  snapshots.push_back(std::move(snapshot));
  return static_cast<SnapshotId>(snapshots.size() - 1);
}

void AudioMixer::TransitionTo(SnapshotId snapshot, float seconds) {
  std::lock_guard lock(mutex);
  assert(snapshot >= 0 && static_cast<std::size_t>(snapshot) < snapshots.size() && "unknown mixer snapshot");
  // Zero, negative and NaN times all jump, so a gliding group has a positive duration for
  // AdvanceGlides to divide by.
  const bool jump = !(seconds > 0.0f);
  for (const auto& [id, volume] : snapshots[static_cast<std::size_t>(snapshot)].groupVolumes) {
    Group& group = groups[static_cast<std::size_t>(id)];
    // Starting from the current volume lets a transition interrupt a running glide without a step
    // in level.
    group.glideFrom = group.volume;
    group.glideTo = volume;
    group.glideElapsed = 0.0f;
    group.glideSeconds = jump ? 0.0f : seconds;
    group.gliding = !jump;
    if (jump) group.volume = volume;
  }
}

float AudioMixer::GroupVolume(GroupId group) const {
  std::lock_guard lock(mutex);
  CheckGroup(group);
  return groups[static_cast<std::size_t>(group)].volume;
}

AudioMixer::VoiceId AudioMixer::CreateVoice() {
  std::lock_guard lock(mutex);
  voices.emplace_back();
  return static_cast<VoiceId>(voices.size() - 1);
}

void AudioMixer::SetClip(VoiceId voice, const AudioClip* clip) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  Voice& v = voices[static_cast<std::size_t>(voice)];
  if (v.clip == clip) return;
  // A new clip starts on the next Play; whatever was sounding fades out.
  CutToTail(v);
  // If the voice was sounding, its tail now holds the old pointer, which must stay valid until the
  // next Mix has faded it out.
  v.clip = clip;
  v.playing = false;
  v.position = 0.0;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  voices[static_cast<std::size_t>(voice)].volume = ClampVolume(volume);
}

float AudioMixer::Volume(VoiceId voice) const {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  return voices[static_cast<std::size_t>(voice)].volume;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  voices[static_cast<std::size_t>(voice)].loop = loop;
}

void AudioMixer::SetGroup(VoiceId voice, GroupId group) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  CheckGroup(group);
  voices[static_cast<std::size_t>(voice)].group = group;
}

void AudioMixer::Play(VoiceId voice) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  Voice& v = voices[static_cast<std::size_t>(voice)];
  CutToTail(v);
  v.position = 0.0;
  // AdvanceVoices can end a one-shot without clearing this gain, so it is zeroed here to make the
  // new sound ramp up from silence.
  v.mixedGain = 0.0f;
  v.playing = HasSound(v.clip);
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  Voice& v = voices[static_cast<std::size_t>(voice)];
  CutToTail(v);
  v.playing = false;
  v.position = 0.0;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  return voices[static_cast<std::size_t>(voice)].playing;
}

float AudioMixer::Position(VoiceId voice) const {
  std::lock_guard lock(mutex);
  CheckVoice(voice);
  const Voice& v = voices[static_cast<std::size_t>(voice)];
  // A stopped voice may have no clip, so this test has to come before the division.
  if (!v.playing) return 0.0f;
  return static_cast<float>(v.position / static_cast<double>(v.clip->sampleRate));
}

void AudioMixer::Advance(float realSeconds) {
  assert(realSeconds >= 0.0f && "real time never runs backwards");
  std::lock_guard lock(mutex);
  AdvanceGlides(realSeconds);
  // While a device runs, Mix moves the positions, and moving them here too would count the same
  // time twice.
  if (!deviceDriven) AdvanceVoices(realSeconds);
}

void AudioMixer::Mix(float* interleavedStereo, int frames) {
  // At least one frame is needed below, because the ramps divide by the smaller of kRampFrames and
  // frames.
  if (interleavedStereo == nullptr || frames <= 0) return;
  std::memset(interleavedStereo, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  std::lock_guard lock(mutex);
  for (Voice& voice : voices) {
    if (voice.tail.clip != nullptr) MixTail(voice.tail, interleavedStereo, frames);
    MixVoice(voice, interleavedStereo, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) interleavedStereo[i] = Limit(interleavedStereo[i]);
}

void AudioMixer::SetDeviceDriven(bool driven) {
  std::lock_guard lock(mutex);
  deviceDriven = driven;
}

bool AudioMixer::IsDeviceDriven() const {
  std::lock_guard lock(mutex);
  return deviceDriven;
}

int AudioMixer::VoiceCount() const {
  std::lock_guard lock(mutex);
  return static_cast<int>(voices.size());
}

void AudioMixer::CheckVoice(VoiceId voice) const {
  assert(voice >= 0 && static_cast<std::size_t>(voice) < voices.size() && "unknown mixer voice");
  (void)voice;
}

void AudioMixer::CheckGroup(GroupId group) const {
  assert(group >= 0 && static_cast<std::size_t>(group) < groups.size() && "unknown mixer group");
  (void)group;
}

float AudioMixer::GroupGain(GroupId group) const {
  const float master = groups[kMaster].volume;
  // Without this the master would be applied twice, and 0.5 would come out as 0.25.
  if (group == kMaster) return master;
  return groups[static_cast<std::size_t>(group)].volume * master;
}

void AudioMixer::CutToTail(Voice& voice) {
  // A voice not mixed yet has nothing to fade. Returning also keeps an earlier tail: after two
  // Play calls between Mixes, the sound cut by the first still fades.
  if (!voice.playing || voice.mixedGain <= 0.0f) return;
  voice.tail = Tail{.clip = voice.clip, .position = voice.position, .gain = voice.mixedGain, .loop = voice.loop};
  voice.mixedGain = 0.0f;
}

void AudioMixer::AdvanceGlides(float realSeconds) {
  for (Group& group : groups) {
    if (!group.gliding) continue;
    group.glideElapsed += realSeconds;
    // Gliding from 1.0 to 0.2 over 2 seconds, 0.5 seconds in gives t = 0.25 and a volume of 0.8.
    const float t = std::min(group.glideElapsed / group.glideSeconds, 1.0f);
    group.volume = group.glideFrom + (group.glideTo - group.glideFrom) * t;
    if (t < 1.0f) continue;
    group.volume = group.glideTo;
    group.gliding = false;
  }
}

void AudioMixer::AdvanceVoices(float realSeconds) {
  for (Voice& voice : voices) {
    if (!voice.playing) continue;
    const auto count = static_cast<double>(voice.clip->Size());
    voice.position += static_cast<double>(realSeconds) * voice.clip->sampleRate;
    if (voice.position < count) continue;
    if (voice.loop) {
      // A long frame can pass the end more than once, so the remainder is taken: 2500 in a clip of
      // 1000 samples becomes 500.
      voice.position = std::fmod(voice.position, count);
      continue;
    }
    voice.playing = false;
    voice.position = 0.0;
  }
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
  if (!voice.playing) return;
  const AudioClip& clip = *voice.clip;
  const auto count = static_cast<double>(clip.Size());
  const double step = Step(clip);
  // Read once per call, so a volume or group change is heard from the next Mix on, as a ramp from
  // the last applied gain.
  const float target = voice.volume * GroupGain(voice.group);
  const float start = voice.mixedGain;
  const int ramp = std::min(kRampFrames, frames);
  const float rampStep = (target - start) / static_cast<float>(ramp);
  for (int f = 0; f < frames; ++f) {
    // With f + 1 the first frame already moves and the last ramp frame reaches the target: 0 to
    // 0.64 over 128 frames rises by 0.005 a frame.
    const float gain = f < ramp ? start + rampStep * static_cast<float>(f + 1) : target;
    const float sample = SampleAt(clip, voice.position, voice.loop) * gain;
    out[2 * f] += sample;
    out[2 * f + 1] += sample;
    voice.position += step;
    if (voice.position < count) continue;
    if (voice.loop) {
      voice.position = std::fmod(voice.position, count);
      continue;
    }
    voice.playing = false;
    voice.position = 0.0;
    voice.mixedGain = 0.0f;
    return;
  }
  voice.mixedGain = target;
}

void AudioMixer::MixTail(Tail& tail, float* out, int frames) {
  const AudioClip& clip = *tail.clip;
  const auto count = static_cast<double>(clip.Size());
  const double step = Step(clip);
  const int ramp = std::min(kRampFrames, frames);
  for (int f = 0; f < ramp; ++f) {
    // Over 128 frames the factor runs from 127/128 down to 0, so the tail finishes within this
    // call; a shorter buffer only steepens the fade.
    const float gain = tail.gain * (1.0f - static_cast<float>(f + 1) / static_cast<float>(ramp));
    const float sample = SampleAt(clip, tail.position, tail.loop) * gain;
    out[2 * f] += sample;
    out[2 * f + 1] += sample;
    tail.position += step;
    if (tail.position >= count) {
      if (!tail.loop) break;
      tail.position = std::fmod(tail.position, count);
    }
  }
  tail = Tail{};
}

// Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output moves by 0.5.
double AudioMixer::Step(const AudioClip& clip) const {
  return static_cast<double>(clip.sampleRate) / static_cast<double>(sampleRate);
}

// Linear below the knee, then a tanh shoulder that approaches full scale smoothly, so a
// pile of sounds gets squeezed rather than crackling at the rails.
float AudioMixer::Limit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kLimitKnee) return sample;
  const float headroom = 1.0f - kLimitKnee;
  // Dividing by the headroom keeps the slope at 1 where the curve leaves the knee, so there is no
  // corner. A magnitude of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.952.
  const float bent = kLimitKnee + headroom * std::tanh((magnitude - kLimitKnee) / headroom);
  return std::copysign(bent, sample);
}

}  // namespace updraft
