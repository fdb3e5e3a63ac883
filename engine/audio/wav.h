// 16-bit PCM WAV files: writing clips out (--export-sounds) and reading them back (checks).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

struct Wav {
  // Writes the clip as mono 16-bit PCM. False (logged) when the file cannot be written.
  static bool Write(const std::string& path, const AudioClip& clip);
  // Reads a mono or stereo (mixed down) 16-bit PCM file; null (logged) on anything else.
  static std::shared_ptr<AudioClip> Read(const std::string& path);
};

}  // namespace engine
