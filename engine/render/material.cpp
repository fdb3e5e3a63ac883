/*
 * Turns property names into small integer ids and uses those ids as keys for shader defaults,
 * global values and each material's own values and texture slots. A material holds only what was
 * set on it; Resolve falls back to the globals and then to the shader's defaults when a value is
 * read. The id table, the globals, the shader list and the path registry are function-local
 * statics, built on first use and shared by the whole process without a lock.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

// ---- property ids -------------------------------------------------------------------------

namespace {

// An id is the index of its name in `names`, so ids run from 0 without gaps and both members must
// grow together.
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyTable& Props() {
  static PropertyTable table;
  return table;
}

// Presence counts as well as value: a global set to zero still hides the shader default, until
// ClearGlobals removes it.
std::unordered_map<int, glm::vec4>& Globals() {
  static std::unordered_map<int, glm::vec4> globals;
  return globals;
}

// Widens a float to a vector with the rest zero, so V(1) is (1, 0, 0, 0); float getters read x
// back.
glm::vec4 V(float x, float y = 0, float z = 0, float w = 0) { return {x, y, z, w}; }

std::vector<std::pair<int, glm::vec4>> Defaults(std::initializer_list<std::pair<const char*, glm::vec4>> list) {
  std::vector<std::pair<int, glm::vec4>> out;
  for (auto& [name, value] : list) out.emplace_back(PropertyId(name), value);
  return out;
}

// Built once and not changed afterwards, so the pointers Shader::Find hands out stay good.
// "Street" must stay first, because Find falls back to element 0.
const std::vector<Shader>& BuiltinShaders() {
  static const std::vector<Shader> shaders = [] {
    const glm::vec4 white(1.0f);
    std::vector<Shader> s;
    auto bent = Defaults({{"_Color", white}, {"_Brightness", V(1)}, {"_QOffset", V(0)}, {"_Dist", V(0)},
                          {"_TexTiling", V(1, 1)}, {"_TexOffset", V(0)}});
    s.emplace_back("Street", ShaderKind::Street, BlendMode::Opaque, bent);
    s.emplace_back("Unlit", ShaderKind::Unlit, BlendMode::Opaque, bent);
    s.emplace_back("Flare", ShaderKind::Flare, BlendMode::Additive,
                   Defaults({{"_Color", white}, {"_QOffset_Flare", V(0)}, {"_Dist_Flare", V(0)}}));
    s.emplace_back("Particle", ShaderKind::Particle, BlendMode::Alpha,
                   Defaults({{"_Color", white}, {"_QOffset", V(0)}, {"_Dist", V(0)}, {"_Brightness", V(1)}}));
    s.emplace_back("Skybox", ShaderKind::Skybox, BlendMode::Opaque,
                   Defaults({{"_Tint", white}, {"_Blend", V(0)}, {"_NightTint", V(0.10f, 0.12f, 0.25f, 1.0f)},
                             {"_BlendFull", V(1)}, {"_Flash", V(0)}}));
    s.emplace_back("UI", ShaderKind::UI, BlendMode::Alpha, Defaults({{"_Color", white}}));
    return s;
  }();
  return shaders;
}

}  // namespace

// Interns on any lookup, so even asking for a property nobody has set adds its name to the table.
int PropertyId(const std::string& name) {
  auto& t = Props();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.names.size());
  t.names.push_back(name);
  t.ids.emplace(name, id);
  return id;
}

// The reference points into a growing vector: copy the string if new names may be interned while
// it is in use. An id out of range gives an empty name.
const std::string& PropertyName(int id) {
  static const std::string none;
  auto& t = Props();
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : none;
}

// ---- Shader -------------------------------------------------------------------------------

Shader::Shader(std::string name, ShaderKind kind, BlendMode blend, std::vector<std::pair<int, glm::vec4>> defaults)
    : name_(std::move(name)), kind_(kind), blend_(blend), defaults_(std::move(defaults)) {}

const Shader* Shader::Find(const std::string& name) {
  for (const Shader& s : BuiltinShaders())
    if (s.name() == name) return &s;
  Log::WarningOnce("shader:" + name, Str("render: no shader named \"", name, "\"; using Street"));
  return &BuiltinShaders()[0];
}

glm::vec4 Shader::DefaultValue(int propertyId) const {
  for (auto& [id, value] : defaults_)
    if (id == propertyId) return value;
  return glm::vec4(0.0f);
}

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals()[PropertyId(name)] = V(value); }
void Shader::SetGlobalVector(const std::string& name, const glm::vec4& value) { Globals()[PropertyId(name)] = value; }
float Shader::GetGlobalFloat(const std::string& name) { return GlobalValue(PropertyId(name)).x; }
glm::vec4 Shader::GetGlobalVector(const std::string& name) { return GlobalValue(PropertyId(name)); }
bool Shader::HasGlobal(int propertyId) { return Globals().count(propertyId) != 0; }

// Uses find rather than operator[], so that reading an unset global doesn't create it and make
// HasGlobal true.
glm::vec4 Shader::GlobalValue(int propertyId) {
  auto it = Globals().find(propertyId);
  return it != Globals().end() ? it->second : glm::vec4(0.0f);
}

void Shader::ClearGlobals() { Globals().clear(); }

// ---- Material -----------------------------------------------------------------------------

Material::Material(const std::string& shaderName) : shader_(Shader::Find(shaderName)), blend_(shader_->defaultBlend()) {}

// Values and texture slots are copied, but the textures themselves stay shared through their
// pointers. cullBend is left out, so the copy starts with a fresh one instead of the source's
// cached bend.
Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), blend_(other.blend_), values_(other.values_), textures_(other.textures_) {}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const glm::vec4& color) {
  auto m = std::make_shared<Material>(shaderName);
  m->SetColor(color);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

// Replaces the blend mode with the new shader's default, so a custom mode has to be set after this
// call. Values and textures stay.
void Material::SetShader(const std::string& shaderName) {
  shader_ = Shader::Find(shaderName);
  blend_ = shader_->defaultBlend();
}

// Leaves *out untouched when it returns false; callers must not read it then.
bool Material::Find(int propertyId, glm::vec4* out) const {
  for (auto& [id, value] : values_)
    if (id == propertyId) {
      *out = value;
      return true;
    }
  return false;
}

// With _Brightness unset here and a global of 1.5, this gives 1.5 in x; with no such global,
// "Street" gives its default of 1.
glm::vec4 Material::Resolve(int propertyId) const {
  glm::vec4 v;
  if (Find(propertyId, &v)) return v;
  if (Shader::HasGlobal(propertyId)) return Shader::GlobalValue(propertyId);
  return shader_->DefaultValue(propertyId);
}

// Overwrites an existing entry, so each id occurs at most once and the linear searches find the
// current value.
void Material::SetVector(const std::string& name, const glm::vec4& value) {
  int id = PropertyId(name);
  for (auto& [pid, v] : values_)
    if (pid == id) {
      v = value;
      return;
    }
  values_.emplace_back(id, value);
}

// Skips the globals, unlike Resolve: with a global _Dist of 5 and none set here, a "Street"
// material returns 0 while Resolve returns 5.
glm::vec4 Material::GetVector(const std::string& name) const {
  int id = PropertyId(name);
  glm::vec4 v;
  if (Find(id, &v)) return v;
  return shader_->DefaultValue(id);
}

void Material::SetFloat(const std::string& name, float value) { SetVector(name, V(value)); }
float Material::GetFloat(const std::string& name) const { return GetVector(name).x; }

// A texture slot counts even if it holds only a scale or offset and its texture is null.
bool Material::HasProperty(const std::string& name) const {
  int id = PropertyId(name);
  glm::vec4 v;
  return Find(id, &v) || FindTexture(id) != nullptr;
}

const Material::TextureSlot* Material::FindTexture(int propertyId) const {
  for (auto& slot : textures_)
    if (slot.id == propertyId) return &slot;
  return nullptr;
}

// Adds a slot with a null texture, scale 1 and offset 0 if there is none, so scale and offset can
// be set before the texture. The reference holds only until another slot is added.
Material::TextureSlot& Material::TextureSlotFor(const std::string& name) {
  int id = PropertyId(name);
  for (auto& slot : textures_)
    if (slot.id == id) return slot;
  textures_.push_back({id, nullptr});
  return textures_.back();
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  TextureSlotFor(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  const TextureSlot* slot = FindTexture(PropertyId(name));
  return slot ? slot->texture : nullptr;
}

void Material::SetTextureScale(const std::string& name, const glm::vec2& scale) { TextureSlotFor(name).scale = scale; }
void Material::SetTextureOffset(const std::string& name, const glm::vec2& offset) {
  TextureSlotFor(name).offset = offset;
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
  const TextureSlot* slot = FindTexture(PropertyId(name));
  return slot ? slot->scale : glm::vec2(1.0f);
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
  const TextureSlot* slot = FindTexture(PropertyId(name));
  return slot ? slot->offset : glm::vec2(0.0f);
}

// ---- Materials ----------------------------------------------------------------------------

namespace {
std::map<std::string, std::shared_ptr<Material>>& Registry() {
  static std::map<std::string, std::shared_ptr<Material>> registry;
  return registry;
}
}  // namespace

// Replaces any entry at the path; whoever already holds the earlier material keeps that one. Only
// a material still carrying the default name is renamed.
void Materials::Register(const std::string& path, std::shared_ptr<Material> material) {
  if (!material) {
    Log::Error(Str("render: Materials::Register(\"", path, "\") got no material"));
    return;
  }
  if (material->name == "material") material->name = path;
  Registry()[path] = std::move(material);
}

std::shared_ptr<Material> Materials::Load(const std::string& path) {
  auto& reg = Registry();
  auto it = reg.find(path);
  if (it != reg.end()) return it->second;
  Log::WarningOnce("material:" + path, Str("render: no material at \"", path, "\"; using a plain one"));
  auto fallback = std::make_shared<Material>("Street");
  fallback->name = path;
  // Storing the fallback makes later loads return the same object, and makes Has true for this
  // path.
  reg[path] = fallback;
  return fallback;
}

bool Materials::Has(const std::string& path) { return Registry().count(path) != 0; }

void Materials::Clear() { Registry().clear(); }

// Lives outside the registry, so Clear doesn't touch it. It is one shared object: a property set
// on it shows on everything that uses it.
const std::shared_ptr<Material>& Materials::Default() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>("Street");
    m->name = "default";
    return m;
  }();
  return material;
}

}  // namespace engine
