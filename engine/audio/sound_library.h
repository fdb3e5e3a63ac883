// The named sounds of the game: every recipe of a folder rendered once at start-up.
//   engine::SoundLibrary::LoadAll(engine::Platform::AssetsFolder() + "sounds");
//   source->SetClip(engine::SoundLibrary::Get("GetCoin"));
// Main thread only. Depends on sound_synth.h, wav.h.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

// One library entry: the clip plus what its recipe says a source should play it with.
struct SoundInfo {
  std::string name;
  std::string category;  // the recipe's free text: "Gameplay", "Menu", "Music"
  float volume = 1.0f;   // 0..1
  bool loop = false;
  std::string file;      // the recipe it came from
  AudioClipPtr clip;
  bool fallback = false;  // the recipe was broken; the clip is a short silence
};

struct SoundLibrary {
  // Renders every *.json of `dir` (in file-name order), replacing what was loaded before.
  // Broken recipes log an error and get a silent clip. Returns the number of sounds.
  // A sound rendered by an earlier run of this program from the same recipe text is read
  // from the cache folder instead.
  static int LoadAll(const std::string& dir);
  // Loads (or replaces) one sound from a recipe file.
  static const SoundInfo* LoadFile(const std::string& path);

  // The clip of `name`; null (logged once) when there is no such sound.
  static AudioClipPtr Get(const std::string& name);
  static const SoundInfo* Find(const std::string& name);  // null when missing, silently
  static std::vector<std::string> Names();                // sorted
  // Sets the source's clip, volume and loop from the entry; false when there is none.
  static bool Apply(const std::string& name, AudioSource* source);

  // Writes every sound as DIR/<name>.wav (16-bit mono); returns how many were written.
  static int ExportWav(const std::string& dir);

  // Milliseconds the last LoadAll took to render everything.
  static double lastLoadMilliseconds();
  static void Clear();
  // Where rendered sounds are kept (default: Platform::CacheFolder() + "sounds/"); empty
  // renders every time.
  static void SetCacheFolder(const std::string& dir);
};

}  // namespace engine
