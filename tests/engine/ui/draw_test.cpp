// What the UI draws: radial fill geometry, 9-slicing, draw order by panel and widget depth,
// mask clip rectangles, and the generated atlas.
#include <cmath>

#include "engine/render/texture.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Takes every three vertices as one triangle and adds up half the absolute cross product of two
// edges. The absolute value makes winding irrelevant, and since overlapping triangles count twice,
// a fill that covers some spot twice comes out too large.
float Area(const std::vector<CanvasVertex>& v) {
  float a = 0.0f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    glm::vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
  }
  return a;
}

TEST(RadialFill, CoversTheSweptPartClockwiseFromTheTop) {
  // Laid out as x, y, width, height, so the whole rect covers 100 * 100 = 10000 and each expected
  // area below is amount * 10000.
  const glm::vec4 rect{-50, -50, 100, 100};  // centred on the origin
  struct Case {
    float amount;
    bool invert;
    float area;
    glm::vec2 lo, hi;  // bounds of the vertices
  };
  // An eighth of a turn ends exactly at the corner (50, 50): the triangle (0, 0), (0, 50), (50,
  // 50) has the area 50 * 50 / 2 = 1250. Its bounds equal those of the full quarter, so only the
  // area tells these two cases apart.
  const Case cases[] = {
      {0.0f, false, 0.0f, {0, 0}, {0, 0}},
      {0.125f, false, 1250.0f, {0, 0}, {50, 50}},
      {0.25f, false, 2500.0f, {0, 0}, {50, 50}},     // top-right quarter
      {0.25f, true, 2500.0f, {-50, 0}, {0, 50}},     // counter-clockwise: top-left
      {0.5f, false, 5000.0f, {0, -50}, {50, 50}},
      {1.0f, false, 10000.0f, {-50, -50}, {50, 50}},
  };
  for (const Case& c : cases) {
    std::vector<CanvasVertex> v;
    RadialFillTriangles(rect, {0, 0, 1, 1}, c.amount, c.invert, glm::vec4(1), v);
    EXPECT_NEAR(Area(v), c.area, 0.01f) << c.amount;
    // An empty fill must emit no vertices at all. There are then no bounds to compare, and lo and
    // hi would keep their starting values, so the case ends here.
    if (c.amount == 0.0f) {
      EXPECT_TRUE(v.empty());
      continue;
    }
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const CanvasVertex& x : v) {
      lo = glm::min(lo, x.position);
      hi = glm::max(hi, x.position);
      // uvs follow positions over the rect
      EXPECT_NEAR(x.uv.x, (x.position.x + 50) / 100, 1e-5f);
      // The uv rect passed in is the full 0..1, so -50 maps to 0 and 50 to 1 on both axes.
      EXPECT_NEAR(x.uv.y, (x.position.y + 50) / 100, 1e-5f);
    }
    EXPECT_NEAR(lo.x, c.lo.x, 1e-3f) << c.amount;
    EXPECT_NEAR(lo.y, c.lo.y, 1e-3f) << c.amount;
    EXPECT_NEAR(hi.x, c.hi.x, 1e-3f) << c.amount;
    EXPECT_NEAR(hi.y, c.hi.y, 1e-3f) << c.amount;
  }
}

class DrawTest : public UITest {};

TEST_F(DrawTest, OrderFollowsPanelThenWidgetDepthAndMasksClip) {
  Panel* top = Make<Panel>("top", nullptr, {0, 0}, {10, 10}, 5);
  Panel* bottom = Make<Panel>("bottom", nullptr, {0, 0}, {10, 10}, 1);
  auto sprite = [&](const char* name, Transform* parent, int depth) {
    Sprite* s = Make<Sprite>(name, parent, {0, 0}, {100, 100}, depth);
    s->spriteName = "white";
    return s;
  };
  Sprite* a = sprite("a", top->transform(), 0);
  Sprite* b = sprite("b", bottom->transform(), 99);
  Sprite* c = sprite("c", bottom->transform(), 3);
  Sprite* d = sprite("d", bottom->transform(), 3);  // same depth as c: hierarchy order
  Mask* mask = Make<Mask>("mask", top->transform(), {200, 0}, {100, 60}, 1);
  Sprite* inside = sprite("inside", mask->transform(), 2);
  Frames();

  // One entry per command, so the comparison also demands that each sprite makes exactly one
  // command and that panels and the mask make none. The panel of depth 1 goes first with c, d (3)
  // and b (99), then the panel of depth 5 with a (0) and inside (2): b comes before a although its
  // own depth is far higher.
  std::vector<const Widget*> order;
  for (const DrawCommand& cmd : root->drawList().commands) order.push_back(cmd.widget);
  EXPECT_EQ(order, (std::vector<const Widget*>{c, d, b, a, inside}));

  const DrawCommand* clipped = root->drawList().CommandsOf(inside)[0];
  ASSERT_TRUE(clipped->clipped);
  glm::vec2 centre = ScreenOf({200, 0});
  float ppu = root->pixelsPerUnit();
  // The clip is x, y, width, height in screen pixels, starting at the lower corner: the mask's
  // centre minus half of its 100 x 60 size. The sprite inside is 100 high, so a height of 60 can
  // only come from the mask.
  EXPECT_NEAR(clipped->clip.x, centre.x - 50 * ppu, 1e-3f);
  EXPECT_NEAR(clipped->clip.y, centre.y - 30 * ppu, 1e-3f);
  EXPECT_NEAR(clipped->clip.z, 100 * ppu, 1e-3f);
  EXPECT_NEAR(clipped->clip.w, 60 * ppu, 1e-3f);
  EXPECT_FALSE(root->drawList().CommandsOf(a)[0]->clipped);
  // The mask follows its size the next frame; an alpha texture shapes it over the same rect.
  mask->SetSize({50, 60});
  mask->alphaTexture = Texture::Create(4, 4);
  Frames();
  // Fetched again after Frames(), because the new size and texture show only in the commands of
  // the later frame.
  const DrawCommand* shaped = root->drawList().CommandsOf(inside)[0];
  EXPECT_NEAR(shaped->clip.z, 50 * ppu, 1e-3f);
  EXPECT_EQ(shaped->mask, mask->alphaTexture.get());
  EXPECT_EQ(shaped->maskRect, shaped->clip);
}

