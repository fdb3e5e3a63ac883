/*
 * Keeps a process-wide table of named sounds, filled from recipe files. LoadAll empties the table
 * and passes each .json file to LoadFile, which reads the text, parses it, and takes the samples
 * from the disk cache or renders and stores them. A recipe that cannot be read or parsed still
 * gets an entry, holding a short silence. Lookups, Apply and ExportWav work on that same table,
 * without locking.
 */
#include "engine/audio/sound_library.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/detail/sound_cache.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::map<std::string, SoundInfo>& Sounds() {
  static std::map<std::string, SoundInfo> sounds;
  return sounds;
}

// Where rendered sounds are kept between runs (see detail/sound_cache.h).
std::string& CacheFolderSetting() {
  // Worked out once, on first use. An empty string means no cache, which is also the result when
  // the folder cannot be made, so every sound is then rendered.
  static std::string folder = [] {
    std::string base = Platform::CacheFolder();
    if (base.empty()) return base;
    std::error_code ec;
    fs::create_directories(base + "sounds", ec);
    return ec ? std::string() : base + "sounds/";
  }();
  return folder;
}
const std::string& CacheFolder() { return CacheFolderSetting(); }

double& LoadMilliseconds() {
  static double ms = 0.0;
  return ms;
}

bool ReadText(const std::string& path, std::string* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  // An empty file still counts as read; Parse then refuses it as invalid JSON.
  s << f.rdbuf();
  *out = s.str();
  return true;
}

}  // namespace

const SoundInfo* SoundLibrary::LoadFile(const std::string& path) {
  const std::string stem = fs::path(path).stem().string();
  SoundInfo info;
  info.name = stem;
  info.file = path;
  std::string text, error;
  SoundRecipe recipe;
  if (!ReadText(path, &text)) {
    Log::Error(Str("sound recipe ", path, ": cannot be read; using a short silence"));
    info.fallback = true;
  } else if (!SoundSynth::Parse(text, path, &recipe, &error)) {
    Log::Error("sound recipe " + error + "; using a short silence");
    info.fallback = true;
  }
  if (info.fallback) {
    info.clip = AudioClip::Silent(stem, SoundSynth::kFallbackSeconds);
  } else {
    // Must come before Render, which seeds the noise from the name when the recipe gives no seed.
    if (recipe.name.empty()) recipe.name = stem;
    info.name = recipe.name;
    info.category = recipe.category;
    info.volume = recipe.volume;
    info.loop = recipe.loop;
    const std::string& folder = CacheFolder();
    // Hashes the raw text, so even a changed space renders the sound again. The stem goes into the
    // cache file's name, which keeps apart two files with equal text.
    const uint64_t key = detail::SoundCacheKey(text);
    detail::CachedSound cached;
    if (detail::ReadCachedSound(folder, stem, key, &cached)) {
      info.clip = AudioClip::Create(recipe.name, std::move(cached.samples), cached.sampleRate);
    } else {
      info.clip = SoundSynth::Render(recipe);
      detail::WriteCachedSound(folder, stem, key, info.clip->sampleRate(), info.clip->samples());
    }
  }
  auto& sounds = Sounds();
  // Loading the same path again replaces its entry without a warning; only a second file with the
  // same name is reported.
  if (auto it = sounds.find(info.name); it != sounds.end() && it->second.file != path)
    Log::Warning(Str("sounds: '", info.name, "' of ", path, " replaces the one of ", it->second.file));
  // std::map does not move its entries, so the returned pointer holds until Clear or the next
  // LoadAll. Reloading the name changes the entry in place.
  SoundInfo& slot = sounds[info.name];
  slot = std::move(info);
  return &slot;
}

int SoundLibrary::LoadAll(const std::string& dir) {
  const auto start = std::chrono::steady_clock::now();
  Sounds().clear();
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
  if (ec) Log::Error(Str("sounds: cannot list '", dir, "' (", ec.message(), "); no sounds loaded"));
  // Directory order is unspecified; sorting settles which file wins when two share a name: the
  // later one.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) LoadFile(f);
  LoadMilliseconds() = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Info(Str("sounds: ", Sounds().size(), " rendered in ", static_cast<int>(LoadMilliseconds() + 0.5), " ms"));
  // Counts names, not files: two recipes with one name count once.
  return static_cast<int>(Sounds().size());
}

AudioClipPtr SoundLibrary::Get(const std::string& name) {
  if (const SoundInfo* info = Find(name)) return info->clip;
  Log::WarningOnce("sounds:missing:" + name, Str("sounds: no sound named '", name, "'"));
  return nullptr;
}

const SoundInfo* SoundLibrary::Find(const std::string& name) {
  auto it = Sounds().find(name);
  return it == Sounds().end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, info] : Sounds()) names.push_back(name);
  return names;
}

bool SoundLibrary::Apply(const std::string& name, AudioSource* source) {
  const SoundInfo* info = Find(name);
  if (!info || !source) {
    Log::WarningOnce("sounds:missing:" + name, Str("sounds: no sound named '", name, "'"));
    return false;
  }
  source->SetClip(info->clip);
  source->SetVolume(info->volume);
  source->SetLoop(info->loop);
  return true;
}

int SoundLibrary::ExportWav(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  int written = 0;
  for (const auto& [name, info] : Sounds()) {
    // Names are file-name safe by convention; anything else becomes '_'.
    std::string file = name;
    // Example: "Big Hit!" is written as "Big_Hit_.wav".
    for (char& c : file)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    if (Wav::Write((fs::path(dir) / (file + ".wav")).string(), *info.clip)) ++written;
  }
  Log::Info(Str("sounds: ", written, " written to ", dir));
  return written;
}

double SoundLibrary::lastLoadMilliseconds() { return LoadMilliseconds(); }

void SoundLibrary::Clear() { Sounds().clear(); }

void SoundLibrary::SetCacheFolder(const std::string& dir) {
  // Callers append file names directly, so "cache" is stored as "cache/". An empty string stays
  // empty and turns the cache off.
  CacheFolderSetting() = dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

}  // namespace engine
