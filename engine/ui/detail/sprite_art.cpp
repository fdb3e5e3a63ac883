// Recipes of the generated sprites. Icons are drawn in a 100 x 100 design space (y up) and
// rasterized at kIconPixels; each has a darker copy shifted down under its face for the flat,
// slightly raised look of mobile game icons. White icons are meant to be tinted.
#include "engine/ui/detail/sprite_art.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/icon_painter.h"
#include "engine/ui/sprite_atlas.h"

namespace engine::detail {

namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

constexpr int kIconPixels = 160;
// 1.6 pixels per design unit, so a base 5 units deep shows as 8 pixels.
constexpr float kIconScale = kIconPixels / 100.0f;

// Reads 0xRRGGBB with alpha apart: 0xFF5A1F gives 255, 90 and 31, or about (1.0, 0.353, 0.122).
vec4 Hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

const vec4 kWhite(1.0f);
const vec4 kSheen(1.0f, 1.0f, 1.0f, 0.32f);

// These combine distances, negative being inside: min keeps what is in either shape, and max with
// -b keeps what is in a but not in b.
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }
// Turns an edge into a band reaching halfWidth to both sides: a circle of radius 57 with 6 becomes
// a ring from 51 to 63.
float Ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }

// Shape translated by `offset` (the raised look: a darker copy below the face).
Sdf Shift(const Sdf& s, vec2 offset) {
  // Moving the sample point back moves the shape forward. `s` is captured by value because the
  // returned function outlives the argument.
  return [s, offset](vec2 p) { return s(p - offset); };
}
Sdf Turn(const Sdf& s, float degrees) {
  // The point is turned the opposite way, so the shape itself turns by +degrees,
  // counter-clockwise, about the centre of the design space.
  return [s, degrees](vec2 p) { return s(Rotate(p, {50, 50}, -degrees)); };
}

// A face with a gradient and a darker base `depth` units under it.
void Raised(IconPainter& p, const Sdf& face, vec4 top, vec4 bottom, vec4 base, float y0, float y1, float depth = 4.0f) {
  // The base goes first, so the face hides all of it but the strip below. y0 and y1 should span
  // the face: a box centred at y 52 with half height 29 takes 23 and 81.
  p.Fill(Shift(face, {0, -depth}), base);
  p.FillGradient(face, top, bottom, y0, y1);
}

// Runs `draw` at once on a fresh, transparent painter, so icons cannot affect each other and the
// callback need not outlive this call.
void AddIcon(SpriteAtlas& atlas, const char* name, const std::function<void(IconPainter&)>& draw) {
  IconPainter p(kIconPixels, kIconPixels, kIconScale);
  draw(p);
  atlas.Add(name, kIconPixels, kIconPixels, p.Pixels());
}

// ---- shapes (pixel units) ---------------------------------------------------------------------

