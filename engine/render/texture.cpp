/*
 * Builds textures from raw bytes, encoded pictures or computed colours, and edits their CPU
 * pixels. The vector overload, the decoder and the gradient all end in the raw-pointer Create, so
 * the side limit and the copy into owned storage sit in one place. Pixels are packed four bytes
 * each, at index (y * width + x) * 4. Setters that change something raise version_, which marks an
 * earlier GPU copy as stale.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxTextureSide = 8192;  // pixels; beyond this the data is surely garbage

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Does not check that the bytes match the sides; Create ensures that before calling it.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

Texture::~Texture() { detail::ReleaseGpu(detail::GpuKind::Texture, gpu); }

std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    Log::Error(Str("render: bad texture size ", width, "x", height));
    return nullptr;
  }
  size_t bytes = static_cast<size_t>(width) * height * 4;
  std::vector<uint8_t> data(bytes, 0);
  if (rgba) std::memcpy(data.data(), rgba, bytes);
  return std::make_shared<Texture>(width, height, std::move(data));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::vector<uint8_t>& rgba) {
  // Negative sides count as 0, so the product cannot wrap to a huge size. An empty vector with a
  // zero side passes here and is refused by the other overload.
  if (rgba.size() != static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4) {
    Log::Error(Str("render: texture data of ", rgba.size(), " bytes does not fit ", width, "x", height));
    return nullptr;
  }
  return Create(width, height, rgba.data());
}

bool Texture::EncodedSize(const uint8_t* bytes, size_t size, int& width, int& height) {
  int channels = 0;
  // stb takes the length as an int, so larger sizes are refused before the cast.
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  return stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) == 1;
}

std::shared_ptr<Texture> Texture::FromEncoded(const uint8_t* bytes, size_t size, const std::string& label) {
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Log::Error(Str("render: no image bytes", label.empty() ? "" : " in ", label));
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb return RGBA whatever the picture holds; channels receives the picture's
  // own count and is not used for the row size.
  stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (!data) {
    Log::Error(Str("render: could not decode image", label.empty() ? "" : " ", label, ": ", stbi_failure_reason()));
    return nullptr;
  }
  // Images store the top row first; textures keep the bottom row first.
  std::vector<uint8_t> flipped(static_cast<size_t>(w) * h * 4);
  size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, decoded row 0 lands in row 2 and row 2 in row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[(h - 1 - y) * row], data + y * row, row);
  stbi_image_free(data);
  auto texture = Create(w, h, flipped.data());
  // Create still refuses a decoded picture with a side over kMaxTextureSide, so the result may be
  // null.
  if (texture) texture->name = label;
  return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes, const std::string& label) {
  return FromEncoded(bytes.data(), bytes.size(), label);
}

std::shared_ptr<Texture> Texture::Gradient(glm::vec4 top, glm::vec4 bottom, int size) {
  // At least two rows keep the divisor size - 1 below from being zero.
  size = std::clamp(size, 2, kMaxTextureSide);
  constexpr int kWidth = 4;
  std::vector<uint8_t> data(static_cast<size_t>(kWidth) * size * 4);
  for (int y = 0; y < size; ++y) {
    glm::vec4 c = glm::mix(bottom, top, static_cast<float>(y) / (size - 1));
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &data[(static_cast<size_t>(y) * kWidth + x) * 4];
      for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
    }
  }
  auto texture = Create(kWidth, size, data.data());
  // Under the default Repeat, bilinear sampling at the top edge would blend in the bottom row's
  // colour.
  texture->SetWrap(TextureWrap::Clamp);
  texture->name = "gradient";
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  // Built once on first use; all callers share this object, so changing its pixels or sampling
  // affects each of them.
  static const std::shared_ptr<Texture> white = [] {
    const uint8_t px[4] = {255, 255, 255, 255};
    auto t = Create(1, 1, px);
    t->name = "white";
    return t;
  }();
  return white;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  ++version_;
}

void Texture::SetPixels(const std::vector<uint8_t>& rgba) {
  // Equal sizes keep pixels_ at width * height * 4 bytes, which GetPixel's indexing relies on.
  if (rgba.size() != pixels_.size()) {
    Log::Error(Str("render: SetPixels got ", rgba.size(), " bytes for a ", width_, "x", height_, " texture"));
    return;
  }
  pixels_ = rgba;
  ++version_;
}

void Texture::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
  if (!rgba) return;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    // The source keeps its full row stride w even when clipped. With x = -2 and w = 4, x0 is 0, so
    // each row skips two source pixels (8 bytes).
    const uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], src, static_cast<size_t>(x1 - x0) * 4);
  }
  ++version_;
}

}  // namespace engine
