// Atlas packing and the default, generated atlas.
#include "engine/ui/sprite_atlas.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/sprite_art.h"

namespace engine {

namespace {
constexpr int kPadding = 4;  // pixels around every sprite; mipmaps must not mix neighbours
constexpr int kDefaultAtlasSize = 1024;
}  // namespace

// The static initialiser runs once, on the first call. The atlas is never deleted, so references
// and entries taken from it stay usable during program exit too.
SpriteAtlas& SpriteAtlas::Default() {
  static SpriteAtlas* atlas = [] {
    auto* a = new SpriteAtlas(kDefaultAtlasSize, kDefaultAtlasSize);
    // Painted by code, so the program's build is the whole key.
    const std::string folder = Platform::CacheFolder();
    const std::string path = folder.empty() ? std::string() : folder + "sprites.atlas";
    const uint64_t key = Platform::ProgramIdentity();
    // Painting is skipped when the cached file is accepted. Write has to come before Seal, which
    // drops the pixels that Write needs.
    if (path.empty() || !a->Read(path, key)) {
      detail::PaintDefaultSprites(*a);
      if (!path.empty()) a->Write(path, key);
    }
    a->Seal();
    return a;
  }();
  return *atlas;
}

namespace {

constexpr char kAtlasMagic[8] = {'G', 'R', 'A', 'T', 'L', '1', 0, 0};

// The header and the records are written as raw memory, so their layout is the file format. A
// changed field needs a new magic or key, or files of the old layout would be misread.
struct AtlasHeader {
  char magic[8];
  uint64_t key;
  int32_t width, height, shelfX, shelfY, shelfHeight;
  uint32_t count;
};

struct SpriteRecord {
  int32_t rect[4];
  float border[4];
  float uv[4];
  uint32_t nameLength;
};

}  // namespace

// The file holds the header, then a record and the name bytes of each sprite in the order of
// adding, then the raw pixels. The shelf position is stored as well, so packing can go on after a
// Read.
bool SpriteAtlas::Write(const std::string& path, uint64_t key) const {
  if (sealed_) return false;
  // Under a name of its own, then renamed over: another copy of the game reads whole files only.
  const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  AtlasHeader h{};
  std::memcpy(h.magic, kAtlasMagic, sizeof kAtlasMagic);
  h.key = key;
  h.width = width_;
  h.height = height_;
  h.shelfX = shelfX_;
  h.shelfY = shelfY_;
  h.shelfHeight = shelfHeight_;
  h.count = static_cast<uint32_t>(order_.size());
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1;
  for (const std::string& name : order_) {
    const SpriteInfo& info = sprites_.at(name);
    SpriteRecord r{{info.rect.x, info.rect.y, info.rect.z, info.rect.w},
                   {info.border.x, info.border.y, info.border.z, info.border.w},
                   {info.uv.x, info.uv.y, info.uv.z, info.uv.w},
                   static_cast<uint32_t>(name.size())};
    ok = ok && std::fwrite(&r, sizeof r, 1, f) == 1 && std::fwrite(name.data(), 1, name.size(), f) == name.size();
  }
  ok = ok && std::fwrite(pixels_.data(), 1, pixels_.size(), f) == pixels_.size();
  // Buffered data may reach the disk only at fclose, so its result counts. It stands first in the
  // expression so that the file is closed even after an earlier failure.
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
  return ok && !ec;
}

// Everything is read into locals, and the members are replaced only after the last check, so a
// failure at any point leaves the atlas as it was.
bool SpriteAtlas::Read(const std::string& path, uint64_t key) {
  if (!order_.empty() || sealed_) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  AtlasHeader h{};
  // The size must match because the file does not store the length of the pixel data; it is taken
  // from this atlas. The limits on count and name length bound what a damaged file can make the
  // loop allocate.
  bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kAtlasMagic, sizeof kAtlasMagic) == 0 &&
            h.key == key && h.width == width_ && h.height == height_ && h.count < 4096;
  std::vector<std::string> order;
  std::unordered_map<std::string, SpriteInfo> sprites;
  for (uint32_t i = 0; ok && i < h.count; ++i) {
    SpriteRecord r{};
    ok = std::fread(&r, sizeof r, 1, f) == 1 && r.nameLength < 256;
    SpriteInfo info;
    info.name.resize(ok ? r.nameLength : 0);
    ok = ok && std::fread(info.name.data(), 1, info.name.size(), f) == info.name.size();
    if (!ok) break;
    info.rect = {r.rect[0], r.rect[1], r.rect[2], r.rect[3]};
    info.border = {r.border[0], r.border[1], r.border[2], r.border[3]};
    info.uv = {r.uv[0], r.uv[1], r.uv[2], r.uv[3]};
    order.push_back(info.name);
    sprites[info.name] = info;
  }
  std::vector<uint8_t> pixels(ok ? pixels_.size() : 0);
  // Requiring the end of the file here rejects one with extra bytes after the pixels.
  ok = ok && std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size() && std::fgetc(f) == EOF;
  std::fclose(f);
  if (!ok) return false;
  pixels_ = std::move(pixels);
  order_ = std::move(order);
  sprites_ = std::move(sprites);
  shelfX_ = h.shelfX;
  shelfY_ = h.shelfY;
  shelfHeight_ = h.shelfHeight;
  return true;
}

// Sizes below 1 become 1, and the pixels start as transparent black, 4 bytes each. pixels_ is
// sized from width_ and height_, so those must stay declared before it in the class.
SpriteAtlas::SpriteAtlas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

const SpriteInfo* SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const { return order_; }

// Packs sprites left to right on a shelf as high as its tallest sprite, and starts a new shelf
// above it when the width runs out. In an atlas 1024 wide, a sprite 120 wide takes 128 with its
// padding, so eight fit on a shelf and the ninth opens the next.
bool SpriteAtlas::Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, glm::vec4 border) {
  if (sealed_) {
    Log::Error(Str("ui: sprite atlas is sealed; '", name, "' left out"));
    return false;
  }
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    Log::Error(Str("ui: sprite '", name, "' has a bad size"));
    return false;
  }
  if (shelfX_ + w + 2 * kPadding > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // Tested after the shelf change, since a sprite wider than the whole atlas does not fit on a
  // fresh shelf either.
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
  // The uvs leave out the padding: a sprite 32 wide at x = 4 in a 1024 atlas spans 4/1024 to
  // 36/1024.
  info.uv = {static_cast<float>(x) / width_, static_cast<float>(y) / height_, static_cast<float>(x + w) / width_,
             static_cast<float>(y + h) / height_};
  // Adding a known name again packs the image in a new place and overwrites the entry, while the
  // name keeps its one position in order_. Pointers from Find stay valid, as unordered_map does
  // not move its elements when it grows.
  if (!sprites_.count(name)) order_.push_back(name);
  sprites_[name] = info;
  return true;
}

void SpriteAtlas::Seal() {
  Commit();
  if (!texture_) return;  // no texture: keep the pixels for a later try
  sealed_ = true;
  // Swapping with an empty vector releases the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
}

// The first successful call creates the texture and later ones refill the same object, so holders
// of the pointer see the new pixels. If creation fails, a later call tries again.
void SpriteAtlas::Commit() {
  if (sealed_) return;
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
