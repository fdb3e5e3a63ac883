/*
 * Keeps one source's settings and playback state, and leaves the sounding to the mixer singleton.
 * Play and SetTime make no device call: they change fields and bump serial_ for the mixer, a
 * friend of the class, to pick up. OnEnable hands the mixer a raw pointer; OnDisable or the
 * destructor takes it back, so registered_ must match what the mixer holds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::~AudioSource() {
  if (registered_) detail::AudioMixer::Get().RemoveSource(this);
}

// ---- settings ---------------------------------------------------------------------------

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

// NaN needs its own test because std::clamp would let it through.
void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float units) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs low <= high.
  // With maxDistance_ 500 the limit is 499.999.
  minDistance_ = std::clamp(units, 0.0f, std::max(0.0f, maxDistance_ - 1e-3f));
}

void AudioSource::SetMaxDistance(float units) { maxDistance_ = std::max(units, minDistance_ + 1e-3f); }

// ---- playback ---------------------------------------------------------------------------

void AudioSource::Play() {
  playedSinceEnable_ = true;
  if (!isActiveAndEnabled()) {
    Log::WarningOnce("audio:inactive:" + name(), Str("audio: '", name(), "' cannot play while inactive or disabled"));
    return;
  }
  if (!clip_) {
    Log::WarningOnce("audio:noclip:" + name(), Str("audio: '", name(), "' has no clip to play"));
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  ++serial_;
  startPending_ = true;
  startOrder_ = detail::AudioMixer::Get().nextStartOrder_++;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->length() : 0.0;
  // Stays a hair short of the end: 5 s into a 2 s clip becomes 1.999999. Without a clip the range
  // shrinks to 0.
  time_ = std::clamp(static_cast<double>(std::isnan(seconds) ? 0.0f : seconds), 0.0, std::max(0.0, length - 1e-6));
  ++serial_;
}

float AudioSource::audibleVolume() const { return detail::AudioMixer::Get().AudibleVolume(*this); }

// ---- hooks ------------------------------------------------------------------------------

void AudioSource::OnEnable() {
  detail::AudioMixer::Get().AddSource(this);
  registered_ = true;
  // Cleared before the Play below, which sets it again, so Start does not restart a sound that
  // already began here.
  playedSinceEnable_ = false;
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::Start() {
  // Builders set the clip after AddComponent has already enabled the source.
  if (playOnAwake_ && clip_ && !playedSinceEnable_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  detail::AudioMixer::Get().RemoveSource(this);
  registered_ = false;
}

}  // namespace engine
