// The props' shared models and set-up helpers. Meshes are cached by key, so every pooled
// copy of a building shares them; fixed furniture and lamp heads merge into one mesh each.
#include "game/content/props/props_kit.h"

#include <memory>
#include <utility>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/content/layers.h"
#include "game/track/bus_horn.h"
#include "game/track/fire_work.h"
#include "game/track/soccer_ball.h"
#include "game/track/track_data.h"

namespace game::props {

using namespace trackkit;

namespace {
const vec4 kIron = Rgb(0.16f, 0.17f, 0.19f);
const vec4 kTyre = Rgb(0.08f, 0.08f, 0.09f);
// Used by the Modern and Lantern heads; Sodium brings its own orange.
const vec4 kLampLight = Rgb(1.0f, 0.88f, 0.55f);
}  // namespace

// ---- site ----------------------------------------------------------------------------------

Building::Atrezo& PropSite::Prop(const std::string& name, const MeshPtr& mesh, const vec3& pos, float yaw, float hide,
                                 const engine::MaterialPtr& material) {
  // Makes the child object and registers it in building->atrezo with its placement as the first
  // pose. Callers add further poses or effects through the returned reference.
  GameObject* o = MeshChild(root, name, mesh, material, pos, Euler(0, yaw, 0));
  Building::Atrezo atz;
  atz.obj = o->transform();
  atz.hideProbability = hide;
  // Pose 0 repeats the child's own position and yaw. The two zero vectors mean no movement;
  // Pigeons overwrites them to make the birds fly.
  atz.attr.push_back({pos, {0, yaw, 0}, vec3(0.0f), vec3(0.0f)});
  building->atrezo.push_back(atz);
  // The reference points into the building's list, and adding another prop may move the entries.
  // Finish with it before the next call to Prop.
  return building->atrezo.back();
}

void PropSite::Fixed(const MeshPtr& mesh, const vec3& pos, float yaw) {
  // The rotation is applied first, about the model's own origin, and then the move. In the other
  // order a yaw would swing the piece around the building's origin.
  fixed.AddMesh(*mesh, glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(Euler(0, yaw, 0)));
}

// Must run after the district table has placed everything, since whatever is added to the two
// builders later reaches no mesh. An empty builder makes no child object.
void PropSite::Finish() {
  if (!fixed.empty()) {
    // The furniture joins the building's own model mesh (same material): no draw of its own.
    engine::Transform* model = root->transform()->Find("Model");
    auto* renderer = model ? model->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    // The merge needs the same material, because the joined mesh is drawn with one, and a model at
    // the origin, because both parts are added with an identity matrix. With an offset model the
    // furniture would shift along with it. If a test fails, the furniture gets its own child
    // below.
    if (renderer && renderer->mesh() && renderer->sharedMaterial() == Lit() && model->localPosition() == vec3(0.0f)) {
      // The key holds the template name, so templates with different furniture need different
      // names. The old model mesh is read while the new one is built, before SetMesh replaces it.
      renderer->SetMesh(Cached("props_model_" + key, [&] {
        MeshBuilder b;
        b.AddMesh(*renderer->mesh(), glm::mat4(1.0f));
        b.AddMesh(*fixed.Build("props_fixed"), glm::mat4(1.0f));
        return b.Build("building_props");
      }));
    } else {
      MeshChild(root, "Furniture", Cached("props_fixed_" + key, [&] { return fixed.Build("props_fixed"); }));
    }
  }
  if (!lampHeads.empty()) {
    GameObject* lamps = MeshChild(root, "Lamps", Cached("props_lamps_" + key, [&] { return lampHeads.Build("props_lamps"); }), Glow());
    // The lamps start dark. The building gets them through its lights list so that they can be
    // switched on without touching the rest of the model.
    lamps->SetActive(false);
    building->lights.push_back(lamps);
  }
}

// ---- fixed furniture -----------------------------------------------------------------------

void LampPost(PropSite& site, const vec3& p, LampStyle style) {
  // Posts and housings go into site.fixed and only the luminous part into site.lampHeads, so light
  // can be toggled apart from the iron. Negative x points from the curb to the road, which is why
  // the arms reach that way.
  MeshBuilder& b = site.fixed;
  switch (style) {
    case LampStyle::Modern:  // a slim mast with an arm over the road
      b.AddCylinder(p + vec3(0, 2.6f, 0), 0.07f, 5.2f, kIron, 6);
      b.AddBox(p + vec3(-0.55f, 5.15f, 0), {1.2f, 0.08f, 0.1f}, kIron);
      b.AddBox(p + vec3(-1.1f, 5.08f, 0), {0.5f, 0.1f, 0.22f}, Rgb(0.3f, 0.32f, 0.35f));
      // Spans y 4.99 to 5.03 above p, so it sits directly against the underside of the housing,
      // which starts at 5.03.
      site.lampHeads.AddBox(p + vec3(-1.1f, 5.01f, 0), {0.44f, 0.04f, 0.18f}, kLampLight);
      break;
    case LampStyle::Lantern:  // a dark iron post with a glass lantern
      b.AddCylinder(p + vec3(0, 0.15f, 0), 0.16f, 0.3f, kIron, 8);
      b.AddCylinder(p + vec3(0, 1.7f, 0), 0.06f, 3.0f, kIron, 6);
      b.AddBox(p + vec3(0, 3.55f, 0), {0.42f, 0.08f, 0.42f}, kIron);
      b.AddWedge(p + vec3(0, 3.72f, 0), {0.42f, 0.22f, 0.42f}, kIron);
      // The glowing box is 0.02 larger on each axis than the dull glass box added next. When lit
      // it covers the glass completely, without two faces in the same plane; when off, the glass
      // shows.
      site.lampHeads.AddBox(p + vec3(0, 3.3f, 0), {0.3f, 0.42f, 0.3f}, kLampLight);
      b.AddBox(p + vec3(0, 3.3f, 0), {0.28f, 0.4f, 0.28f}, Rgb(0.35f, 0.33f, 0.25f));
      break;
    case LampStyle::Sodium:  // a tall yard mast with a box head
      b.AddBox(p + vec3(0, 3.2f, 0), {0.14f, 6.4f, 0.14f}, Rgb(0.45f, 0.45f, 0.42f));
      b.AddBox(p + vec3(-0.3f, 6.4f, 0), {0.9f, 0.22f, 0.35f}, Rgb(0.3f, 0.3f, 0.3f));
      site.lampHeads.AddBox(p + vec3(-0.3f, 6.28f, 0), {0.8f, 0.03f, 0.3f}, Rgb(1.0f, 0.7f, 0.3f));
      break;
  }
}

void Planter(PropSite& site, const vec3& p, const vec4& tint) {
  site.fixed.AddBox(p + vec3(0, 0.25f, 0), {0.8f, 0.5f, 1.4f}, Rgb(0.62f, 0.6f, 0.56f));
  site.fixed.AddBox(p + vec3(0, 0.55f, 0), {0.66f, 0.2f, 1.26f}, tint);
}

void Bollards(PropSite& site, float z0, float z1, int count, const vec4& color) {
  for (int i = 0; i < count; ++i) {
    // Splits z0 to z1 into count equal cells and puts a bollard at the middle of each, so none
    // stands on an end. For -7.5 to -1.0 with 4, a cell is 1.625 long and the posts stand at about
    // -6.69, -5.06, -3.44 and -1.81. A count of 0 skips the loop and the division.
    const float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    site.fixed.AddCylinder({0.3f, 0.4f, z}, 0.1f, 0.8f, color, 6);
    // The band's radius is 0.005 larger than the post's, so it shows around it instead of
    // flickering in the same surface.
    site.fixed.AddCylinder({0.3f, 0.7f, z}, 0.105f, 0.1f, Rgb(0.9f, 0.85f, 0.2f), 6);
  }
}

// ---- models --------------------------------------------------------------------------------

namespace {
// Turns a colour into part of a cache key. Each channel is cut to a whole number, so 0.25 becomes
// 63, and colours that agree after the cut share one mesh. Alpha is left out, so models that
// differ only in alpha would share as well.
std::string Key(const char* kind, const vec4& c) {
  return std::string(kind) + std::to_string(int(c.r * 255)) + "_" + std::to_string(int(c.g * 255)) + "_" + std::to_string(int(c.b * 255));
}
}  // namespace

// The backrest is on the positive x side and its top leans further that way, so a bench placed
// without yaw has its back to the facade and faces the road.
MeshPtr BenchMesh(const vec4& wood) {
  return Cached(Key("prop_bench", wood), [&] {
    MeshBuilder b;
    for (float z : {-0.75f, 0.75f}) b.AddBox({0, 0.22f, z}, {0.45f, 0.44f, 0.08f}, kIron);
    b.AddBox({0, 0.46f, 0}, {0.45f, 0.06f, 1.7f}, wood);
    b.AddBox({0.2f, 0.75f, 0}, {0.05f, 0.3f, 1.7f}, wood, Euler(0, 0, -12));
    return b.Build("bench");
  });
}

MeshPtr HydrantMesh(const vec4& paint) {
  // The darker parts are shades of the same paint, so this one colour identifies the whole model
  // in the cache.
  return Cached(Key("prop_hydrant", paint), [&] {
    return MeshBuilder()
        .AddCylinder({0, 0.3f, 0}, 0.13f, 0.6f, paint, 8)
        .AddCylinder({0, 0.64f, 0}, 0.1f, 0.1f, Shade(paint, 0.8f), 8)
        .AddBox({0, 0.42f, 0}, {0.42f, 0.09f, 0.09f}, Shade(paint, 0.85f))
        .AddBox({0, 0.05f, 0}, {0.34f, 0.1f, 0.34f}, Shade(paint, 0.7f))
        .Build("hydrant");
  });
}

// The trunk stands on the origin, so a pose's yaw turns the tree in place. The two crown blocks
// are turned by 20 and 50 degrees to keep their edges from lining up.
MeshPtr TreeMesh(const vec4& leaves) {
  return Cached(Key("prop_tree", leaves), [&] {
    // Chunky blocks like the buildings: cheap to draw and readable at speed.
    return MeshBuilder()
        .AddBox({0, 1.2f, 0}, {0.22f, 2.4f, 0.22f}, Rgb(0.36f, 0.25f, 0.16f))
        .AddBox({0, 2.9f, 0}, {1.7f, 1.5f, 1.7f}, leaves, Euler(0, 20, 0))
        .AddBox({0.1f, 3.75f, 0.05f}, {1.1f, 0.8f, 1.1f}, Shade(leaves, 1.12f), Euler(0, 50, 0))
        .AddBox({0, 0.03f, 0}, {0.9f, 0.06f, 0.9f}, Rgb(0.3f, 0.3f, 0.3f))
        .Build("tree");
  });
}

// The handlebar and headlight are at positive z, so the model's front is +z and the yaw of 180
// given by the Scooter helper turns it to face -z. The wheels are cylinders tipped by 90 degrees
// about z, which lays their axle along x.
MeshPtr ScooterMesh(const vec4& paint) {
  return Cached(Key("prop_scooter", paint), [&] {
    return MeshBuilder()
        .AddBox({0, 0.42f, -0.05f}, {0.34f, 0.3f, 0.9f}, paint)
        .AddBox({0, 0.62f, -0.2f}, {0.3f, 0.1f, 0.55f}, Rgb(0.12f, 0.12f, 0.13f))
        .AddBox({0, 0.7f, 0.45f}, {0.28f, 0.7f, 0.12f}, paint, Euler(-15, 0, 0))
        .AddBox({0, 1.05f, 0.52f}, {0.6f, 0.05f, 0.05f}, kIron)
        .AddBox({0, 0.85f, 0.53f}, {0.14f, 0.1f, 0.04f}, Rgb(1.0f, 0.95f, 0.7f))
        .AddCylinder({0, 0.18f, -0.45f}, 0.18f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .AddCylinder({0, 0.18f, 0.5f}, 0.18f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .Build("scooter");
  });
}

MeshPtr PigeonsMesh(const vec4& f) {
  return Cached(Key("prop_pigeons", f), [&] {
    MeshBuilder b;
    // Three birds share one mesh and so move as one prop. Each is turned 30 degrees more than the
    // one before, giving 0, 30 and 60.
    const vec3 spots[3] = {{0, 0, 0}, {0.35f, 0, 0.4f}, {-0.2f, 0, 0.75f}};
    for (int i = 0; i < 3; ++i) {
      const vec3& s = spots[i];
      b.AddBox(s + vec3(0, 0.12f, 0), {0.13f, 0.13f, 0.24f}, f, Euler(0, 30.0f * i, 0));
      b.AddBox(s + vec3(0, 0.24f, 0.1f), {0.09f, 0.09f, 0.09f}, Shade(f, 0.7f), Euler(0, 30.0f * i, 0));
      b.AddBox(s + vec3(0, 0.14f, 0), {0.3f, 0.03f, 0.12f}, Shade(f, 0.85f), Euler(0, 30.0f * i, 0));
    }
    return b.Build("pigeons");
  });
}

// The origin is on the wall edge at mid length, and the cloth reaches out to x -1, so a rotation
// about z tilts it like a hinge. The length enters the key in tenths, so two lengths that agree to
// a tenth share a mesh.
MeshPtr AwningMesh(const vec4& a, const vec4& c, float length) {
  return Cached(Key("prop_awning", a) + Key("", c) + std::to_string(int(length * 10)), [&] {
    MeshBuilder b;
    // Rounds down to whole stripes and then stretches them to fill the length exactly: 3.0 gives 7
    // stripes of about 0.43. The length must be at least 0.4 for there to be a stripe.
    const int stripes = static_cast<int>(length / 0.4f);
    const float w = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i)
      b.AddBox({-0.5f, 0, -length * 0.5f + w * (static_cast<float>(i) + 0.5f)}, {1.0f, 0.05f, w}, i % 2 ? c : a);
    // The hanging front edge repeats the same stripe positions and colours, so the pattern runs on
    // over the edge.
    for (int i = 0; i < stripes; ++i)
      b.AddBox({-1.0f, -0.12f, -length * 0.5f + w * (static_cast<float>(i) + 0.5f)}, {0.03f, 0.24f, w}, i % 2 ? c : a);
    return b.Build("awning");
  });
}

// The origin is at the foot of the posts, so the caller passes the roof height. The panel starts
// at 1.95, just below the post tops at 2.0, so the parts join.
MeshPtr BillboardMesh(const vec4& frame) {
  return Cached(Key("prop_billboard", frame), [&] {
    return MeshBuilder()
        .AddBox({0, 1.0f, -0.6f}, {0.12f, 2.0f, 0.12f}, kIron)
        .AddBox({0, 1.0f, 0.6f}, {0.12f, 2.0f, 0.12f}, kIron)
        .AddBox({0.05f, 2.9f, 0}, {0.14f, 1.9f, 3.6f}, frame)
        .Build("billboard");
  });
}

// Letters and bar sit on the negative x side, facing the road. The first letter starts from the
// width but the step is a fixed 0.5: at width 3.4 the four centres are -1.19, -0.69, -0.19 and
// 0.31. A much narrower sign would push the last ones off the face.
MeshPtr SignMesh(const vec4& face, const vec4& text, float width) {
  return Cached(Key("prop_sign", face) + Key("", text) + std::to_string(int(width * 10)), [&] {
    MeshBuilder b;
    b.AddBox({0, 0, 0}, {0.04f, 1.6f, width}, face);
    // Block letters and an arrow, readable as a brand at speed.
    for (int i = 0; i < 4; ++i) b.AddBox({-0.03f, 0.2f, -width * 0.35f + 0.5f * static_cast<float>(i)}, {0.02f, 0.6f, 0.3f}, text);
    b.AddBox({-0.03f, -0.45f, 0}, {0.02f, 0.18f, width * 0.8f}, text);
    return b.Build("sign");
  });
}

MeshPtr CratesMesh(const vec4& wood) {
  return Cached(Key("prop_crates", wood), [&] {
    return MeshBuilder()
        .AddBox({0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, wood)
        .AddBox({0.05f, 0.4f, 0.85f}, {0.8f, 0.8f, 0.8f}, Shade(wood, 0.85f), Euler(0, 12, 0))
        .AddBox({0, 1.2f, 0.35f}, {0.7f, 0.7f, 0.7f}, Shade(wood, 1.1f), Euler(0, -8, 0))
        .AddCylinder({0.1f, 0.45f, -0.9f}, 0.3f, 0.9f, Rgb(0.2f, 0.35f, 0.6f), 8)
        .Build("crates");
  });
}

// Centred on the origin, so the scale effect of the docks' beacon makes it pulse in place. The
// colour is constant and needs no place in the key.
MeshPtr BeaconMesh() {
  return Cached("prop_beacon", [] {
    return MeshBuilder().AddSphere({0, 0, 0}, 0.28f, Rgb(1.0f, 0.55f, 0.1f), 6).Build("beacon");
  });
}

// ---- props with behaviour ------------------------------------------------------------------

Building::Atrezo& Scooter(PropSite& site, const vec3& pos, const vec4& paint, int odds) {
  // The first pose is parked and still; only the pose added below has a movement, so the scooter
  // can also just stand there. It is hidden at 25 percent.
  Building::Atrezo& atz = site.Prop("Scooter", ScooterMesh(paint), pos, 180, 25);
  // Second pose: ridden off along the sidewalk, towards the oncoming car.
  atz.attr.push_back({pos + vec3(0.1f, 0, 0), {0, 180, 0}, {0, 0, 0.06f}, vec3(0.0f)});
  atz.movingOdsRangeMax = odds;
  return atz;
}

Building::Atrezo& Pigeons(PropSite& site, const vec3& pos, const vec4& feathers, float hide) {
  Building::Atrezo& atz = site.Prop("Pigeons", PigeonsMesh(feathers), pos, 0, hide);
  // The movement is put into the only pose, so there is no resting alternative as there is for the
  // scooter. Negative x carries the flock over the road and the turn makes it wheel.
  atz.attr[0].addPos = {-0.015f, 0.03f, 0.02f};  // they take off over the road
  atz.attr[0].addRot = {0, 1.5f, 0};
  atz.addFlyEffect = true;
  atz.movingDistPlayer = 30;
  return atz;
}

void Firework(PropSite& site, const vec3& pos) {
  GameObject* fw = Child(site.root, "FireWork", pos);
  // The launcher's base and tube are merged into the fixed mesh, so Firework has to be called
  // before Finish. The object itself carries only the behaviour and its two particle systems.
  site.fixed.AddBox(pos + vec3(0, 0.15f, 0), {0.3f, 0.3f, 0.3f}, Rgb(0.55f, 0.15f, 0.12f));
  site.fixed.AddCylinder(pos + vec3(0, 0.45f, 0), 0.05f, 0.3f, Rgb(0.9f, 0.9f, 0.85f), 6);
  auto* fire = fw->AddComponent<FireWork>();
  fire->colors = {Rgb(1.0f, 0.3f, 0.25f), Rgb(0.35f, 0.8f, 1.0f), Rgb(1.0f, 0.85f, 0.3f), Rgb(0.6f, 1.0f, 0.45f), Rgb(1.0f, 0.45f, 0.95f)};
  // Launched well ahead, so the burst shows above the street in front of the car.
  fire->minDistanceToPlayerForLaunching = 90;
  fire->minHeight = 2.5f;
  fire->maxHeight = 4.5f;
  fire->rocketSpeed = 9;

  GameObject* rocket = Child(fw, "Rocket");
  auto* trail = rocket->AddComponent<engine::ParticleSystem>();
  // The trail stays silent until the rocket is launched. World space leaves the sparks behind
  // along the path; in local space they would travel with the rocket.
  trail->playOnAwake = false;
  trail->simulationSpace = engine::SimulationSpace::World;
  trail->startLifetime = {0.35f, 0.6f};
  trail->startSpeed = {0.2f, 0.6f};
  trail->startSize = {0.5f, 0.8f};
  trail->endSize = 0.2f;
  trail->emission.rateOverTime = 45;
  trail->shape.type = engine::ParticleShape::Sphere;
  trail->shape.radius = 0.05f;
  // At 45 particles a second living at most 0.6 seconds, about 27 are alive at once, so the limit
  // of 40 does not cut the trail short.
  trail->maxParticles = 40;
  fire->rocket = trail;

  GameObject* burst = Child(fw, "Explossion");
  auto* boom = burst->AddComponent<engine::ParticleSystem>();
  boom->loop = false;
  boom->duration = 1.6f;
  boom->startLifetime = {1.1f, 1.6f};
  boom->startSpeed = {6.5f, 9.0f};
  boom->startSize = {1.4f, 2.0f};
  boom->endSize = 0.5f;
  boom->gravityModifier = 0.15f;
  boom->emission.rateOverTime = 0;
  // All particles come from one burst at time 0, as the steady rate is zero. maxParticles below
  // has to be at least this count, or part of the burst is lost. The duration of 1.6 equals the
  // longest lifetime.
  boom->emission.bursts = {{0.0f, 140}};
  boom->shape.type = engine::ParticleShape::Sphere;
  boom->shape.radius = 0.2f;
  boom->maxParticles = 140;
  fire->explossion = boom;
  // Set up completely and then switched off, so no burst shows before a launch. FireWork keeps the
  // pointer to the system.
  burst->SetActive(false);
}

void Ball(PropSite& site, const vec3& pos) {
  // A marker beside the ball, not under it, so it stays put when the ball rolls away. Both are
  // raised by 0.22, the ball's radius, to rest on the sidewalk.
  Child(site.root, "BallStart", pos + vec3(0, 0.22f, 0));
  GameObject* ball = MeshChild(site.root, "SoccerBall", Cached("prop_ball", [] {
    MeshBuilder b;
    b.AddSphere({0, 0, 0}, 0.22f, Rgb(0.96f, 0.96f, 0.94f), 8);
    for (const vec3& d : {vec3(0.2f, 0.06f, 0), vec3(-0.12f, 0.12f, 0.12f), vec3(0, -0.1f, -0.19f), vec3(0.05f, 0.2f, 0.06f)})
      b.AddBox(d, {0.09f, 0.09f, 0.09f}, Rgb(0.08f, 0.08f, 0.1f));
    return b.Build("ball");
  }), Lit(), pos + vec3(0, 0.22f, 0));
  ball->SetLayer(layers::Building);
  ball->AddComponent<engine::SphereCollider>(0.22f);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(0.45f);
  // Kinematic and without gravity, the ball waits where it was placed instead of being moved by
  // the physics.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* kick = ball->AddComponent<SoccerBall>();
  // Looked up by name, so the marker must already exist, and a building should get only one ball.
  kick->startPosition = site.root->transform()->Find("BallStart");
  kick->force = {3.5f, 3.0f, -1.5f};
  kick->distanceToPlayerForThrowing = 30;
}

void HornAndFlashers(GameObject* vehicle, float width, float zBack, float zFront, float y) {
  // The horn's origin is at the rear end of the body, so lamp positions below are measured from
  // zBack: the front pair is at zFront - zBack - 0.1. With zBack -4 and zFront 4 that is 7.9.
  GameObject* horn = Child(vehicle, "Horn", {0, y, zBack});
  GameObject* flashers = MeshChild(horn, "Flashers", Cached("prop_flashers" + std::to_string(int(width * 100)) + std::to_string(int((zFront - zBack) * 10)), [&] {
    MeshBuilder b;
    const vec4 amber = Rgb(1.0f, 0.62f, 0.08f);
    for (float x : {-width * 0.5f + 0.12f, width * 0.5f - 0.12f}) {
      b.AddBox({x, 0, 0.1f}, {0.3f, 0.2f, 0.22f}, amber);
      b.AddBox({x, 0, zFront - zBack - 0.1f}, {0.3f, 0.2f, 0.22f}, amber);
      // The side lamps sit just outside the body. For a width of 2 the corner lamp is at x 0.88
      // and the side lamp at 1.02, spanning 1.00 to 1.04.
      b.AddBox({x > 0 ? x + 0.14f : x - 0.14f, -0.5f, (zFront - zBack) * 0.5f}, {0.04f, 0.14f, 0.5f}, amber);
    }
    return b.Build("flashers");
  }), Glow());
  // Scale zero hides the lamps at rest. The clip begins and ends at zero too, so they are dark
  // again after it has played.
  flashers->transform()->SetLocalScale(vec3(0.0f));
  // Two blinks, then dark: the lamps scale in and out.
  auto clip = std::make_shared<engine::AnimationClip>("Flash");
  engine::AnimationCurve blink;
  // Each change takes only 0.02 seconds, so the lamps snap rather than swell. They are on from
  // 0.02 to 0.3 and from 0.57 to 0.85.
  for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.02f, 1.0f}, {0.3f, 1.0f}, {0.32f, 0.0f}, {0.55f, 0.0f}, {0.57f, 1.0f}, {0.85f, 1.0f}, {0.87f, 0.0f}})
    blink.AddKey(t, v);
  // The curve path is the child's name as seen from the horn, which holds the Animation. Renaming
  // the child means changing it here too.
  for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) clip->SetCurve("Flashers", axis, blink);
  auto* anim = horn->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  anim->SetClip(clip);
  auto* claxon = horn->AddComponent<engine::AudioSource>();
  engine::SoundLibrary::Apply("Horn", claxon);
  // Set after Apply, so these values win over whatever the library entry brings. Full blend makes
  // the horn positional.
  claxon->SetSpatialBlend(1.0f);
  claxon->SetMaxDistance(40);
  horn->AddComponent<BusHorn>();
}

// ---- entry ---------------------------------------------------------------------------------

void AddBuildingProps(GameObject* root, Building* building, const TrackBuildingTemplate& data) {
  // Buildings of other types keep an empty prop list from here and never reach a district table.
  if (data.type != Building::TypeBuilding::Standard) return;
  PropSite site;
  site.root = root;
  site.building = building;
  site.key = data.name;
  switch (data.palette) {
    case 0: DowntownProps(site, data.model); break;
    case 1: OldTownProps(site, data.model); break;
    default: DocksProps(site, data.model); break;
  }
  // The builders live in the local site and the mesh lambdas refer to them, so the merged meshes
  // have to be built before this function returns.
  site.Finish();
}

}  // namespace game::props
