// The old town's lanes: iron lanterns, striped awnings, round trees, green benches, pigeons
// on the cobbles, a shop front that varies (flower cart, café table or nothing), and
// fireworks over the brick blocks.
#include "engine/core/object.h"
#include "game/content/props/props_kit.h"
#include "game/track/prop_random.h"

namespace game::props {

using trackkit::Rgb;

namespace {

// One of a flower cart or a café table at the shop door, or nothing.
void DoorSpot(PropSite& site, const vec3& pos) {
  // An empty parent carries the position and the random choice; cart and table hang under it as
  // alternatives for the same spot.
  engine::GameObject* spot = trackkit::Child(site.root, "DoorSpot", pos);
  auto* pick = spot->AddComponent<PropsRandomAppearance>();
  pick->showNothingProbability = 0.3f;
  // The colours are constants, so a plain key is enough. If one became a parameter it would have
  // to enter the key, or the first colour built would be reused.
  engine::GameObject* cart = trackkit::MeshChild(spot, "FlowerCart", trackkit::Cached("prop_flower_cart", [] {
    return trackkit::MeshBuilder()
        .AddBox({0, 0.55f, 0}, {0.6f, 0.4f, 1.1f}, Rgb(0.45f, 0.3f, 0.18f))
        .AddBox({0, 0.82f, -0.25f}, {0.5f, 0.18f, 0.45f}, Rgb(0.9f, 0.25f, 0.35f))
        .AddBox({0, 0.82f, 0.25f}, {0.5f, 0.18f, 0.45f}, Rgb(0.95f, 0.85f, 0.25f))
        .AddCylinder({0.32f, 0.3f, -0.4f}, 0.28f, 0.06f, Rgb(0.2f, 0.15f, 0.1f), 8, trackkit::Euler(0, 0, 90))
        .AddCylinder({0.32f, 0.3f, 0.4f}, 0.28f, 0.06f, Rgb(0.2f, 0.15f, 0.1f), 8, trackkit::Euler(0, 0, 90))
        .Build("flower_cart");
  }));
  engine::GameObject* table = trackkit::MeshChild(spot, "CafeTable", trackkit::Cached("prop_cafe_table", [] {
    return trackkit::MeshBuilder()
        .AddCylinder({0, 0.38f, 0}, 0.05f, 0.76f, Rgb(0.15f, 0.15f, 0.16f), 6)
        .AddCylinder({0, 0.77f, 0}, 0.38f, 0.04f, Rgb(0.92f, 0.9f, 0.85f), 10)
        .AddCylinder({0, 1.25f, 0}, 0.04f, 1.1f, Rgb(0.9f, 0.9f, 0.88f), 6)
        .AddWedge({0, 1.85f, 0}, {1.4f, 0.35f, 1.4f}, Rgb(0.8f, 0.2f, 0.18f))
        .AddBox({0.0f, 0.45f, -0.6f}, {0.4f, 0.06f, 0.4f}, Rgb(0.2f, 0.35f, 0.25f))
        .AddBox({0.0f, 0.45f, 0.6f}, {0.4f, 0.06f, 0.4f}, Rgb(0.2f, 0.35f, 0.25f))
        .Build("cafe_table");
  }));
  // Filled once both children exist. A further choice must be made under spot and listed here to
  // take part in the draw.
  pick->props = {cart, table};
}

}  // namespace

// The lantern is common to all models. In the branches, site.Prop entries can vary between
// placements, while Fixed pieces stay the same in every copy.
void OldTownProps(PropSite& site, const std::string& model) {
  const vec4 leaves = Rgb(0.32f, 0.55f, 0.26f), pigeon = Rgb(0.55f, 0.56f, 0.6f);
  LampPost(site, {0.3f, 0, -0.5f}, LampStyle::Lantern);
  if (model == "townhouse") {
    Building::Atrezo& awning = site.Prop("Awning", AwningMesh(Rgb(0.85f, 0.2f, 0.2f), Rgb(0.95f, 0.93f, 0.86f), 2.8f),
                                         {kFacadeX, 2.6f, -2}, 0, 20);
    // Prop sets only a yaw, so the slope is written into the first pose afterwards. The awning
    // mesh runs from x 0 to -1, which makes the facade edge the hinge: 12 degrees lowers the front
    // edge by about 0.21, the second pose's 28 degrees by about 0.47.
    awning.attr[0].rot = {0, 0, 12};
    awning.attr.push_back({{kFacadeX, 2.6f, -2}, {0, 0, 28}, vec3(0.0f), vec3(0.0f)});  // let further down
    Pigeons(site, {0.9f, 0, -3.0f}, pigeon, 30);
  } else if (model == "brick") {
    Firework(site, {kFacadeX + 2.5f, 10.4f, -2});
    Building::Atrezo& tree = site.Prop("Tree", TreeMesh(leaves), {0.95f, 0, -2.4f}, 0, 35);
    // The other pose moves the tree 0.6 along the lane and turns it, so repeated brick blocks look
    // less alike.
    tree.attr.push_back({{0.95f, 0, -3.0f}, {0, 200, 0}, vec3(0.0f), vec3(0.0f)});
  } else if (model == "shop") {
    DoorSpot(site, {1.35f, 0, -3.1f});
    site.Fixed(BenchMesh(Rgb(0.18f, 0.36f, 0.22f)), {1.55f, 0, -1.0f});
  } else if (model == "rowhouse") {
    site.Fixed(HydrantMesh(Rgb(0.95f, 0.75f, 0.15f)), {0.4f, 0, -2.2f});
    Pigeons(site, {1.0f, 0, -1.6f}, pigeon, 40);
    Ball(site, {1.4f, 0, -3.2f});
  }
}

}  // namespace game::props
