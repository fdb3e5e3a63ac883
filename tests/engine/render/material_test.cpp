/*
 * Checks how material values are shared and looked up. Renderers can hold one common Material
 * until material() gives one of them its own copy, Resolve goes from the material to the shader
 * globals to the shader's default, and the Materials registry returns the same object for the same
 * path. Globals and registry are static, so the tests rely on RenderTest clearing both before each
 * one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

using MaterialTest = RenderTest;

TEST_F(MaterialTest, SharedMaterialChangesShowOnEveryRendererUntilOneTakesItsOwnCopy) {
  auto shared = Material::Create("Street", {1, 0, 0, 1});
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);

  shared->SetFloat("_Brightness", 2.78f);
  EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Brightness"), 2.78f);
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

  // Asking for material() is what makes the copy for a; b goes on using the shared object.
  Material* own = a->material();
  EXPECT_EQ(own, a->material()) << "the copy is made once";
  EXPECT_FLOAT_EQ(own->GetFloat("_Brightness"), 2.78f) << "the copy starts with the shared values";
  // The edits go both ways: the green on the copy must not reach b, and the later 1.5 on the
  // shared material must not reach the copy.
  own->SetColor({0, 1, 0, 1});
  shared->SetFloat("_Brightness", 1.5f);
  EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Brightness"), 1.5f);
  EXPECT_FLOAT_EQ(own->GetFloat("_Brightness"), 2.78f);
}

TEST_F(MaterialTest, PropertiesResolveMaterialThenGlobalThenShaderDefault) {
  Material m("Flare");
  int dist = PropertyId("_Dist_Flare");
  // The fixture has cleared the globals, so this 0 is the shader's default.
  EXPECT_EQ(m.Resolve(dist).x, 0.0f);
  // Set after m was made, which shows that globals are looked up at each Resolve and not copied in
  // at construction.
  Shader::SetGlobalFloat("_Dist_Flare", 100.0f);
  Shader::SetGlobalVector("_QOffset_Flare", {3, -2, 0, 0});
  EXPECT_EQ(m.Resolve(dist).x, 100.0f);
  EXPECT_EQ(m.Resolve(PropertyId("_QOffset_Flare")), glm::vec4(3, -2, 0, 0));
  m.SetFloat("_Dist_Flare", 7.0f);
  EXPECT_EQ(m.Resolve(dist).x, 7.0f);

  Material street;  // "Street" by default
  EXPECT_EQ(street.shader()->name(), "Street");
  EXPECT_EQ(street.GetColor("_Color"), glm::vec4(1.0f));
  EXPECT_EQ(street.GetFloat("_Brightness"), 1.0f);
  EXPECT_EQ(street.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  street.SetTextureScale("_MainTex", {4, 2});
  street.SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(street.GetTextureScale("_MainTex"), glm::vec2(4, 2));
  EXPECT_EQ(street.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
  EXPECT_EQ(street.GetTexture("_MainTex"), nullptr);
}

TEST_F(MaterialTest, RegistryGivesTheSameMaterialEachTimeAndAUsableOneForUnknownPaths) {
  auto body = Material::Create("Street", {0.2f, 0.4f, 0.9f, 1});
  Materials::Register("Materials/Cars/Body", body);
  EXPECT_EQ(Materials::Load("Materials/Cars/Body"), body);
  EXPECT_EQ(Materials::Load("Materials/Cars/Body"), Materials::Load("Materials/Cars/Body"));

  int warnings = 0;
  // The listener holds a reference to the local counter, so it must be removed before the test
  // ends. Muting stderr does not silence listeners.
  int token = Log::AddListener([&](LogLevel level, const std::string&) { warnings += level != LogLevel::Info; });
  Log::SetStderrMuted(true);
  auto missing = Materials::Load("Materials/Nowhere");
  auto again = Materials::Load("Materials/Nowhere");
  Log::SetStderrMuted(false);
  Log::RemoveListener(token);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing, again);
  EXPECT_EQ(warnings, 1) << "an unknown path is reported once";
  missing->SetFloat("_QOffset", 1.0f);  // usable like any other
  EXPECT_EQ(missing->shader()->name(), "Street");
}
