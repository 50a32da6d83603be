// The shipped pictures' gradients as the game draws them. SDL2_image's SVG
// rasteriser reads a gradient's plain-number coordinates in pixels, not as
// fractions of the shape: "y2=1" ended a sky's gradient one pixel below its
// top and left the whole sky the last stop's colour. Each case names a point
// of a picture and the colour the file's gradient gives it there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

struct Colour {
  int r, g, b;
};

// The gradient's colour at fraction t between two stops, seen through `alpha` over `under`.
engine::sdl::Rgba mix(Colour a, Colour b, float t, float alpha = 1.0f, Colour under = {0, 0, 0}) {
  auto channel = [&](int x, int y, int u) {
    const float c = x + (y - x) * t;
    return static_cast<std::uint8_t>(c * alpha + u * (1.0f - alpha) + 0.5f);
  };
  return {channel(a.r, b.r, under.r), channel(a.g, b.g, under.g), channel(a.b, b.b, under.b), 255};
}

// One sprite of the game's art at its own size in the middle of a 1920x1080
// frame, drawn over `under` by the game's painter and sprite cache.
struct ArtDrawn {
  ArtDrawn(const std::string& sprite, Colour under) {
    engine::sdl::PainterOptions options;
    options.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets/sprites";
    target = std::make_unique<engine::sdl::OffscreenTarget>(world.engine(), 1920, 1080, options);
    const auto c = [](int v) { return std::to_string(v / 255.0f); };
    world.load(R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4,
                "background": [)" + c(under.r) + "," + c(under.g) + "," + c(under.b) + R"(, 1]}]},
               {"id": "art", "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite + R"("}]}]})");
    world.frames(1);
    target->draw();
    for (const auto& e : world.errors()) ADD_FAILURE() << e;
  }
  // The pixel at (x, y) of a w x h picture, from its top left.
  engine::sdl::Rgba at(int w, int h, int x, int y) const { return target->pixel(960 - w / 2 + x, 540 - h / 2 + y); }
  TestWorld world;
  std::unique_ptr<engine::sdl::OffscreenTarget> target;
};

// Every sky runs from its top colour at the picture's top row to its low colour at its bottom row.
TEST(ShippedGradients, EachSkyFadesFromItsTopColourDownToItsLowOne) {
  const struct {
    const char* sprite;
    Colour top, low;
    int x, high, low_y;  // a column, and a high and a low row of it where nothing covers the sky
  } skies[] = {
      {"backgrounds/loading", {0x5b, 0x3f, 0xa8}, {0xff, 0x9f, 0xc0}, 960, 0, 600},  // purple night to pink at the hills
      {"backgrounds/splash", {0x6e, 0xc6, 0xff}, {0xd8, 0xf1, 0xff}, 960, 0, 600},
      {"backgrounds/road", {0x6e, 0xc6, 0xff}, {0xe0, 0xf4, 0xff}, 960, 0, 360},
      {"backgrounds/fuel_station", {0x8f, 0xd3, 0xff}, {0xe8, 0xf8, 0xff}, 960, 0, 540},
      {"backgrounds/main_menu", {0x8f, 0xd3, 0xff}, {0xe8, 0xf8, 0xff}, 960, 0, 780},
      // Between the spotlights, under the curtain's valance.
      {"backgrounds/car_selection", {0xff, 0xb3, 0xd1}, {0xff, 0xf3, 0xd6}, 700, 100, 660},
      {"backgrounds/customer_street", {0x8f, 0xd3, 0xff}, {0xff, 0xf3, 0xd6}, 960, 0, 780},
  };
  for (const auto& sky : skies) {
    SCOPED_TRACE(sky.sprite);
    const ArtDrawn drawn(sky.sprite, {0, 0, 0});
    for (const int y : {sky.high, sky.low_y}) {
      EXPECT_TRUE(near(drawn.at(1920, 1080, sky.x, y), mix(sky.top, sky.low, (y + 0.5f) / 1080), 6)) << "row " << y;
    }
  }
}

// The gauge, the car's shadow and the wash's sparkle, at points where their gradients say what shows.
TEST(ShippedGradients, TheGaugeShadowAndSparkleShowTheirGradients) {
  constexpr Colour kBlack{0, 0, 0}, kWhite{255, 255, 255};
  constexpr Colour kGaugeFull{0x7a, 0xc9, 0x43}, kGaugeMid{0xff, 0xd2, 0x3f}, kGaugeEmpty{0xff, 0x5a, 0x5f};
  constexpr Colour kShadow{0x1a, 0x10, 0x30}, kShine{0xff, 0xf6, 0xb0};
  const struct {
    const char* what;
    const char* sprite;
    int w, h;  // the picture's size
    Colour under;
    int x, y;
    engine::sdl::Rgba want;
  } cases[] = {
      // Green when full at the top, yellow at 60 %, red at the bottom.
      {"fuel gauge, top", "fuel/gauge_fill", 80, 420, kBlack, 60, 30, mix(kGaugeFull, kGaugeMid, 30.5f / 252)},
      {"fuel gauge, at its middle stop", "fuel/gauge_fill", 80, 420, kBlack, 60, 252, mix(kGaugeMid, kGaugeEmpty, 0.5f / 168)},
      // A car's shadow is darkest under the middle of the car and fades out to its ends.
      {"shadow, middle", "cars/shadow", 440, 70, kWhite, 220, 35, mix(kShadow, kShadow, 0, 0.5f, kWhite)},
      {"shadow, near an end", "cars/shadow", 440, 70, kWhite, 56, 35,
       mix(kShadow, kShadow, 0, 0.3f * (1 - (163.5f / 218 - 0.7f) / 0.3f), kWhite)},
      // The wash's sparkle has a soft yellow halo around its star.
      {"sparkle halo", "wash/shine_spot", 140, 140, kBlack, 44, 44,
       mix(kShine, kShine, 0, 0.7f * (1 - (std::hypot(25.5f, 25.5f) / 68 - 0.5f) / 0.5f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ArtDrawn drawn(c.sprite, c.under);
    EXPECT_TRUE(near(drawn.at(c.w, c.h, c.x, c.y), c.want, 6));
  }
}

}  // namespace
}  // namespace taxi_test
