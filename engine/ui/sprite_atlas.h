// Sprite atlases: named rectangles of one texture. The default atlas is generated in code on
// first use, drawn as anti-aliased signed-distance shapes:
//   shapes (white, for tinting): "white", "rounded" and "rounded_outline" (9-sliced), "button"
//     (9-sliced, a face over a darker base), "circle", "ring", "shadow" (soft, 9-sliced), "glow",
//     "gradient" (opaque top to clear bottom)
//   coloured icons: "coin", "bill", "nitro", "shield", "magnet", "multiplier", "lock", "star",
//     "box", "heart"
//   white icons (for tinting): "arrow", "pause", "sound_on", "sound_off", "play", "close",
//     "check", "gear"
// Depends on engine/core (log), engine/render (texture).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

struct SpriteInfo {
  std::string name;
  glm::ivec4 rect{0};     // x, y, w, h in atlas pixels (y from the bottom row)
  glm::vec4 border{0.0f}; // left, bottom, right, top pixels kept unscaled when sliced
  glm::vec4 uv{0.0f};     // u0, v0, u1, v1
};

class SpriteAtlas {
 public:
  // The generated atlas (built on first use, about a tenth of a second; kept in the cache folder
  // for later runs of the same program).
  static SpriteAtlas& Default();

  SpriteAtlas(int width, int height);

  // ---- queries
  const SpriteInfo* Find(const std::string& name) const;  // null when missing
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  std::vector<std::string> names() const;

  // ---- building
  // Packs an image (w x h RGBA8, rows bottom to top) under `name`; false when it does not fit.
  bool Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, glm::vec4 border = {});
  // Sends the packed pixels to the texture (after the last Add).
  void Commit();
  // Commit, then drop the packing copy of the pixels (the texture keeps its own): no more Adds.
  void Seal();

  // ---- keeping a built atlas between runs
  // Writes the sprites and pixels under `key`; Read takes them back into an empty atlas of the
  // same size and returns false (leaving it empty) for a missing, foreign or damaged file.
  bool Write(const std::string& path, uint64_t key) const;
  bool Read(const std::string& path, uint64_t key);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<std::string, SpriteInfo> sprites_;
  std::vector<std::string> order_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool sealed_ = false;
};

}  // namespace engine