void AddShapes(SpriteAtlas& atlas) {
  {
    IconPainter p(16, 16);
    // A constant distance of -1 is inside everywhere, so every pixel gets full coverage up to the
    // border.
    p.Fill([](vec2) { return -1.0f; }, kWhite);
    atlas.Add("white", 16, 16, p.Pixels());
  }
  {
    IconPainter p(96, 96);
    // Spans 1 to 95, which leaves a one-pixel transparent rim for the soft edge. The 30-pixel
    // corners end at 31, short of the 40 passed to Add.
    p.Fill([](vec2 q) { return Box(q, {48, 48}, {47, 47}, 30); }, kWhite);
    atlas.Add("rounded", 96, 96, p.Pixels(), glm::vec4(40.0f));
  }
  {
    IconPainter p(96, 96);
    // The band runs from 42 to 47 around the centre, with an outer corner radius of 27.5 + 2.5 =
    // 30, so its outer edge coincides with that of "rounded". Change the two together.
    p.Fill([](vec2 q) { return Ring(Box(q, {48, 48}, {44.5f, 44.5f}, 27.5f), 2.5f); }, kWhite);
    atlas.Add("rounded_outline", 96, 96, p.Pixels(), glm::vec4(40.0f));
  }
  {
    // A raised button: white face over a grey base; tinting colours both.
    IconPainter p(96, 108);
    // The base covers y 1 to 93 and the face 13 to 107, leaving a lip of 12 pixels visible under
    // the face.
    p.Fill([](vec2 q) { return Box(q, {48, 47}, {47, 46}, 30); }, Hex(0xA8A8A8));
    p.FillGradient([](vec2 q) { return Box(q, {48, 60}, {47, 47}, 30); }, kWhite, Hex(0xF0F0F0), 13, 107);
    p.Fill([](vec2 q) { return Cut(Box(q, {48, 60}, {39, 39}, 24), -(q.y - 78)); }, vec4(1, 1, 1, 0.18f));
    atlas.Add("button", 96, 108, p.Pixels(), glm::vec4(40.0f, 52.0f, 40.0f, 40.0f));
  }
  {
    IconPainter p(128, 128);
    p.Fill([](vec2 q) { return Circle(q, {64, 64}, 63); }, kWhite);
    atlas.Add("circle", 128, 128, p.Pixels());
  }
  {
    IconPainter p(128, 128);
    // The outer radius, 57 + 6 = 63, matches "circle", so the two line up when drawn at the same
    // size.
    p.Fill([](vec2 q) { return Ring(Circle(q, {64, 64}, 57), 6); }, kWhite);
    atlas.Add("ring", 128, 128, p.Pixels());
  }
  {
    IconPainter p(128, 128);
    // The box spans 24 to 104 and the fade reaches 20 further, to 4 and 124, so it ends before the
    // border of the texture.
    p.Soft([](vec2 q) { return Box(q, {64, 64}, {40, 40}, 22); }, 20.0f, kWhite);
    atlas.Add("shadow", 128, 128, p.Pixels(), glm::vec4(62.0f));
  }
  {
    IconPainter p(128, 128);
    // Squared falloff: 1 at the centre, 0.25 at half the radius and 0 from 63 pixels outwards, so
    // the corners stay clear.
    p.Paint([](vec2 q) { float t = std::max(0.0f, 1.0f - glm::length(q - vec2(64)) / 63.0f); return t * t; }, kWhite);
    atlas.Add("glow", 128, 128, p.Pixels());
  }
  {
    IconPainter p(16, 64);
    // Alpha rises from the bottom row to the top; sampled at pixel centres it runs from 0.5/64 to
    // 63.5/64, not quite 0 to 1.
    p.Paint([](vec2 q) { return q.y / 64.0f; }, kWhite);
    atlas.Add("gradient", 16, 64, p.Pixels());
  }
}

// ---- icons (design units) ---------------------------------------------------------------------

void AddCurrencyIcons(SpriteAtlas& atlas) {
  AddIcon(atlas, "coin", [](IconPainter& p) {
    Sdf disc = [](vec2 q) { return Circle(q, {50, 52}, 45); };
    Raised(p, disc, Hex(0xFFE25C), Hex(0xFFB319), Hex(0xC77700), 8, 96, 5);
    p.Fill([](vec2 q) { return Ring(Circle(q, {50, 52}, 35), 2.6f); }, Hex(0xE08E00));
    // Shapes' corners are built once, not per pixel.
    p.Fill([star = StarPoints({50, 51}, 23, 10.5f, 5)](vec2 q) { return Polygon(q, star) - 1.5f; }, Hex(0xE08E00));
    // The second disc is shifted right and down, so what is left of the first is a crescent along
    // its upper left rim.
    p.Fill([](vec2 q) { return Cut(Circle(q, {50, 52}, 41), Circle(q, {57, 45}, 41)); }, kSheen);
  });
  AddIcon(atlas, "bill", [](IconPainter& p) {
    Sdf note = [](vec2 q) { return Box(q, {50, 52}, {46, 29}, 7); };
    Raised(p, note, Hex(0x74E07E), Hex(0x3DBB52), Hex(0x23863A), 23, 81, 5);
    p.Fill([](vec2 q) { return Ring(Box(q, {50, 52}, {38, 21}, 4), 1.6f); }, Hex(0x239A3C, 0.6f));
    p.Fill([](vec2 q) { return Union(Circle(q, {22, 52}, 5), Circle(q, {78, 52}, 5)); }, Hex(0x239A3C, 0.6f));
    p.Fill([](vec2 q) { return Circle(q, {50, 52}, 15.5f); }, Hex(0x239A3C));
    // Text draws nothing when the bold font cannot be read, so the icon must still make sense
    // without the sign.
    p.Text("$", {50, 52}, 30, kWhite);
    p.Fill([](vec2 q) { return Cut(Box(q, {50, 52}, {42, 25}, 5), -(q.y - 64)); }, vec4(1, 1, 1, 0.16f));
  });
  AddIcon(atlas, "multiplier", [](IconPainter& p) {
    Sdf disc = [](vec2 q) { return Circle(q, {50, 52}, 45); };
    Raised(p, disc, Hex(0xFFA645), Hex(0xFF5A1F), Hex(0xB83A0A), 8, 96, 5);
    p.Fill([](vec2 q) { return Ring(Circle(q, {50, 52}, 38), 2.0f); }, vec4(1, 1, 1, 0.35f));
    p.Text("x2", {50, 51}, 42, kWhite, 2.5f, Hex(0xA8340A));
    p.Fill([](vec2 q) { return Cut(Circle(q, {50, 52}, 41), Circle(q, {56, 46}, 41)); }, vec4(1, 1, 1, 0.22f));
  });
}

