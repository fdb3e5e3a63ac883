// OpenAL Soft back end: one context on the default output, a fixed pool of sources (the
// voices), one 16-bit mono buffer per clip. Attenuation is computed by the mixer, so the
// distance model is off and every source is listener-relative.
// NOTE: OpenAL Soft's own "No Output" device counts as no device: its mixing costs time and
// is never heard, and the null device keeps the same clock for nothing.
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/detail/audio_device.h"
#include "engine/core/log.h"

namespace engine::detail {
namespace {

class OpenALDevice final : public AudioDevice {
 public:
  ~OpenALDevice() override {
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
      for (ALuint s : sources_) alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
  }

  bool Open(int voices, std::string* whyNot) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
      *whyNot = "no output device";
      return false;
    }
    const ALCchar* specifier = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = specifier ? specifier : "OpenAL";
    if (name_ == "No Output") {
      *whyNot = "only OpenAL's silent output is available";
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
      *whyNot = "no context could be made on '" + name_ + "'";
      return false;
    }
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    sources_.resize(static_cast<size_t>(voices));
    alGetError();
    alGenSources(voices, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
      sources_.clear();
      *whyNot = "no sources could be made on '" + name_ + "'";
      return false;
    }
    for (ALuint s : sources_) {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return true;
  }

  std::string Name() const override { return name_; }
  bool IsNull() const override { return false; }
  int VoiceCount() const override { return static_cast<int>(sources_.size()); }

  uint32_t UploadClip(const AudioClip& clip) override {
    std::vector<int16_t> pcm = clip.ToInt16();
    if (pcm.empty()) pcm.push_back(0);  // a zero-length buffer is not valid everywhere
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.sampleRate());
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
      Log::WarningOnce("audio:upload:" + clip.name(), Str("audio: clip '", clip.name(), "' could not be sent to the device (AL error ", err, ")"));
      if (buffer) alDeleteBuffers(1, &buffer);
      return 0;
    }
    return buffer;
  }

  void FreeClip(uint32_t buffer) override {
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
  }

  void StartVoice(int voice, uint32_t buffer, float offsetSeconds, const VoiceParams& params) override {
    ALuint s = sources_[static_cast<size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(s, params);
    alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
    alSourcePlay(s);
    if (params.paused) alSourcePause(s);
  }

  void UpdateVoice(int voice, const VoiceParams& params) override {
    ALuint s = sources_[static_cast<size_t>(voice)];
    Apply(s, params);
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // A voice that ran out a moment before the mixer's clock stays stopped; replaying it
    // would start the clip over.
    if (params.paused && state == AL_PLAYING) alSourcePause(s);
    if (!params.paused && state == AL_PAUSED) alSourcePlay(s);
  }

  void StopVoice(int voice) override {
    ALuint s = sources_[static_cast<size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }

 private:
  static void Apply(ALuint s, const VoiceParams& p) {
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, p.position.z);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> sources_;
  std::string name_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenOpenALDevice(int voices, std::string* whyNot) {
  // OpenAL Soft and the system's sound libraries print their probing failures to stderr as
  // errors; a machine without sound is normal for us (we log one info line instead), so the
  // probe runs with stderr muted unless the user asked for OpenAL's own log.
  static const bool userWantsLog = std::getenv("ALSOFT_LOGLEVEL") != nullptr;  // before we set it
  int savedStderr = -1;
  if (!userWantsLog) {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    std::fflush(stderr);
    savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDERR_FILENO);
      close(devNull);
    }
  }
  auto device = std::make_unique<OpenALDevice>();
  const bool opened = device->Open(voices, whyNot);
  if (savedStderr >= 0) {
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
  if (!opened) return nullptr;
  return device;
}

}  // namespace engine::detail
