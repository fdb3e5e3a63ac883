// Audio subsystem front: Audio::Install and the mixer that keeps playback clocks, assigns
// the voice pool and feeds the device. Depends on engine/core; the device behind detail/.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/detail/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A hair under a sample, so a clock summed from float frame times ends on the frame it should.
constexpr double kEndEpsilonSeconds = 1e-5;

class AudioFrameSystem final : public FrameSystem {
 public:
  void FrameBegin() override { detail::AudioMixer::Get().Advance(Time::deltaTime); }
  void FrameEnd() override { detail::AudioMixer::Get().Sync(); }
};

// A single static instance, so Install and Shutdown hand World the same pointer and it outlives
// its registration.
AudioFrameSystem& FrameHooks() {
  static AudioFrameSystem system;
  return system;
}

}  // namespace

// ---- Audio ------------------------------------------------------------------------------

void Audio::Install(bool allowDevice, int voices) {
  detail::AudioMixer::Get().Install(allowDevice, std::max(1, voices));
  World::Get().AddSystem(&FrameHooks());
}

// The hooks go first, so no frame callback is registered when the device closes.
void Audio::Shutdown() {
  World::Get().RemoveSystem(&FrameHooks());
  detail::AudioMixer::Get().Shutdown();
}

bool Audio::IsInstalled() { return detail::AudioMixer::Get().installed(); }

// The null device counts as installed but not as a device here.
bool Audio::HasDevice() {
  auto* d = detail::AudioMixer::Get().device();
  return d && !d->IsNull();
}

std::string Audio::DeviceName() {
  auto* d = detail::AudioMixer::Get().device();
  return d ? d->Name() : std::string();
}

int Audio::VoiceCount() {
  auto* d = detail::AudioMixer::Get().device();
  return d ? d->VoiceCount() : 0;
}

int Audio::VoicesInUse() { return detail::AudioMixer::Get().VoicesInUse(); }

namespace detail {

// ---- lifecycle ----------------------------------------------------------------------------

AudioMixer& AudioMixer::Get() {
  // Never deleted, so clips and listeners destroyed during static destruction can still call into
  // it.
  static AudioMixer* mixer = new AudioMixer;
  return *mixer;
}

void AudioMixer::Install(bool allowDevice, int voices) {
  Shutdown();
  std::string whyNot = "sound is off for this run";
  if (allowDevice) device_ = OpenOpenALDevice(voices, &whyNot);
  if (device_) {
    Log::Info(Str("audio: playing on '", device_->Name(), "' with ", device_->VoiceCount(), " voices"));
  } else {
    device_ = CreateNullDevice(voices);
    Log::Info(Str("audio: no sound output (", whyNot, "); the null device keeps time"));
  }
  ++deviceId_;
  // Sized by what the device reports, which may differ from the number requested.
  voices_.assign(static_cast<size_t>(device_->VoiceCount()), Voice{});
}

void AudioMixer::Shutdown() {
  if (!device_) return;
  // Must run while the device and voices_ still exist. It detaches the sources but leaves their
  // clocks and playing state, so after a new Install Sync sees them as waiting and resumes them at
  // their current time.
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) FreeVoice(v);
  voices_.clear();
  // Buffers of this device die with it; clips see the id change and upload again.
  device_.reset();
  ++deviceId_;
}

void AudioMixer::ReleaseBuffer(uint64_t deviceId, uint32_t buffer) {
  AudioMixer& m = Get();
  // A buffer from an earlier device is already gone, and its number may now belong to another
  // clip, so only a matching id is freed.
  if (m.device_ && deviceId == m.deviceId_) m.device_->FreeClip(buffer);
}

int AudioMixer::VoicesInUse() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.owner; }));
}

