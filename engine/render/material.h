// Shaders (by name), materials (a shader plus named properties, shared by every renderer that
// uses them), global shader properties and the material registry by resource path.
//
// Shaders and the properties they read (defaults in brackets):
//   "Street"   default; lit, fogged, bent. _Color [white], _MainTex [white] (through _TexTiling
//              [_MainTex scale] and _TexOffset [_MainTex offset], xy), _Brightness [1] multiplies
//              the lit colour, _QOffset [0] and _Dist [0] bend it (see bend.h).
//   "Unlit"    as Street without lighting: emissive parts (head, tail and police lights).
//   "Flare"    additive camera-facing glow; bent by the GLOBAL _QOffset_Flare and _Dist_Flare.
//   "Particle" camera-facing quads: _MainTex [a soft round dot], _Color, _QOffset/_Dist.
//   "Skybox"   six faces _FrontTex (+z), _BackTex (-z), _LeftTex (-x), _RightTex (+x), _UpTex,
//              _DownTex [white]; _Tint [white]; _Blend [0] fades toward night: the sky becomes
//              face * _Tint * mix(1, _NightTint, _Blend), _NightTint [(0.10, 0.12, 0.25)]; with a
//              _NightTex the night is that texture on every face instead. _BlendFull [1] is the
//              _Blend of full night; _Flash [0] adds a bluish white (lightning).
//   "UI"       what Canvas draws with (no properties).
// A property the material does not set reads the global of that name, then the shader default.
// NOTE: the game drives _Brightness between about 1.5 (night) and 2.78 (day) on its curved-world
// materials, so scenes keep the ambient light and sun low (around 0.2 each) for colours to read true.
// Depends on engine/core (log) and engine/render (texture).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class ShaderKind { Street, Unlit, Flare, Particle, Skybox, UI };

// Property names are interned once; the id is stable for the process.
int PropertyId(const std::string& name);
const std::string& PropertyName(int id);

class Shader {
 public:
  // The shader of that name; an unknown name logs once and gives "Street".
  static const Shader* Find(const std::string& name);

  const std::string& name() const { return name_; }
  ShaderKind kind() const { return kind_; }
  BlendMode defaultBlend() const { return blend_; }
  // The default of a property this shader reads (zero when it reads none of that name).
  glm::vec4 DefaultValue(int propertyId) const;

  // ---- global properties: seen by every shader that reads the name and whose material leaves it unset
  static void SetGlobalFloat(const std::string& name, float value);
  static void SetGlobalVector(const std::string& name, const glm::vec4& value);
  static void SetGlobalColor(const std::string& name, const glm::vec4& value) { SetGlobalVector(name, value); }
  static float GetGlobalFloat(const std::string& name);
  static glm::vec4 GetGlobalVector(const std::string& name);
  static bool HasGlobal(int propertyId);
  static glm::vec4 GlobalValue(int propertyId);  // zero when unset
  static void ClearGlobals();                    // tests

  Shader(std::string name, ShaderKind kind, BlendMode blend, std::vector<std::pair<int, glm::vec4>> defaults);

 private:
  std::string name_;
  ShaderKind kind_;
  BlendMode blend_;
  std::vector<std::pair<int, glm::vec4>> defaults_;
};

class Material {
 public:
  explicit Material(const std::string& shaderName = "Street");
  Material(const Material& other);  // a copy with its own properties (same shader)
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(const std::string& shaderName = "Street",
                                          const glm::vec4& color = glm::vec4(1.0f));
  std::shared_ptr<Material> Clone() const;

  std::string name = "material";

  // ---- shader and blending
  const Shader* shader() const { return shader_; }
  void SetShader(const std::string& shaderName);
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }

  // ---- properties (floats live in x of a vector)
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, const glm::vec4& value);
  glm::vec4 GetVector(const std::string& name) const;
  void SetColor(const std::string& name, const glm::vec4& value) { SetVector(name, value); }
  glm::vec4 GetColor(const std::string& name) const { return GetVector(name); }
  void SetColor(const glm::vec4& value) { SetVector("_Color", value); }  // "_Color"
  glm::vec4 color() const { return GetVector("_Color"); }
  bool HasProperty(const std::string& name) const;  // set on this material

  // ---- textures (unset: null, scale 1, offset 0)
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTextureScale(const std::string& name, const glm::vec2& scale);
  glm::vec2 GetTextureScale(const std::string& name) const;
  void SetTextureOffset(const std::string& name, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(const std::string& name) const;
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }

  // ---- fast access for the back ends (ids from PropertyId)
  // Material value, else global, else shader default.
  glm::vec4 Resolve(int propertyId) const;
  bool Find(int propertyId, glm::vec4* out) const;
  struct TextureSlot {
    int id;
    std::shared_ptr<Texture> texture;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
  };
  const TextureSlot* FindTexture(int propertyId) const;

  // Renderer bookkeeping (not for game code): the bend this material gives culled boxes,
  // resolved once per culling pass (`pass` numbers the pass it was resolved in).
  struct CullBend {
    uint64_t pass = 0;
    bool bends = false;
    glm::vec4 qOffset{0.0f};
    float dist = 0.0f;
  };
  mutable CullBend cullBend;

 private:
  TextureSlot& TextureSlotFor(const std::string& name);

  const Shader* shader_;
  BlendMode blend_;
  std::vector<std::pair<int, glm::vec4>> values_;
  std::vector<TextureSlot> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Materials by resource path, the same material each time.
struct Materials {
  static void Register(const std::string& path, std::shared_ptr<Material> material);
  // An unknown path logs once and gives a plain Street material (kept for that path).
  static std::shared_ptr<Material> Load(const std::string& path);
  static bool Has(const std::string& path);
  static void Clear();  // tests
  // One shared white Street material, for renderers given none.
  static const std::shared_ptr<Material>& Default();
};

}  // namespace engine
