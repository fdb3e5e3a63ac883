// Street props of the road-side buildings: the shared low-poly models and the helpers the
// district tables use to set them on a building template (its props, lamps, fireworks, balls).
// Local frame of a building: the curb at x 0, the facade at x 2, the piece runs z -length..0.
#pragma once

#include <string>

#include "game/content/track_model_kit.h"
#include <glm/gtc/matrix_transform.hpp>

#include "game/track/building.h"

namespace game {
struct TrackBuildingTemplate;
}

namespace game::props {

using trackkit::vec3;
using trackkit::vec4;

constexpr float kFacadeX = 2.0f;  // local x of a building's facade

// What a district table fills for one building template.
struct PropSite {
  engine::GameObject* root = nullptr;
  Building* building = nullptr;
  std::string key;                 // template name: the cache key of its merged meshes
  trackkit::MeshBuilder fixed;     // street furniture that never changes: one draw
  trackkit::MeshBuilder lampHeads; // lit at night: one glow draw

  // A prop the building draws again at every placement (hidden by chance, one of its poses).
  Building::Atrezo& Prop(const std::string& name, const trackkit::MeshPtr& mesh, const vec3& pos, float yawDegrees,
                         float hidePercent, const engine::MaterialPtr& material = trackkit::Lit());
  // A model merged into the fixed furniture (always there, no draw of its own).
  void Fixed(const trackkit::MeshPtr& mesh, const vec3& pos, float yawDegrees = 0);
  // Ends the set-up: the merged furniture and lamp meshes become children of the building.
  void Finish();
};

// ---- furniture merged into the fixed mesh (and lamp heads into the glow mesh)
enum class LampStyle { Modern, Lantern, Sodium };
void LampPost(PropSite& site, const vec3& pos, LampStyle style);
void Planter(PropSite& site, const vec3& pos, const vec4& tint);
void Bollards(PropSite& site, float z0, float z1, int count, const vec4& color);

// ---- prop models (shared by every copy)
trackkit::MeshPtr BenchMesh(const vec4& wood);
trackkit::MeshPtr HydrantMesh(const vec4& paint);
trackkit::MeshPtr TreeMesh(const vec4& leaves);
trackkit::MeshPtr ScooterMesh(const vec4& paint);
trackkit::MeshPtr PigeonsMesh(const vec4& feathers);
trackkit::MeshPtr AwningMesh(const vec4& a, const vec4& b, float length);
trackkit::MeshPtr BillboardMesh(const vec4& frame);
trackkit::MeshPtr SignMesh(const vec4& face, const vec4& text, float width);
trackkit::MeshPtr CratesMesh(const vec4& wood);
trackkit::MeshPtr BeaconMesh();

// A parked scooter: rides off along the sidewalk (one placement in `odds`) as the car comes.
Building::Atrezo& Scooter(PropSite& site, const vec3& pos, const vec4& paint, int odds);
// Pigeons on the sidewalk that take off as the car comes.
Building::Atrezo& Pigeons(PropSite& site, const vec3& pos, const vec4& feathers, float hidePercent);
// A rocket on the roof, launched on some approaches.
void Firework(PropSite& site, const vec3& pos);
// A ball on the sidewalk that a kid kicks into the road.
void Ball(PropSite& site, const vec3& pos);

// A vehicle's horn and hazard flashers (BusHorn): amber lamps at the corners of a body
// `width` wide running z from `zBack` to `zFront`, at height `y`.
void HornAndFlashers(engine::GameObject* vehicle, float width, float zBack, float zFront, float y);

// District tables: the props of each building model, by district palette.
void DowntownProps(PropSite& site, const std::string& model);
void OldTownProps(PropSite& site, const std::string& model);
void DocksProps(PropSite& site, const std::string& model);

// Entry of the track content: adds the props of the template's district to its building.
void AddBuildingProps(engine::GameObject* root, Building* building, const TrackBuildingTemplate& data);

}  // namespace game::props
