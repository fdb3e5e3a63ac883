// Atlas packing and the default, generated atlas.
#include "engine/ui/sprite_atlas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/sprite_art.h"

namespace engine {

namespace {
constexpr int kPadding = 4;  // pixels around every sprite; mipmaps must not mix neighbours
constexpr int kDefaultAtlasSize = 1024;
}  // namespace

SpriteAtlas& SpriteAtlas::Default() {
  static SpriteAtlas* atlas = [] {
    auto* a = new SpriteAtlas(kDefaultAtlasSize, kDefaultAtlasSize);
    detail::PaintDefaultSprites(*a);
    a->Commit();
    return a;
  }();
  return *atlas;
}

SpriteAtlas::SpriteAtlas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

const SpriteInfo* SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const { return order_; }

bool SpriteAtlas::Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, glm::vec4 border) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    Log::Error(Str("ui: sprite '", name, "' has a bad size"));
    return false;
  }
  if (shelfX_ + w + 2 * kPadding > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w + 2 * kPadding > width_ || shelfY_ + h + 2 * kPadding > height_) {
    Log::Error(Str("ui: sprite atlas is full; '", name, "' left out"));
    return false;
  }
  int x = shelfX_ + kPadding, y = shelfY_ + kPadding;
  // Copy with the edge pixels repeated into the padding so filtering at the border stays clean.
  for (int row = -kPadding; row < h + kPadding; ++row)
    for (int col = -kPadding; col < w + kPadding; ++col) {
      int sx = std::clamp(col, 0, w - 1), sy = std::clamp(row, 0, h - 1);
      const uint8_t* src = &rgba[static_cast<size_t>(sy * w + sx) * 4];
      uint8_t* dst = &pixels_[static_cast<size_t>((y + row) * width_ + (x + col)) * 4];
      std::copy_n(src, 4, dst);
      if (col < 0 || row < 0 || col >= w || row >= h) dst[3] = std::min<uint8_t>(dst[3], src[3]);
    }
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  SpriteInfo info;
  info.name = name;
  info.rect = {x, y, w, h};
  info.border = border;
  info.uv = {static_cast<float>(x) / width_, static_cast<float>(y) / height_, static_cast<float>(x + w) / width_,
             static_cast<float>(y + h) / height_};
  if (!sprites_.count(name)) order_.push_back(name);
  sprites_[name] = info;
  return true;
}

void SpriteAtlas::Commit() {
  if (!texture_) {
    texture_ = Texture::Create(width_, height_, pixels_);
    if (!texture_) return;
    texture_->name = "sprite atlas";
    // Repeat makes the GL back end build mipmaps; icons are often drawn at half their size.
    texture_->SetWrap(TextureWrap::Repeat);
    texture_->SetFilter(TextureFilter::Bilinear);
  } else {
    texture_->SetPixels(pixels_);
  }
}

}  // namespace engine
