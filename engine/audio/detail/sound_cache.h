// Rendered sounds kept on disk between runs: synthesising every recipe is most of the start-up
// time. A file holds one sound's samples under a key made of the recipe's text and the program
// that rendered it (a rebuilt synthesizer renders again), each program a file of its own; anything that does not match, or is
// damaged, is rendered again and written anew.
// Depends on engine/platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct CachedSound {
  int sampleRate = 0;
  std::vector<float> samples;
};

// The key of a recipe's text for this program.
uint64_t SoundCacheKey(const std::string& recipeText);

// `folder` with a trailing '/' (empty: no cache); `stem` names the file.
bool ReadCachedSound(const std::string& folder, const std::string& stem, uint64_t key, CachedSound* out);
void WriteCachedSound(const std::string& folder, const std::string& stem, uint64_t key, int sampleRate,
                      const std::vector<float>& samples);

}  // namespace engine::detail
