// AudioSource: plays one clip at a time from its object's position. Its playback clock is
// kept by the mixer from the frame loop's deltaTime (times pitch), on a real device and on
// the null device alike, so isPlaying and time read the same in headless runs.
// Depends on engine/core and audio_clip.h; no sound API header.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {
class AudioMixer;
}

class AudioSource : public Component {
 public:
  // ---- tunables
  static constexpr float kMinPitch = 0.01f;  // playback-rate limits; values outside are clamped
  static constexpr float kMaxPitch = 3.0f;
  static constexpr float kDefaultMinDistance = 1.0f;    // units: full volume up to here
  static constexpr float kDefaultMaxDistance = 500.0f;  // units: silent from here on

  ~AudioSource() override;

  // ---- settings (each may change while playing)
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);  // a different clip stops the current one
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch (no reverse play)
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // 0: plain 2D sound at full volume; 1: 3D at the object's position with linear distance
  // rolloff from minDistance to maxDistance (silent beyond it). Clamped to 0..1.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetMinDistance(float units);  // kept below maxDistance
  void SetMaxDistance(float units);  // kept above minDistance
  // Default false. When set, the source plays when it is enabled (or at its first frame, if
  // its clip was set after it was enabled).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // ---- playback
  void Play();     // from the start, also when playing; needs an active, enabled source
  void Stop();     // back to time 0
  void Pause();    // holds the position; isPlaying reads false until UnPause
  void UnPause();  // goes on from the held position
  // True from Play until Stop, Pause or the end of a non-looping clip. The listener's pause
  // does not change it (the source is held, not stopped).
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  float time() const { return static_cast<float>(time_); }  // seconds into the clip
  void SetTime(float seconds);                                // seek, clamped into the clip

  // ---- queries
  // The gain the device gets now: volume, mute, distance, listener volume and pause.
  float audibleVolume() const;
  // Whether the source holds one of the device's voices (a source whose voice was taken by
  // a newer sound keeps its clock, silent, until a voice is free again).
  bool hasVoice() const { return voice_ >= 0; }

 public:  // ---- hooks
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class detail::AudioMixer;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = kDefaultMinDistance;
  float maxDistance_ = kDefaultMaxDistance;
  bool playOnAwake_ = false;

  // Playback state, reset by Stop; survives disable only as "stopped".
  bool playing_ = false;
  bool paused_ = false;
  bool startPending_ = false;  // started since the mixer's last sync: may take a voice
  bool playedSinceEnable_ = false;
  double time_ = 0.0;       // seconds into the clip
  uint64_t serial_ = 0;     // bumped by every Play or seek
  uint64_t voiceSerial_ = 0;  // serial the voice was started with
  uint64_t startOrder_ = 0;   // age of the current play, for voice stealing
  int voice_ = -1;
  bool registered_ = false;
};

}  // namespace engine
