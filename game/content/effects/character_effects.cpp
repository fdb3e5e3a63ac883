/*
 * Describes the car's particle effects and prepares what is needed to play them. Each effect
 * starts from a recipe such as Sparks or Smoke, adjusts the returned Fx value and passes it to
 * AddFx, which copies it into a particle system. The kEffects table names the builders;
 * registration turns its rows into inactive templates, and BuildCharacterParticlesPool hands the
 * same names to the pool in table order. AddCharacterEffectAnchors works on the car's side and
 * creates the points where the effects belong.
 */
#include "game/content/effects/character_effects.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/track/character_particles_controller.h"
#include "game/track/character_particles_pool.h"
#include "game/track/scale_effect.h"

namespace game {

using engine::GameObject;
using engine::ParticleRange;
using engine::ParticleShape;
using glm::vec3;
using glm::vec4;

namespace {

// ---- one particle system, described -------------------------------------------------------

struct Fx {
  // A plain value, so a recipe's result can be changed freely before AddFx reads it; later changes
  // have no effect on the system.
  vec4 color{1.0f};
  vec4 endColor{1, 1, 1, 0};  // multiplies color at the end of a particle's life
  // A range takes either one number or a minimum and a maximum.
  ParticleRange life{0.5f}, speed{1.0f}, size{0.2f};
  float endSize = 1.0f;
  float gravity = 0.0f;
  bool world = false;  // particles stay where they were emitted (dust, smoke, trails)
  bool glow = false;   // additive: sparks, flames, sparkles
  float duration = 1.0f;
  bool loop = false;
  float rate = 0.0f;
  // Emitted at once at the start; 0 means no burst, which suits effects fed by rate alone.
  int burst = 0;
  ParticleShape shape = ParticleShape::Sphere;
  float radius = 0.2f, angle = 25.0f;
  vec3 box{1.0f};
  // A ceiling on live particles. A looping effect needs at least rate times longest life, or
  // emission stalls.
  int maxParticles = 64;
};

// One additive material for the glowing systems, made on first use. Changing it changes each of
// them.
std::shared_ptr<engine::Material> GlowMaterial() {
  static std::shared_ptr<engine::Material> m = [] {
    auto mat = engine::Material::Create("Particle", vec4(1.0f));
    mat->name = "effects glow";
    mat->SetBlendMode(engine::BlendMode::Additive);
    return mat;
  }();
  return m;
}

// Position and angles (in degrees) are local to the parent; without a parent the object stands at
// the top level.
GameObject* Child(GameObject* parent, const char* name, vec3 at = vec3(0.0f), vec3 euler = vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(engine::EulerToQuat(euler));
  return o;
}

// Puts one system on the given object, which is why effects with several layers place the extra
// ones on child objects.
engine::ParticleSystem* AddFx(GameObject* o, const Fx& d) {
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->duration = d.duration;
  ps->loop = d.loop;
  ps->startLifetime = d.life;
  ps->startSpeed = d.speed;
  ps->startSize = d.size;
  ps->startColor = d.color;
  ps->endColor = d.endColor;
  ps->endSize = d.endSize;
  ps->gravityModifier = d.gravity;
  ps->simulationSpace = d.world ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
  ps->maxParticles = d.maxParticles;
  ps->emission.rateOverTime = d.rate;
  // Drops whatever bursts a new system starts with, so that the description alone decides.
  ps->emission.bursts.clear();
  if (d.burst > 0) ps->emission.bursts.push_back({0.0f, d.burst});
  ps->shape.type = d.shape;
  ps->shape.radius = d.radius;
  ps->shape.angle = d.angle;
  ps->shape.boxSize = d.box;
  // Without glow the system keeps the material it was created with.
  if (d.glow) ps->material = GlowMaterial();
  return ps;
}

// ---- the recurring pieces ------------------------------------------------------------------

Fx Sparks(int count, float speed, float seconds) {
  // Lifetimes are fractions of the duration, so a burst is gone before the effect ends: 0.9
  // seconds gives lives of about 0.32 to 0.63. The count is also the particle limit, so a caller
  // passing 0 to stream by rate has to raise maxParticles itself.
  Fx f;
  f.color = {1, 0.85f, 0.4f, 1};
  f.endColor = {1, 0.45f, 0.15f, 0};
  f.life = {seconds * 0.35f, seconds * 0.7f};
  f.speed = {speed * 0.5f, speed};
  f.size = {0.07f, 0.14f};
  f.endSize = 0.3f;
  f.gravity = 1.2f;
  f.world = true;
  f.glow = true;
  f.duration = seconds;
  f.burst = count;
  f.radius = 0.1f;
  f.maxParticles = count;
  return f;
}

Fx Smoke(vec4 color, int count, float size, float seconds) {
  Fx f;
  f.color = color;
  // Slightly above 1, so the smoke lightens while its alpha fades to 0.
  f.endColor = {1.1f, 1.1f, 1.1f, 0};
  f.life = {seconds * 0.6f, seconds};
  f.speed = {0.3f, 1.1f};
  f.size = {size * 0.7f, size};
  f.endSize = 3.0f;
  f.gravity = -0.06f;  // drifts up
  f.world = true;
  f.duration = seconds;
  f.burst = count;
  f.radius = 0.25f;
  // The limit equals the burst; a caller that adds a rate must raise it.
  f.maxParticles = count;
  return f;
}

// A bright puff where something is hit or picked up.
Fx Flash(vec4 color, float size, float seconds) {
  Fx f;
  f.color = color;
  f.endColor = {1, 1, 1, 0};
  f.life = {seconds * 0.8f, seconds};
  // With no speed and no radius the particles stay on one spot, and the effect is just growth and
  // fading.
  f.speed = 0.0f;
  f.size = {size * 0.8f, size};
  f.endSize = 2.2f;
  f.glow = true;
  f.duration = seconds;
  // Two additive particles on top of each other make the centre brighter than one would.
  f.burst = 2;
  f.radius = 0.0f;
  f.maxParticles = 2;
  return f;
}

// Unlike Sparks it stays in local space, so the sparkles travel with the car instead of being left
// on the road.
Fx Sparkle(vec4 color, int count, float speed, float seconds) {
  Fx f;
  f.color = color;
  f.endColor = {1, 1, 1, 0};
  f.life = {seconds * 0.5f, seconds * 0.85f};
  f.speed = {speed * 0.5f, speed};
  f.size = {0.09f, 0.17f};
  f.endSize = 0.25f;
  f.gravity = 0.35f;
  f.glow = true;
  f.duration = seconds;
  f.burst = count;
  f.radius = 0.15f;
  f.maxParticles = count;
  return f;
}

Fx Dust(int count, float seconds) {
  // Starts from smoke and keeps its world space, so the dust stays behind. The sign of the gravity
  // is turned round, because smoke rises and dust has to fall.
  Fx f = Smoke({0.66f, 0.61f, 0.53f, 0.7f}, count, 0.45f, seconds);
  f.speed = {1.0f, 2.4f};
  f.gravity = 0.15f;  // settles back on the road
  f.radius = 0.5f;
  f.endSize = 2.4f;
  return f;
}

const vec4 kGold{1, 0.82f, 0.28f, 1}, kBillGreen{0.35f, 0.85f, 0.4f, 1}, kCyan{0.45f, 0.8f, 1, 1};

// A translucent bubble around the car that pulses gently.
void Bubble(GameObject* root, vec4 color, float grow = 1.0f) {
  // The sphere is shared by the bubbles. The material is made for each one because the colour
  // differs.
  static std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Sphere(1.0f, 18, vec4(1.0f));
  GameObject* bubble = Child(root, "Bubble");
  // An ellipsoid longer than it is wide and lower than both, following the proportions of a car.
  bubble->transform()->SetLocalScale(vec3(1.05f, 0.8f, 1.45f) * grow);
  auto material = engine::Material::Create("Unlit", color);
  material->SetBlendMode(engine::BlendMode::Alpha);
  bubble->AddComponent<engine::MeshRenderer>(mesh, material);
  auto* pulse = bubble->AddComponent<ScaleEffect>();
  pulse->maximunScale = vec3(1.12f * grow);
  pulse->scaleUpFactor = engine::AnimationCurve::Linear(0, 0.002f, 0.5f, 0.0015f);
  pulse->scaleDownFactor = engine::AnimationCurve::Linear(0, 0.002f, 0.5f, 0.0015f);
  // Keeps the bubble's tint but replaces its faint alpha, which would make the sparkles nearly
  // invisible. The count of 0 means no burst, and it also sets the limit to 0, so the limit is set
  // again below.
  Fx rim = Sparkle(vec4(vec3(color), 0.9f), 0, 0.2f, 0.7f);
  rim.loop = true;
  // At 26 a second and lives of at most 0.7 * 0.85 = 0.6 seconds, about 16 are alive at once, well
  // under the limit of 32.
  rim.rate = 26;
  rim.gravity = 0;
  rim.radius = 1.0f;
  rim.maxParticles = 32;
  GameObject* sparkles = Child(root, "Sparkles");
  sparkles->transform()->SetLocalScale(vec3(1.0f, 0.75f, 1.35f) * grow);
  AddFx(sparkles, rim);
}

// ---- the effects ---------------------------------------------------------------------------

using Build = void (*)(GameObject* root);

void StartNitroFx(GameObject* root) {
  Fx ring = Sparkle({0.35f, 0.6f, 1, 0.6f}, 24, 5.0f, 0.45f);
  ring.gravity = 0;
  ring.size = {0.12f, 0.24f};
  // Longer than the recipe's 0.45 seconds, while the particle lives remain those worked out from
  // 0.45.
  ring.duration = 0.6f;
  AddFx(root, ring);
  AddFx(Child(root, "Flash"), Flash({1, 0.6f, 0.25f, 0.5f}, 0.6f, 0.2f));
}

void NitroFx(GameObject* root) {
  Fx glow;
  glow.color = {0.3f, 0.5f, 1, 0.3f};
  glow.life = {0.2f, 0.35f};
  glow.speed = {0.2f, 0.6f};
  glow.size = {0.45f, 0.65f};
  glow.glow = true;
  glow.loop = true;
  // At most 30 * 0.35, about 11 particles, live at once; the limit of 16 leaves room.
  glow.rate = 30;
  glow.maxParticles = 16;
  AddFx(root, glow);
  // One flame for each side, 0.3 units either way from the middle of the effect.
  for (float side : {1.0f, -1.0f}) {
    // Flames blow backwards: the flame's +z is the car's -z.
    GameObject* fire = Child(root, "Fire", {0.3f * side, 0, 0}, {0, 180, 0});
    Fx flame;
    // Additive and dim, so the overlap near the pipe glows white-blue and the tail goes orange.
    flame.color = {0.35f, 0.6f, 1, 0.55f};
    // Multiplies the start colour: red 0.35 * 2.6 = 0.91, green 0.6 and blue 1 * 0.35 = 0.35,
    // which is the orange of the tail. A factor above 1 is needed because the flame starts with
    // little red.
    flame.endColor = {2.6f, 1.0f, 0.35f, 0};
    flame.life = {0.1f, 0.16f};
    flame.speed = {8.0f, 11.0f};
    flame.size = {0.1f, 0.16f};
    flame.endSize = 1.8f;
    flame.glow = true;
    flame.loop = true;
    // 110 a second living up to 0.16 seconds means about 18 at once.
    flame.rate = 110;
    flame.shape = ParticleShape::Cone;
    flame.radius = 0.05f;
    flame.angle = 7;
    flame.maxParticles = 32;
    AddFx(fire, flame);
    // Sparks without a burst, streamed by rate. They are in world space and so are left behind the
    // car, while the flame stays attached to it.
    Fx trail = Sparks(0, 1.5f, 0.45f);
    trail.loop = true;
    trail.rate = 28;
    trail.gravity = 0.2f;
    trail.shape = ParticleShape::Cone;
    // Required: a count of 0 left the limit at 0, and no spark would appear.
    trail.maxParticles = 24;
    AddFx(Child(fire, "Trail"), trail);
  }
}

void SidecrashObstacleFx(GameObject* root) {
  AddFx(root, Sparks(40, 8, 0.9f));
  AddFx(Child(root, "Smoke"), Smoke({0.35f, 0.35f, 0.37f, 0.7f}, 8, 0.5f, 0.9f));
}

void SidecrashCarFx(GameObject* root) {
  AddFx(root, Sparks(36, 7, 0.8f));
  GameObject* text = Child(root, "Text");
  text->SetTag("ParticleChild");
  // The child is named Text, but what it shows is a short flash.
  AddFx(text, Flash({1, 0.95f, 0.8f, 0.9f}, 0.7f, 0.18f));
  AddFx(Child(root, "Smoke"), Smoke({0.4f, 0.4f, 0.42f, 0.6f}, 8, 0.45f, 0.8f));
}

void CrashNitroFx(GameObject* root) {
  // Fire made from the smoke recipe: it keeps the upward drift, the world space and the burst, and
  // gets additive light, a reddening end colour and faster particles.
  Fx fire = Smoke({1, 0.6f, 0.2f, 1}, 26, 0.8f, 0.6f);
  fire.glow = true;
  fire.endColor = {1, 0.4f, 0.2f, 0};
  fire.speed = {1.5f, 3.5f};
  fire.endSize = 2.0f;
  // Covers the slower smoke layer, which also runs for 1.4 seconds; the fire particles themselves
  // live at most 0.6.
  fire.duration = 1.4f;
  AddFx(root, fire);
  AddFx(Child(root, "Sparks"), Sparks(60, 10, 1.0f));
  AddFx(Child(root, "Smoke"), Smoke({0.2f, 0.2f, 0.22f, 0.8f}, 16, 0.9f, 1.4f));
}

void CoinFx(GameObject* root) {
  AddFx(root, Sparkle(kGold, 14, 3, 0.5f));
  AddFx(Child(root, "Flash"), Flash({1, 0.95f, 0.6f, 0.7f}, 0.5f, 0.18f));
}

void BillFx(GameObject* root) {
  Fx paper = Sparkle(kBillGreen, 10, 3, 0.8f);
  // Bills should look like paper rather than light, so the additive material is switched off.
  paper.glow = false;
  paper.size = {0.14f, 0.22f};
  paper.endSize = 0.7f;
  paper.gravity = 0.4f;
  AddFx(root, paper);
  AddFx(Child(root, "Flash"), Flash({0.7f, 1, 0.7f, 0.6f}, 0.5f, 0.18f));
}

void BillFallFx(GameObject* root) {
  Fx rain = Sparkle(kBillGreen, 14, 0.3f, 1.2f);
  rain.glow = false;
  // Added to the opening burst of 14: over 1.2 seconds this brings about 22 more, 36 in all, which
  // fits under the limit of 40.
  rain.rate = 18;
  rain.size = {0.14f, 0.2f};
  rain.endSize = 0.8f;
  rain.gravity = 0.25f;
  rain.shape = ParticleShape::Box;
  rain.box = {1.6f, 0.1f, 2.0f};
  rain.duration = 1.2f;
  rain.maxParticles = 40;
  AddFx(root, rain);
}

void ItemFx(GameObject* root) {
  AddFx(root, Sparkle(kCyan, 24, 4, 0.6f));
  AddFx(Child(root, "Flash"), Flash({0.7f, 0.9f, 1, 0.8f}, 0.8f, 0.2f));
}

void FallRampFx(GameObject* root) {
  // The first child is the front wheels' puff, which a bike does without.
  AddFx(Child(root, "Front", {0, 0, 1.4f}), Dust(7, 0.9f));
  Fx rear = Dust(12, 1.0f);
  AddFx(root, rear);
}

void InitialSkidFx(GameObject* root) {
  Fx smoke = Smoke({0.85f, 0.85f, 0.85f, 0.55f}, 4, 0.35f, 1.0f);
  // The burst of 4 plus 40 a second with lives of up to one second reaches about 44, so the
  // recipe's limit of 4 is raised to 48.
  smoke.rate = 40;
  smoke.maxParticles = 48;
  AddFx(root, smoke);
}

void ShieldFx(GameObject* root) { Bubble(root, {0.25f, 0.6f, 1, 0.24f}); }
// Worn over the shield after a revive: a thin gold shell just outside the blue one.
void TemporaryShieldFx(GameObject* root) {
  Bubble(root, {1, 0.78f, 0.2f, 0.14f}, 1.12f);
}

void CoinBagFx(GameObject* root) {
  AddFx(root, Sparkle(kGold, 40, 4.5f, 0.9f));
  AddFx(Child(root, "Flash"), Flash({1, 0.9f, 0.5f, 0.8f}, 1.0f, 0.22f));
}

Fx FlyingCoins(int count, float speed, float seconds) {
  Fx coins = Sparkle(kGold, count, speed, seconds);
  coins.size = {0.16f, 0.22f};
  coins.endSize = 0.8f;
  // Coins do not fade out completely; they are still faintly visible when their life ends.
  coins.endColor = {1, 1, 1, 0.4f};
  coins.gravity = 1.2f;
  coins.world = true;
  // The cone opens along the effect's +z, and the -90 degree turn in kEffects stands it upright.
  coins.shape = ParticleShape::Cone;
  coins.angle = 35;
  return coins;
}

// Coins fly up (the root's +z points up) from a rammed police car.
void EnemyHitCoinsFx(GameObject* root) { AddFx(root, FlyingCoins(14, 6, 1.0f)); }
void EnemyXlHitCoinsFx(GameObject* root) { AddFx(root, FlyingCoins(32, 8, 1.2f)); }
void EnemyCoinFx(GameObject* root) { AddFx(root, Sparkle(kGold, 6, 2, 0.4f)); }

void BrokenShieldFx(GameObject* root) {
  Fx shards = Sparkle(kCyan, 40, 6, 0.8f);
  // Close to the size of the shield bubble, so the shards start about where the shell was.
  shards.radius = 0.9f;
  shards.gravity = 0.8f;
  shards.world = true;
  AddFx(root, shards);
  AddFx(Child(root, "Flash"), Flash({0.5f, 0.8f, 1, 0.45f}, 2.2f, 0.2f));
}

void MagnetFx(GameObject* root) {
  // Count and speed are 0 here because the emission rate and the speed range are set below.
  Fx pull = Sparkle({0.6f, 0.75f, 1, 0.8f}, 0, 0, 0.7f);
  // Negative speed pulls particles toward the centre. The farthest one covers 3.0 * 0.6 = 1.8
  // units in its life, less than the radius of 2.2, so none shoots out on the other side.
  pull.speed = {-3.0f, -2.0f};  // inwards
  pull.radius = 2.2f;
  pull.gravity = 0;
  pull.loop = true;
  pull.rate = 30;
  pull.maxParticles = 32;
  AddFx(root, pull);
}

void AbracadabraFx(GameObject* root) { AddFx(root, Sparkle({0.8f, 0.4f, 1, 1}, 24, 3, 0.8f)); }

// One row of the table. The registered builder keeps a copy, and the name must be a string literal
// since just the pointer is copied.
struct EffectTemplate {
  const char* name;
  Build build;
  vec3 euler{0.0f};  // the effect's own rotation, kept under every anchor
};

// The order is a contract: row i, read left to right, feeds entry i of the names array in
// BuildCharacterParticlesPool. Insert, move or remove a row in both places, or effects end up in
// the wrong fields.
const EffectTemplate kEffects[] = {
    {"Effects/StartNitro", StartNitroFx, {0, 180, 0}}, {"Effects/Nitro", NitroFx},
    {"Effects/SidecrashObstacle", SidecrashObstacleFx}, {"Effects/SidecrashCar", SidecrashCarFx},
    {"Effects/CrashNitro", CrashNitroFx},               {"Effects/Coin", CoinFx},
    {"Effects/Bill", BillFx},                           {"Effects/BillFall", BillFallFx, {90, 0, 0}},
    {"Effects/Item", ItemFx},                           {"Effects/FallRamp", FallRampFx},
    {"Effects/InitialSkid", InitialSkidFx},             {"Effects/Shield", ShieldFx},
    {"Effects/CoinBag", CoinBagFx},                     {"Effects/EnemyHitCoins", EnemyHitCoinsFx, {-90, 0, 0}},
    {"Effects/EnemyXlHitCoins", EnemyXlHitCoinsFx, {-90, 0, 0}}, {"Effects/EnemyCoin", EnemyCoinFx},
    {"Effects/BrokenShield", BrokenShieldFx},           {"Effects/TemporaryShield", TemporaryShieldFx},
    {"Effects/Magnet", MagnetFx},                       {"Effects/Abracadabra", AbracadabraFx},
};

}  // namespace

void RegisterCharacterEffectTemplates() {
  for (const EffectTemplate& e : kEffects) {
    // A template registered earlier under the same name is kept, which also makes repeated calls
    // harmless.
    if (engine::Templates::Find(e.name)) continue;
    engine::Templates::Register(e.name, [e] {
      // Cuts the eight characters of "Effects/", so "Effects/Coin" becomes "Coin". Names in the
      // table need that prefix.
      GameObject* root = GameObject::Create(std::string(e.name).substr(8));
      root->transform()->SetLocalRotation(engine::EulerToQuat(e.euler));
      e.build(root);
      // Handed out inactive, so nothing plays until someone activates the copy.
      root->SetActive(false);
      return root;
    });
  }
}

GameObject* BuildCharacterParticlesPool() {
  // Comes first so that the names given to the pool already have templates when it wakes up.
  RegisterCharacterEffectTemplates();
  GameObject* o = GameObject::Create("CharacterParticlesPool");
  o->transform()->SetPosition({0, -100, -100});  // out of sight while nobody borrows the set
  // The template names are set before the component wakes up, as an editor's fields would be.
  o->SetActive(false);
  auto* pool = o->AddComponent<CharacterParticlesPool>();
  // Pointers to the pool's fields, in the same order as kEffects.
  std::string* names[] = {&pool->startNitroTemplate, &pool->nitroTemplate, &pool->sidecrashObstacleTemplate,
                          &pool->sidecrashCarTemplate, &pool->crashNitroTemplate, &pool->coinTemplate,
                          &pool->billTemplate, &pool->billFallTemplate, &pool->itemTemplate,
                          &pool->fallRampTemplate, &pool->initialSkidTemplate, &pool->shieldTemplate,
                          &pool->coinBagTemplate, &pool->enemyHitCoinsTemplate, &pool->enemyXlHitCoinsTemplate,
                          &pool->enemyCoinTemplate, &pool->brokenShieldTemplate, &pool->temporaryShieldTemplate,
                          &pool->magnetTemplate, &pool->abracadabraTemplate};
  // Runs over the table's length, so the array must have at least as many entries as the table.
  for (size_t i = 0; i < std::size(kEffects); ++i) *names[i] = kEffects[i].name;
  o->SetActive(true);
  return o;
}

// Expects the frame in the car root's space, as BuildVehicle makes it. The holder sits at the
// root's origin, so frame values can be used directly as local positions.
void AddCharacterEffectAnchors(GameObject* carRoot, const CarEffectFrame& f) {
  GameObject* fx = Child(carRoot, "Particles");
  auto* c = fx->AddComponent<CharacterParticlesController>();
  auto anchor = [fx](const char* name, vec3 at) -> engine::Ref<GameObject> { return Child(fx, name, at); };
  // Half the height above the root, 0.395 for a sedan whose frame height is 0.79.
  const float mid = f.height * 0.5f;
  // Just behind the rear face, so the exhaust effects start outside the body: z = -1.1 for a
  // sedan.
  c->startNitroPosition = anchor("StartNitroPosition", {0, f.exhaustY, f.rearZ - 0.1f});
  c->nitroPosition = anchor("NitroPosition", {0, f.exhaustY, f.rearZ - 0.05f});
  c->nitroFirePosition = anchor("NitroFirePosition", {f.exhaustX, f.exhaustY, f.rearZ - 0.05f});
  // Placed on the +x side of the car; the anchor holds one side, not a pair.
  c->sidecrashObstaclePosition = anchor("SidecrashObstaclePosition", {f.halfWidth, mid, 0.4f});
  c->frontObstaclePosition = anchor("FrontObstaclePosition", {0, mid, f.frontZ});
  c->sidecrashCarPosition = anchor("SidecrashCarPosition", {f.halfWidth, mid, 0.2f});
  c->crashNitroPosition = anchor("CrashNitroPosition", {0, mid, f.frontZ});
  c->coinPosition = anchor("CoinPosition", {0, 0.6f, 0.4f});
  c->billPosition = anchor("BillPosition", {0, 0.6f, 0.4f});
  // One unit above the roof, leaving the bills room to fall past the car.
  c->billFallPosition = anchor("BillFallPosition", {0, f.height + 1.0f, 0});
  c->itemPosition = anchor("ItemPosition", {0, 0.7f, 0.5f});
  // Slightly in front of the rear face and just above the root's height, near the rear wheels. The
  // ramp effect measures its front puff from here.
  c->fallRampPosition = anchor("FallRampPosition", {0, 0.05f, f.rearZ + 0.3f});
  c->initialSkidPosition = anchor("InitialSkidPosition", {0, 0.05f, f.rearZ + 0.3f});
  c->coinBagPosition = anchor("CoinBagPosition", {0, 0.6f, 0.4f});
  c->enemyCoinPosition = anchor("EnemyCoinPosition", {0, f.height, f.frontZ});
  // Ahead of the front face, where a rammed car would be; the larger variant sits a little further
  // out.
  c->enemyHitCoinsPosition = anchor("EnemyHitCoinsPosition", {0, f.height, f.frontZ + 0.3f});
  c->enemyXlHitCoinsPosition = anchor("EnemyXlHitCoinsPosition", {0, f.height, f.frontZ + 0.4f});
  c->brokenShieldPosition = anchor("BrokenShieldPosition", {0, mid, 0});
  c->magnetPosition = anchor("MagnetPosition", {0, mid, 0});
  // The two shields share the same centre, so the temporary one, scaled by 1.12, encloses the
  // normal one evenly.
  c->shieldPosition = anchor("ShieldPosition", {0, mid, 0});
  c->temporaryShieldPosition = anchor("TemporaryShieldPosition", {0, mid, 0});
}

}  // namespace game
