// Shared set-up of the renderer tests: a fresh world with the null back end and default looks.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Materials::Clear();
    engine::Shader::ClearGlobals();
    engine::RenderSettings::Reset();
    engine::Renderer::Install(engine::Renderer::Backend::Null);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Renderer::Uninstall();
  }
  static void Frame() { engine::World::Get().RunFrame(1.0f / 60.0f); }
};