void AddPowerUpIcons(SpriteAtlas& atlas) {
  // Painted from the cap down, each part over the one before: the neck spans y 71 to 83 and the
  // body, which ends at 75, hides its lower end.
  AddIcon(atlas, "nitro", [](IconPainter& p) {
    Raised(p, [](vec2 q) { return Box(q, {50, 88}, {15, 6}, 3); }, Hex(0xF2F5F9), Hex(0xC5CDD8), Hex(0x8C97A6), 82, 94, 2.5f);
    p.Fill([](vec2 q) { return Box(q, {50, 77}, {9, 6}, 1.5f); }, Hex(0x174FA8));
    Sdf body = [](vec2 q) { return Box(q, {50, 41}, {24, 34}, 12); };
    Raised(p, body, Hex(0x62B8FF), Hex(0x2A7FF0), Hex(0x174FA8), 7, 75, 4);
    std::vector<vec2> bolt{{56, 66}, {36, 38}, {48, 38}, {42, 14}, {65, 45}, {53, 45}, {60, 66}};
    // The same bolt is filled twice, grown by 2.6 and then by 0.8, which leaves a dark outline 1.8
    // units wide. Subtracting from the distance also rounds the corners.
    p.Fill([bolt](vec2 q) { return Polygon(q, bolt) - 2.6f; }, Hex(0x174FA8));
    p.Fill([bolt](vec2 q) { return Polygon(q, bolt) - 0.8f; }, Hex(0xFFE14D));
    p.Fill([](vec2 q) { return Segment(q, {34, 64}, {34, 22}, 3.2f); }, kSheen);
  });
  AddIcon(atlas, "shield", [](IconPainter& p) {
    std::vector<vec2> outer{{50, 92}, {84, 82}, {84, 52}, {50, 8}, {16, 52}, {16, 82}};
    std::vector<vec2> inner{{50, 82}, {74, 75}, {74, 53}, {50, 21}, {26, 53}, {26, 75}};
    Sdf shape = [outer](vec2 q) { return Polygon(q, outer) - 4; };
    Raised(p, shape, Hex(0x52AAFF), Hex(0x1F6FE5), Hex(0x124AA6), 6, 96, 4);
    // The max with q.x - 50 keeps the left half and the next fill keeps the right. The seam at x =
    // 50 falls on pixel border 80 (50 * 1.6), so each pixel belongs fully to one half and no gap
    // shows.
    p.Fill([inner](vec2 q) { return std::max(Polygon(q, inner) - 2, q.x - 50); }, Hex(0x9AD2FF));
    p.Fill([inner](vec2 q) { return std::max(Polygon(q, inner) - 2, 50 - q.x); }, Hex(0x63B4FF));
    p.Fill([star = StarPoints({50, 56}, 15, 6.5f, 5)](vec2 q) { return Polygon(q, star) - 1; }, kWhite);
  });
  AddIcon(atlas, "magnet", [](IconPainter& p) {
    Sdf body = [](vec2 q) {
      // The upper half of a ring from radius 13 to 38. The legs span y 30 to 58 and so meet it at
      // its cut.
      float top = std::max(Ring(Circle(q, {50, 58}, 25.5f), 12.5f), 58 - q.y);
      float legs = Union(Box(q, {25, 44}, {12.5f, 14}, 0), Box(q, {75, 44}, {12.5f, 14}, 0));
      return Union(top, legs);
    };
    Sdf tips = [](vec2 q) { return Union(Box(q, {25, 24}, {12.5f, 7}, 2), Box(q, {75, 24}, {12.5f, 7}, 2)); };
    // Turn is applied inside Raised, so the base still drops straight down and the gradient stays
    // vertical. Body and tips need the same angle to stay joined.
    Raised(p, Turn(body, -30), Hex(0xFF5A4F), Hex(0xD92B21), Hex(0x9E1A14), 10, 90, 4);
    Raised(p, Turn(tips, -30), Hex(0xF6F8FA), Hex(0xB7C0CC), Hex(0x7E8896), 10, 40, 4);
    p.Fill(Turn([](vec2 q) { return std::max(Ring(Circle(q, {50, 58}, 32), 2.2f), 62 - q.y); }, -30), kSheen);
  });
  AddIcon(atlas, "lock", [](IconPainter& p) {
    Sdf shackle = [](vec2 q) {
      float arc = std::max(Ring(Circle(q, {50, 64}, 19), 6), 64 - q.y);
      return Union(arc, Union(Box(q, {31, 56}, {6, 9}, 0), Box(q, {69, 56}, {6, 9}, 0)));
    };
    // The shackle comes first because its legs reach down to y 47, where the body, with its top at
    // 59, covers their ends.
    Raised(p, shackle, Hex(0xEEF1F5), Hex(0xAAB4C1), Hex(0x76808E), 44, 90, 3);
    Sdf body = [](vec2 q) { return Box(q, {50, 34}, {31, 25}, 8); };
    Raised(p, body, Hex(0xFFD84D), Hex(0xF4A41C), Hex(0xB86E00), 9, 59, 4);
    std::vector<vec2> keyhole{{46, 37}, {54, 37}, {56.5f, 22}, {43.5f, 22}};
    p.Fill([keyhole](vec2 q) { return Union(Circle(q, {50, 39}, 6.5f), Polygon(q, keyhole) - 1); }, Hex(0x8A5200));
    p.Fill([](vec2 q) { return Cut(Box(q, {50, 34}, {27, 21}, 5), -(q.y - 46)); }, vec4(1, 1, 1, 0.22f));
  });
  AddIcon(atlas, "star", [](IconPainter& p) {
    auto pts = StarPoints({50, 50}, 47, 22, 5);
    // Tips at radius 47 grow by 3, so the top one touches y 100; a larger radius or rounding would
    // be cut off by the image.
    Sdf star = [pts](vec2 q) { return Polygon(q, pts) - 3; };
    Raised(p, star, Hex(0xFFE45E), Hex(0xFFAF14), Hex(0xC77400), 6, 98, 4);
    auto inner = StarPoints({50, 50}, 30, 14, 5);
    p.Fill([inner](vec2 q) { return std::max(Polygon(q, inner) - 2, q.x - 50); }, vec4(1, 1, 1, 0.28f));
  });
  AddIcon(atlas, "box", [](IconPainter& p) {
    Sdf body = [](vec2 q) { return Box(q, {50, 38}, {38, 30}, 6); };
    Raised(p, body, Hex(0xB06CFF), Hex(0x7A3FE6), Hex(0x4E22A8), 8, 68, 4);
    Sdf lid = [](vec2 q) { return Box(q, {50, 72}, {44, 10}, 5); };
    // The lid starts at y 62, below the body's top at 68, and its base falls on the body as a
    // shaded strip.
    Raised(p, lid, Hex(0xC994FF), Hex(0x9556F2), Hex(0x4E22A8), 62, 82, 4);
    // One fill covers both boxes, so the band runs on from body to lid; it must follow both of
    // them.
    p.Fill([](vec2 q) { return Union(Box(q, {50, 38}, {7, 30}, 0), Box(q, {50, 72}, {7, 10}, 0)); }, Hex(0xFFC83D));
    p.Fill([](vec2 q) { return Union(Circle(q, {42, 86}, 7), Circle(q, {58, 86}, 7)); }, Hex(0xFFC83D));
    p.Text("?", {50, 39}, 40, kWhite, 3.0f, Hex(0x4E22A8));
  });
  AddIcon(atlas, "heart", [](IconPainter& p) {
    // The triangle is built once in the capture and joined to two discs; its rounding of 2 softens
    // the lower point.
    Sdf heart = [tip = std::vector<vec2>{{14, 56}, {86, 56}, {50, 14}}](vec2 q) {
      float lobes = Union(Circle(q, {33, 62}, 21), Circle(q, {67, 62}, 21));
      return Union(lobes, Polygon(q, tip) - 2);
    };
    Raised(p, heart, Hex(0xFF6F7D), Hex(0xE8263D), Hex(0xA3162A), 12, 84, 4);
    p.Fill([](vec2 q) { return Circle(q, {32, 66}, 8); }, kSheen);
  });
}

