// The recipes of the generated sprites (shapes and icons).
#pragma once

namespace engine {
class SpriteAtlas;
}

namespace engine::detail {

// Paints every default sprite into `atlas` (before Commit).
void PaintDefaultSprites(SpriteAtlas& atlas);

}  // namespace engine::detail
