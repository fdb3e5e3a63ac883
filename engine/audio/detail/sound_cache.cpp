#include "engine/audio/detail/sound_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine::detail {

namespace {

constexpr char kMagic[8] = {'G', 'R', 'S', 'N', 'D', '1', 0, 0};

struct Header {
  char magic[8];
  uint64_t key;
  int32_t sampleRate;
  uint32_t reserved;
  uint64_t count;
};

uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

constexpr size_t kProgramsKept = 8;  // builds whose copy of a sound stays in the folder

// One file per sound and program: builds run side by side (tests, tools, other checkouts)
// would otherwise keep overwriting each other's copies and render at every start.
std::string PathOf(const std::string& folder, const std::string& stem) {
  char id[17];
  std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(Platform::ProgramIdentity()));
  return folder + stem + "." + id + ".sound";
}

// Drops the oldest copies of a sound beyond the newest kProgramsKept (other builds').
void PruneCopies(const std::string& folder, const std::string& stem) {
  namespace fs = std::filesystem;
  std::vector<std::pair<fs::file_time_type, fs::path>> copies;
  std::error_code ec;
  const std::string prefix = stem + ".";
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 16 + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 6, 6, ".sound") != 0)
      continue;
    std::error_code timeError;
    const auto time = entry.last_write_time(timeError);
    if (!timeError) copies.emplace_back(time, entry.path());
  }
  if (copies.size() <= kProgramsKept) return;
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kProgramsKept; i < copies.size(); ++i) fs::remove(copies[i].second, ec);
}

}  // namespace

uint64_t SoundCacheKey(const std::string& recipeText) {
  const uint64_t id = Platform::ProgramIdentity();
  return Fnv1a(recipeText.data(), recipeText.size(), Fnv1a(&id, sizeof id));
}

bool ReadCachedSound(const std::string& folder, const std::string& stem, uint64_t key, CachedSound* out) {
  if (folder.empty()) return false;
  FILE* f = std::fopen(PathOf(folder, stem).c_str(), "rb");
  if (!f) return false;
  Header h{};
  bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
            h.sampleRate > 0 && h.count <= (uint64_t{1} << 28);
  if (ok) {
    out->sampleRate = h.sampleRate;
    out->samples.resize(static_cast<size_t>(h.count));
    ok = std::fread(out->samples.data(), sizeof(float), out->samples.size(), f) == out->samples.size() &&
         std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) out->samples.clear();
  return ok;
}

void WriteCachedSound(const std::string& folder, const std::string& stem, uint64_t key, int sampleRate,
                      const std::vector<float>& samples) {
  if (folder.empty()) return;
  // Written under a name of its own, then renamed over: a reader (another copy of the game)
  // sees the old file or the whole new one.
  const std::string path = PathOf(folder, stem);
  const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    Log::WarningOnce("sound-cache:" + folder, Str("sounds: cannot write the cache in ", folder, "; rendering each run"));
    return;
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.sampleRate = sampleRate;
  h.count = samples.size();
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
            std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size();
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return;
  }
  PruneCopies(folder, stem);
}

}  // namespace engine::detail