void AddWhiteIcons(SpriteAtlas& atlas) {
  AddIcon(atlas, "arrow", [](IconPainter& p) {
    std::vector<vec2> head{{50, 82}, {86, 50}, {50, 18}};
    // The shaft runs to x 58 and the head starts near 50, so they overlap without a seam.
    p.Fill([head](vec2 q) { return Union(Box(q, {36, 50}, {22, 9.5f}, 4), Polygon(q, head) - 4); }, kWhite);
  });
  AddIcon(atlas, "pause", [](IconPainter& p) {
    p.Fill([](vec2 q) { return Union(Box(q, {34, 50}, {10, 33}, 5), Box(q, {66, 50}, {10, 33}, 5)); }, kWhite);
  });
  // Shared by both sound icons, so the speaker keeps the same place and size when one replaces the
  // other.
  auto speaker = [cone = std::vector<vec2>{{26, 63}, {50, 85}, {50, 15}, {26, 37}}](vec2 q) {
    return Union(Box(q, {22, 50}, {10, 13}, 3), Polygon(q, cone) - 2.5f);
  };
  auto wedge = [](vec2 q) {
    vec2 d = q - vec2(44, 50);
    const float s = 0.766f, c = 0.643f;  // +-50 degrees around +x
    // Intersects two half-planes, negative between the rays. From the apex (44,50), the point
    // (64,50) gives about -15.3, inside, and (44,70) gives about 12.9, outside.
    return std::max(d.y * c - d.x * s, -d.y * c - d.x * s);
  };
  AddIcon(atlas, "sound_on", [speaker, wedge](IconPainter& p) {
    p.Fill([speaker, wedge](vec2 q) {
      // Both rings are centred on the wedge's apex, so the cut leaves arcs with ends that point
      // back at the speaker.
      float waves = Union(Ring(Circle(q, {44, 50}, 20), 5), Ring(Circle(q, {44, 50}, 36), 5));
      return Union(speaker(q), std::max(waves, wedge(q)));
    }, kWhite);
  });
  AddIcon(atlas, "sound_off", [speaker](IconPainter& p) {
    p.Fill([speaker](vec2 q) {
      float cross = Union(Segment(q, {64, 36}, {88, 64}, 5.5f), Segment(q, {64, 64}, {88, 36}, 5.5f));
      return Union(speaker(q), cross);
    }, kWhite);
  });
  AddIcon(atlas, "play", [](IconPainter& p) {
    std::vector<vec2> triangle{{32, 80}, {80, 50}, {32, 20}};
    // The rounding also adds 7 units on each side, so this triangle from x 32 to 80 really covers
    // 25 to 87.
    p.Fill([triangle](vec2 q) { return Polygon(q, triangle) - 7; }, kWhite);
  });
  AddIcon(atlas, "close", [](IconPainter& p) {
    p.Fill([](vec2 q) { return Union(Segment(q, {24, 24}, {76, 76}, 10), Segment(q, {24, 76}, {76, 24}, 10)); }, kWhite);
  });
  AddIcon(atlas, "check", [](IconPainter& p) {
    p.Fill([](vec2 q) { return Union(Segment(q, {18, 52}, {40, 29}, 9.5f), Segment(q, {40, 29}, {83, 74}, 9.5f)); }, kWhite);
  });
  AddIcon(atlas, "gear", [](IconPainter& p) {
    p.Fill([](vec2 q) {
      float d = Circle(q, {50, 50}, 31);
      // Turning the sample point brings each of the eight teeth, 45 degrees apart, onto the one
      // box at the top. The box starts at y 72, inside the disc's edge at 81, so no tooth is
      // detached.
      for (int i = 0; i < 8; ++i) d = Union(d, Box(Rotate(q, {50, 50}, -45.0f * i), {50, 81}, {8, 9}, 2.5f));
      // The hole is cut after the teeth are joined, as is the plus in the bubble below; both are
      // transparent, so the background shows through.
      return Cut(d, Circle(q, {50, 50}, 13));
    }, kWhite);
  });
  // A speech bubble with a plus: "follow us".
  AddIcon(atlas, "bubble", [](IconPainter& p) {
    p.Fill([tail = std::vector<vec2>{{26, 34}, {48, 34}, {20, 12}}](vec2 q) {
      float body = Box(q, {50, 56}, {40, 28}, 16);
      float plus = Union(Box(q, {50, 56}, {14, 4.5f}, 2), Box(q, {50, 56}, {4.5f, 14}, 2));
      return Cut(Union(body, Polygon(q, tail) - 1), plus);
    }, kWhite);
  });
}

}  // namespace

void PaintDefaultSprites(SpriteAtlas& atlas) {
  AddShapes(atlas);
  AddCurrencyIcons(atlas);
  AddPowerUpIcons(atlas);
  AddWhiteIcons(atlas);
}

}  // namespace engine::detail
