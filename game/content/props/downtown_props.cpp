// Downtown's sidewalks: modern lamp masts, planters and benches, red hydrants, parked
// scooters, lit billboards on the low roofs and fireworks on the corner shops.
#include "game/content/props/props_kit.h"

namespace game::props {

using trackkit::Rgb;

// The lamp and the hydrant are set before the model is tested, so an unknown model gets just those
// two.
void DowntownProps(PropSite& site, const std::string& model) {
  const vec4 green = Rgb(0.25f, 0.52f, 0.3f), teal = Rgb(0.1f, 0.55f, 0.75f);
  LampPost(site, {0.35f, 0, -0.4f}, LampStyle::Modern);
  site.Fixed(HydrantMesh(Rgb(0.8f, 0.14f, 0.1f)), {0.4f, 0, -2.6f});
  if (model == "tower") {
    Planter(site, {1.3f, 0, -2.2f}, green);
    Scooter(site, {0.95f, 0, -3.2f}, teal, 3);
  } else if (model == "office") {
    Building::Atrezo& tree = site.Prop("Tree", TreeMesh(green), {0.9f, 0, -2.0f}, 0, 35);
    // A second pose, 0.6 further along z and turned by 120 degrees. Its two zero vectors keep the
    // tree still.
    tree.attr.push_back({{0.9f, 0, -1.4f}, {0, 120, 0}, vec3(0.0f), vec3(0.0f)});
    Ball(site, {1.5f, 0, -3.3f});
  } else if (model == "shop") {
    site.Fixed(BenchMesh(Rgb(0.55f, 0.36f, 0.2f)), {1.5f, 0, -2.6f});
    Scooter(site, {0.9f, 0, -1.2f}, Rgb(0.9f, 0.9f, 0.92f), 2);
    Firework(site, {kFacadeX + 2.5f, 4.4f, -2.5f});
  } else if (model == "hotel") {
    // The frame is fixed while the sign stays a separate prop, because a merged mesh could not
    // flash alone. The panel's front is at x 2.98 and the sign spans 2.88 to 2.92, so the two
    // don't fight for depth.
    site.fixed.AddMesh(*BillboardMesh(Rgb(0.2f, 0.2f, 0.24f)), glm::translate(glm::mat4(1.0f), vec3(kFacadeX + 1.0f, 6.0f, -2)));
    Building::Atrezo& sign = site.Prop("Sign", SignMesh(Rgb(0.95f, 0.25f, 0.45f), Rgb(1, 1, 1), 3.4f), {kFacadeX + 0.9f, 8.9f, -2}, 0, 0,
                                       trackkit::Glow());
    sign.addFlashEffect = {true, 0.5f};
    site.Fixed(BenchMesh(Rgb(0.4f, 0.42f, 0.45f)), {1.5f, 0, -2.6f});
  }
}

}  // namespace game::props
