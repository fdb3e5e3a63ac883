// The docks' quays: sodium yard masts, yellow-capped bollards, crate stacks turned every
// which way, pulsing warning beacons on the sheds, a forklift-orange scooter and seagulls.
#include "game/content/props/props_kit.h"
#include "game/track/prop_random.h"

namespace game::props {

using trackkit::Rgb;

namespace {

// Added straight under the root rather than through site.Prop, so the stack has no entry in
// building->atrezo and takes no hide chance or second pose. Its only variation is the turn of up
// to 25 degrees either way.
void Crates(PropSite& site, const vec3& pos) {
  engine::GameObject* crates = trackkit::MeshChild(site.root, "Crates", CratesMesh(Rgb(0.62f, 0.45f, 0.25f)), trackkit::Lit(), pos);
  auto* turn = crates->AddComponent<PropRangedRandomRotationY>();
  turn->minRotation = -25;
  turn->maxRotation = 25;
}

// The reference from Prop is used to switch on the scale effect. BeaconMesh has radius 0.28, so
// the range of 0.7 to 1.35 takes it from about 0.20 to 0.38.
void Beacon(PropSite& site, const vec3& pos) {
  Building::Atrezo& beacon = site.Prop("Beacon", BeaconMesh(), pos, 0, 0, trackkit::Glow());
  beacon.scaleEffect.enable = true;
  beacon.scaleEffect.min = vec3(0.7f);
  beacon.scaleEffect.max = vec3(1.35f);
  beacon.scaleEffect.inc = 0.03f;
}

}  // namespace

// Model names are compared exactly, so a model that matches no branch still gets the sodium mast
// and nothing else. AddBuildingProps sends every palette other than 0 and 1 here.
void DocksProps(PropSite& site, const std::string& model) {
  const vec4 gull = Rgb(0.92f, 0.92f, 0.9f);
  LampPost(site, {0.35f, 0, -0.3f}, LampStyle::Sodium);
  if (model == "warehouse") {
    Bollards(site, -7.5f, -1.0f, 4, Rgb(0.25f, 0.27f, 0.3f));
    Beacon(site, {kFacadeX + 0.2f, 6.3f, -1.0f});
    Firework(site, {kFacadeX + 3.5f, 6.1f, -5});
    Crates(site, {1.2f, 0, -5.0f});
  } else if (model == "silo") {
    Beacon(site, {kFacadeX + 1.6f, 10.6f, -1.0f});
    Pigeons(site, {1.0f, 0, -2.6f}, gull, 35);
  } else if (model == "containers") {
    Crates(site, {1.2f, 0, -2.4f});
    Scooter(site, {0.9f, 0, -1.0f}, Rgb(0.95f, 0.55f, 0.1f), 3);
  } else if (model == "depot") {
    Bollards(site, -3.6f, -0.8f, 3, Rgb(0.25f, 0.27f, 0.3f));
    site.Fixed(HydrantMesh(Rgb(0.85f, 0.2f, 0.12f)), {0.4f, 0, -2.2f});
    Ball(site, {1.4f, 0, -3.0f});
  }
}

}  // namespace game::props
