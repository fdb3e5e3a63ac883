// RGBA8 textures kept on the CPU and uploaded to the GPU lazily by the OpenGL back end.
// Pixel rows run bottom to top: pixel (0, 0) is the bottom-left one and uv (0, 0) samples it
// (decoded images are flipped on load so they appear upright).
// Depends on engine/core (log); PNG/JPEG decoding through stb_image (in texture.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/detail/gpu_handle.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  // ---- creation (bad sizes or bytes are logged and give null)
  // rgba: width*height*4 bytes, rows bottom to top; null gives transparent black.
  static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr);
  static std::shared_ptr<Texture> Create(int width, int height, const std::vector<uint8_t>& rgba);
  // PNG or JPEG bytes (anything stb_image reads). `label` names the source in the log.
  static std::shared_ptr<Texture> FromEncoded(const uint8_t* bytes, size_t size, const std::string& label = "");
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes, const std::string& label = "");
  // The pixel size an encoded picture declares, read without decoding it; false when the
  // bytes are not a picture stb can read.
  static bool EncodedSize(const uint8_t* bytes, size_t size, int& width, int& height);
  // A vertical gradient, `size` pixels tall (4 wide): `top` at the top row, `bottom` at row 0. Clamped, bilinear.
  static std::shared_ptr<Texture> Gradient(glm::vec4 top, glm::vec4 bottom, int size = 64);
  // One shared 1x1 white texture.
  static const std::shared_ptr<Texture>& White();

  Texture(int width, int height, std::vector<uint8_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // ---- queries
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  glm::vec4 GetPixel(int x, int y) const;  // 0..1 per channel; outside the texture clamps
  TextureFilter filter() const { return filter_; }
  TextureWrap wrap() const { return wrap_; }
  // Bumped by every change of pixels or sampling; the GPU copy follows it.
  uint64_t version() const { return version_; }

  // ---- mutation
  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);
  // Replaces all pixels (must be width*height*4 bytes; otherwise logged and ignored).
  void SetPixels(const std::vector<uint8_t>& rgba);
  // Replaces a w x h block at (x, y) (a font atlas adding glyphs); clipped to the texture.
  void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);

  std::string name;

  // Back end bookkeeping (not for game code).
  mutable detail::GpuHandle gpu;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Bilinear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