void AudioMixer::AddSource(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioMixer::RemoveSource(AudioSource* s) {
  // Frees the voice first; otherwise voices_ would keep a pointer to a source that may be about to
  // be destroyed.
  if (s->voice_ >= 0) FreeVoice(s->voice_);
  std::erase(sources_, s);
}

void AudioMixer::AddListener(AudioListener* l) {
  // Adding a listener again moves it to the back, the place ListenerPose reads.
  std::erase(listeners_, l);
  listeners_.push_back(l);
}

void AudioMixer::RemoveListener(AudioListener* l) { std::erase(listeners_, l); }

// ---- clocks -------------------------------------------------------------------------------

void AudioMixer::Advance(float dtSeconds) {
  if (AudioListener::pause) return;  // held sources stay where they are
  for (AudioSource* s : sources_) {
    if (!s->playing_ || s->paused_) continue;
    // The clock runs whether or not the source holds a voice. Without a clip the length is 0, so
    // playback ends on the first advance.
    const double length = s->clip_ ? s->clip_->length() : 0.0;
    s->time_ += static_cast<double>(dtSeconds) * s->pitch_;
    if (s->time_ + kEndEpsilonSeconds < length) continue;
    if (s->loop_ && length > 0.0) {
      // Keeps the overshoot so loops don't drift: length 2, time 2.3 continues at 0.3. A time just
      // short of the end passes through fmod unchanged, so the next line snaps it to 0.
      s->time_ = std::fmod(s->time_, length);
      if (s->time_ + kEndEpsilonSeconds >= length) s->time_ = 0.0;
    } else {
      s->playing_ = false;
      s->time_ = 0.0;
    }
  }
}

// ---- levels -------------------------------------------------------------------------------

AudioMixer::Ears AudioMixer::ListenerPose() const {
  Ears ears;
  if (!listeners_.empty()) {
    const Transform* t = listeners_.back()->transform();
    ears.position = t->position();
    ears.rotation = t->rotation();
  }
  return ears;
}

// Rolloff is linear from minDistance_ to maxDistance_, and spatialBlend_ sets how much of it
// applies. With min 1, max 11 and distance 6 the rolloff is 0.5; a blend of 0.5 then scales the
// volume by 0.75.
float AudioMixer::Gain(const AudioSource& s, const Ears& ears) const {
  if (s.mute_) return 0.0f;
  float gain = s.volume_;
  if (s.spatialBlend_ > 0.0f) {
    const float d = glm::distance(s.transform()->position(), ears.position);
    // The floor avoids dividing by zero when both distances are equal.
    const float span = std::max(1e-4f, s.maxDistance_ - s.minDistance_);
    const float rolloff = std::clamp(1.0f - (d - s.minDistance_) / span, 0.0f, 1.0f);
    gain *= 1.0f + (rolloff - 1.0f) * s.spatialBlend_;
  }
  return gain * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

// Computed from the source's state alone, so a playing source that got no voice still reports its
// level.
float AudioMixer::AudibleVolume(const AudioSource& s) const {
  if (!s.isPlaying() || AudioListener::pause || !s.clip_) return 0.0f;
  return Gain(s, ListenerPose());
}

VoiceParams AudioMixer::Params(const AudioSource& s, const Ears& ears) const {
  VoiceParams p;
  p.gain = Gain(s, ears);
  p.pitch = s.pitch_;
  p.loop = s.loop_;
  p.paused = s.paused_ || AudioListener::pause;
  if (s.spatialBlend_ > 0.0f) {
    // Listener space (+z ahead) to OpenAL's (-z ahead); 2D sounds sit in the head.
    glm::vec3 local = glm::inverse(ears.rotation) * (s.transform()->position() - ears.position);
    p.position = glm::vec3(local.x, local.y, -local.z) * s.spatialBlend_;
  }
  return p;
}

// ---- voices -------------------------------------------------------------------------------

void AudioMixer::FreeVoice(int voice) {
  Voice& v = voices_[static_cast<size_t>(voice)];
  // The owner goes on playing silently and can be given a voice again by a later Sync.
  if (!v.owner) return;
  v.owner->voice_ = -1;
  v.owner->voiceSerial_ = 0;
  v.owner = nullptr;
  if (device_) device_->StopVoice(voice);
}

// A free voice; for a sound started this frame, else the quietest (then oldest) voice
// playing a non-looping clip. -1 when none: the source keeps its clock, silent.
int AudioMixer::FindVoiceFor(AudioSource* s, const Ears& ears) {
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (!voices_[static_cast<size_t>(v)].owner) return v;
  // Only a sound started this frame may evict another; sounds that merely wait would otherwise
  // keep taking voices from each other.
  if (!s->startPending_) return -1;
  int victim = -1;
  float victimGain = 0.0f;
  uint64_t victimOrder = 0;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    AudioSource* o = voices_[static_cast<size_t>(v)].owner;
    // The owner cannot be null, as the first loop found no free voice. Loops and sounds started
    // this frame are never evicted.
    if (o->loop_ || o->startPending_) continue;
    const float g = Gain(*o, ears);
    // On equal gain the lower startOrder_ loses: of two voices at 0.2 with orders 7 and 3, the one
    // with 3 is taken.
    if (victim < 0 || g < victimGain || (g == victimGain && o->startOrder_ < victimOrder)) {
      victim = v;
      victimGain = g;
      victimOrder = o->startOrder_;
    }
  }
  if (victim >= 0) FreeVoice(victim);
  return victim;
}

void AudioMixer::Sync() {
  if (!device_) return;
  const Ears ears = ListenerPose();

  // Ended sounds release their voices first, so the waiting ones can use them in the same frame.
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (AudioSource* o = voices_[static_cast<size_t>(v)].owner; o && !o->playing_) FreeVoice(v);

  // Sounds started this frame first, then the loudest of those waiting for a voice.
  std::vector<AudioSource*> waiting;
  // The list is built before any eviction, so a source that loses its voice below waits at least
  // until the next Sync.
  for (AudioSource* s : sources_)
    if (s->playing_ && s->voice_ < 0 && s->clip_) waiting.push_back(s);
  std::stable_sort(waiting.begin(), waiting.end(), [&](AudioSource* a, AudioSource* b) {
    if (a->startPending_ != b->startPending_) return a->startPending_;
    return Gain(*a, ears) > Gain(*b, ears);
  });
  for (AudioSource* s : waiting) {
    const int v = FindVoiceFor(s, ears);
    if (v < 0) continue;
    voices_[static_cast<size_t>(v)].owner = s;
    s->voice_ = v;
    // Zero stands for not started on this voice; the loop below then sees a mismatch, provided
    // serial_ is nonzero.
    s->voiceSerial_ = 0;
  }

  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    AudioSource* s = voices_[static_cast<size_t>(v)].owner;
    if (!s) continue;
    const VoiceParams params = Params(*s, ears);
    // Equal serials mean the voice already carries this playback and needs only new parameters;
    // otherwise it is started afresh.
    if (s->voiceSerial_ == s->serial_) {
      device_->UpdateVoice(v, params);
      continue;
    }
    uint32_t buffer = s->clip_->deviceBuffer(deviceId_);
    // Uploaded once per clip and device, then shared by its sources. The null device is given
    // buffer 0.
    if (!buffer && !device_->IsNull()) {
      buffer = device_->UploadClip(*s->clip_);
      s->clip_->SetDeviceBuffer(deviceId_, buffer);
    }
    // Starting at time_ lets a sound that got its voice late join in step with its clock.
    device_->StartVoice(v, buffer, static_cast<float>(s->time_), params);
    s->voiceSerial_ = s->serial_;
  }
  // Cleared even for sources left without a voice, so the right to evict lasts for one Sync.
  for (AudioSource* s : sources_) s->startPending_ = false;
}

}  // namespace detail
}  // namespace engine