TEST_F(DrawTest, SlicedSpriteKeepsItsCornersAndButtonsTintSprites) {
  Sprite* s = Make<Sprite>("panel", nullptr, {0, 0}, {400, 200});
  s->spriteName = "rounded";
  s->type = SpriteType::Sliced;
  s->sliceScale = 0.5f;
  s->color = {0.2f, 0.6f, 1.0f, 1.0f};
  Button* button = s->gameObject()->AddComponent<Button>();
  button->disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
  // Without a fade the disabled colour is reached at once; otherwise the vertices read below could
  // hold a colour partway between the two.
  button->colorFadeSeconds = 0.0f;
  Frames();
  const DrawList& list = root->drawList();
  auto cmds = list.CommandsOf(s);
  ASSERT_EQ(cmds.size(), 1u);
  // Nine patches of two triangles each, 54 vertices in a single command.
  EXPECT_EQ(cmds[0]->count, 9u * 6u);
  // The bottom-left patch is the atlas border times sliceScale, in screen px.
  const SpriteInfo* info = SpriteAtlas::Default().Find("rounded");
  ASSERT_NE(info, nullptr);
  float ppu = root->pixelsPerUnit();
  // Within a patch's six vertices, 0 and 2 are opposite corners, so their difference is the size
  // of the patch.
  const CanvasVertex* v = &list.vertices[cmds[0]->first];
  EXPECT_NEAR(v[2].position.x - v[0].position.x, info->border.x * 0.5f * ppu, 1e-3f);
  EXPECT_NEAR(v[2].position.y - v[0].position.y, info->border.y * 0.5f * ppu, 1e-3f);
  EXPECT_NEAR(v[0].color.b, 1.0f, 1e-5f);

  button->SetIsEnabled(false);
  Frames();
  // The sprite's own blue is 1.0, so the disabled colour's 0.5 arrives undiminished in the vertex.
  EXPECT_NEAR(root->drawList().vertices[root->drawList().CommandsOf(s)[0]->first].color.b, 0.5f, 1e-5f);
}

TEST(SpriteAtlas, GeneratesEveryNamedShapeAndIcon) {
  const SpriteAtlas& atlas = SpriteAtlas::Default();
  ASSERT_NE(atlas.texture(), nullptr);
  for (const char* name : {"white", "rounded", "circle", "ring", "coin", "bill", "nitro", "shield", "magnet",
                           "multiplier", "lock", "arrow", "star", "box", "pause", "sound_on", "sound_off"}) {
    const SpriteInfo* s = atlas.Find(name);
    ASSERT_NE(s, nullptr) << name;
    // Something opaque in the middle region, transparent at the corners (except solids).
    glm::vec4 corner = atlas.texture()->GetPixel(s->rect.x, s->rect.y);
    int opaque = 0;
    // Samples every fourth pixel in both directions, with the rect read as x, y, width, height in
    // atlas pixels. One nearly opaque sample is enough.
    for (int y = 0; y < s->rect.w; y += 4)
      for (int x = 0; x < s->rect.z; x += 4)
        if (atlas.texture()->GetPixel(s->rect.x + x, s->rect.y + y).a > 0.9f) ++opaque;
    EXPECT_GT(opaque, 0) << name;
    // Converted to std::string because comparing two const char* would compare addresses, not
    // text.
    if (std::string(name) != "white" && std::string(name) != "rounded") {
      EXPECT_LT(corner.a, 0.05f) << name;
    }
  }
}

}  // namespace
}  // namespace engine::test
