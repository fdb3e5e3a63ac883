// Models of the street: road items, road-side buildings, the floor segment and the spawn
// trigger, built in code from low-poly shapes. Each builder adds meshes and colliders under
// a root object that the template builder made; components of game logic are added by the
// template builders (track_content.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"

namespace engine {
class GameObject;
}

namespace game {

struct TrackBuildingTemplate;
struct TrackItemTemplate;

// ---- road items (item root: tag "Item", layer Item; the Item component is added after)
bool IsKnownItemModel(const std::string& model);
std::vector<std::string> KnownItemModels();
// False (and nothing built) for an unknown model.
bool BuildItemModel(engine::GameObject* root, const TrackItemTemplate& data);

// ---- buildings (local frame: front face at x 2, toward the road; z from -length to 0)
bool IsKnownBuildingModel(const std::string& model);
std::vector<std::string> KnownBuildingModels();
bool BuildBuildingModel(engine::GameObject* root, const TrackBuildingTemplate& data);
int BuildingPaletteCount();

// ---- floor
// One floor segment of 32 units centred on the root: three street pieces in hierarchy order
// (near end first, far end last, all tagged "Floor") and a solid ground box on layer Ground.
void BuildFloorModel(engine::GameObject* root);

// ---- floor materials by theme (registered as "track/floor/..." in the material registry)
engine::MaterialPtr FloorThemeMaterial(int theme);
engine::MaterialPtr FloorTransitionMaterial(int theme);
engine::MaterialPtr FloorCrossCenterMaterial(int theme);
engine::MaterialPtr FloorCrossSideMaterial(int theme);
engine::MaterialPtr FloorTunnelMaterial();
int FloorThemeCount();

}  // namespace game
