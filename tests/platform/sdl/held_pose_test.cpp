// Sprites drawn the same way frame after frame are copied from a raster
// made for that pose (size, turn, flips, colour). They must look as they did
// on their first frames, when they were scaled and turned at drawing time.

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

using engine::sdl::Rgba;

// Past the frames after which a held pose gets its own raster.
constexpr int kHeldFrames = 12;

// The fixture's squares plus a square that is red on its left half and blue
// on its right, so that flips and turns show.
class HeldSprites {
 public:
  HeldSprites() {
    dir_ = std::filesystem::temp_directory_path() / ("taxi_held_" + std::to_string(::getpid()) + "_" +
                                                     std::to_string(next_++));
    std::filesystem::create_directories(dir_);
    write("red_square", "<rect width='100' height='100' fill='#ff0000'/>");
    write("two_tone", "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' fill='#0000ff'/>");
    write("green_bar", "<rect width='400' height='200' fill='#00ff00'/>", 400, 200);
    write("two_tone_foot", "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' fill='#0000ff'/>");
  }
  // The manifest that gives "two_tone_foot" its pivot at the bottom middle.
  static void write_manifest(const std::filesystem::path& assets_dir) {
    std::filesystem::create_directories(assets_dir / "sprites");
    std::ofstream(assets_dir / "sprites" / "manifest.json")
        << R"({"sprites": {"two_tone_foot": {"width": 100, "height": 100, "pivot": [0.5, 0], "pixels_per_unit": 100}}})";
  }
  ~HeldSprites() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  engine::sdl::PainterOptions options(std::size_t budget = 96u << 20) const {
    engine::sdl::PainterOptions o;
    o.sprites_dir = dir_;
    o.sprite_budget = budget;
    return o;
  }

 private:
  void write(const std::string& name, const std::string& body, int w = 100, int h = 100) {
    std::ofstream(dir_ / (name + ".svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
                                          << "'>" << body << "</svg>";
  }
  std::filesystem::path dir_;
  static inline int next_ = 0;
};

struct Scene {
  HeldSprites sprites;
  TestWorld world;
  std::unique_ptr<engine::sdl::OffscreenTarget> target;

  explicit Scene(const std::string& objects, std::size_t budget = 96u << 20) {
    HeldSprites::write_manifest(world.project().assets_dir);
    target = std::make_unique<engine::sdl::OffscreenTarget>(world.engine(), 1920, 1080, sprites.options(budget));
    world.load(R"({"objects": [)" + camera_json() + "," + objects + "]}");
    frame();
  }
  void frame() {
    world.frames(1);
    target->draw();
  }
  Rgba at(int x, int y) const { return target->pixel(x, y); }
};

std::string sprite(const std::string& name, const std::string& object, const std::string& renderer = "") {
  return R"({"id": "box", )" + object + R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + name + R"(")" +
         renderer + "}]}";
}

// Drawable pixels (from the top left) and what they show.
struct Expect {
  int x, y;
  Rgba want;
  int tolerance = kOpaque;
};

void check(const Scene& s, const std::vector<Expect>& expects) {
  for (const Expect& e : expects) EXPECT_TRUE(near(s.at(e.x, e.y), e.want, e.tolerance)) << e.x << "," << e.y;
}

TEST(HeldPose, LooksAsOnItsFirstFrames) {
  // A 100 px square centred on the screen spans 910..1010 and 490..590.
  struct Case {
    const char* label;
    std::string objects;
    std::vector<Expect> expects;
  };
  const std::vector<Case> cases = {
      {"plain", sprite("red_square", R"("position": [0, 0, 0])"),
       {{915, 495, kRed}, {1005, 585, kRed}, {905, 540, kBlack}, {1015, 540, kBlack}, {960, 485, kBlack}, {960, 595, kBlack}}},
      {"scaled off its proportions", sprite("red_square", R"("position": [0, 0, 0], "scale": [2, 0.5])"),
       {{865, 540, kRed}, {1055, 540, kRed}, {960, 518, kRed}, {960, 562, kRed}, {855, 540, kBlack}, {1065, 540, kBlack},
        {960, 510, kBlack}, {960, 570, kBlack}}},
      {"turned 45 degrees away from the centre", sprite("red_square", R"("position": [2, 1, 0], "rotation": 45)"),
       // Centred on (1160, 440): a diamond reaching 70 px along the axes.
       {{1160, 440, kRed}, {1222, 440, kRed}, {1160, 378, kRed}, {1098, 440, kRed}, {1160 + 45, 440 - 45, kBlack},
        {1236, 440, kBlack}, {1160, 364, kBlack}}},
      {"two-tone as it is", sprite("two_tone", R"("position": [0, 0, 0])"), {{930, 540, kRed}, {990, 540, kBlue}}},
      {"flipped", sprite("two_tone", R"("position": [0, 0, 0])", R"(, "flip_x": true)"),
       {{930, 540, kBlue}, {990, 540, kRed}}},
      {"mirrored by a negative scale", sprite("two_tone", R"("position": [0, 0, 0], "scale": [-1, 1])"),
       {{930, 540, kBlue}, {990, 540, kRed}}},
      {"a quarter turn counter-clockwise", sprite("two_tone", R"("position": [0, 0, 0], "rotation": 90)"),
       // Its left half ends up at the bottom.
       {{960, 570, kRed}, {960, 510, kBlue}, {905, 540, kBlack}}},
      {"turned about a pivot at its foot", sprite("two_tone_foot", R"("position": [0, 0, 0], "rotation": 90)"),
       // Standing on (960, 540), it falls to the left: x 860..960, its red half below.
       {{910, 565, kRed}, {910, 515, kBlue}, {975, 540, kBlack}, {845, 540, kBlack}, {910, 480, kBlack}}},
      {"turned and flipped", sprite("two_tone", R"("position": [0, 0, 0], "rotation": 90)", R"(, "flip_x": true)"),
       {{960, 570, kBlue}, {960, 510, kRed}}},
      {"tinted and half transparent", sprite("red_square", R"("position": [0, 0, 0])", R"(, "color": [0.5, 1, 1, 0.5])"),
       {{960, 540, {64, 0, 0, 255}, kBlended}, {905, 540, kBlack}}},
      {"turned and tinted over another sprite",
       R"({"id": "under", "position": [0, 0, 0], "scale": [3, 3], "components": [{"type": "SpriteRenderer", "sprite": "green_bar"}]},)" +
           sprite("red_square", R"("position": [0, 0, 0], "rotation": 30)", R"(, "color": [1, 1, 1, 0.5], "order": 1)"),
       // Half red over the green bar, and the bar's green in the corners of the square's box.
       {{960, 540, {128, 127, 0, 255}, kBlended}, {1012, 540, {128, 127, 0, 255}, kBlended}, {1018, 487, kGreen}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scene s(c.objects);
    {
      SCOPED_TRACE("first frame");
      check(s, c.expects);
    }
    for (int i = 0; i < kHeldFrames; ++i) s.frame();
    SCOPED_TRACE("held");
    check(s, c.expects);
  }
}

TEST(HeldPose, AMovingSpriteStaysHeldAndIsNotRasterisedAgain) {
  Scene s(sprite("two_tone", R"("position": [0, 0, 0], "rotation": 90)"));
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  const std::size_t rasterised = s.target->rasterisations();
  auto& box = s.world.object("box");
  for (int i = 1; i <= 10; ++i) {
    box.set_local_position({0.1f * static_cast<float>(i), 0, 0});
    s.frame();
  }
  EXPECT_EQ(s.target->rasterisations(), rasterised);
  // Moved one unit right: centred on (1060, 540).
  check(s, {{1060, 570, kRed}, {1060, 510, kBlue}, {1005, 540, kBlack}, {1115, 540, kBlack}});
}

// The raster a turned pose was baked from goes once the baked pose has been
// drawn for a while alone; the pose still looks the same.
TEST(HeldPose, WhatAPoseWasBakedFromGoesWhenIdle) {
  Scene s(sprite("two_tone", R"("position": [0, 0, 0], "rotation": 90)"));
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  const std::size_t baked = s.target->sprite_bytes();
  for (int i = 0; i < 130; ++i) s.frame();
  EXPECT_LT(s.target->sprite_bytes(), baked);
  check(s, {{960, 570, kRed}, {960, 510, kBlue}, {905, 540, kBlack}});
}

TEST(HeldPose, ChangingThePoseDrawsTheNewOneAtOnce) {
  Scene s(sprite("two_tone", R"("position": [0, 0, 0])"));
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  auto& box = s.world.object("box");
  box.set_local_scale({-2, 1, 1});
  s.frame();
  // Twice as wide (860..1060) and mirrored: blue on the left.
  check(s, {{870, 540, kBlue}, {1050, 540, kRed}, {855, 540, kBlack}, {1065, 540, kBlack}});
}

TEST(HeldPose, PosesHeldOneAfterAnotherStayWithinTheBudget) {
  // Each turned pose of a 300 px square takes about half a megabyte.
  constexpr std::size_t kBudget = 2u << 20;
  Scene s(sprite("red_square", R"("position": [0, 0, 0], "scale": [3, 3])"), kBudget);
  auto& box = s.world.object("box");
  for (int turn = 1; turn <= 16; ++turn) {
    box.set_local_euler({0, 0, 5.0f * static_cast<float>(turn)});
    for (int i = 0; i < kHeldFrames; ++i) s.frame();
  }
  EXPECT_LE(s.target->sprite_bytes(), kBudget + (1u << 20));
  // The last pose is drawn: at 80 degrees the square's corner (150, 150)
  // from its centre lies at about (-122, 174) in the world.
  check(s, {{960, 540, kRed}, {960 - 110, 540 - 160, kRed}, {960 + 200, 540, kBlack}});
}

TEST(HeldPose, ParticlesSharingTheRasterDoNotTintTheSprite) {
  // The emitter's blue tint turns its red particles black; the sprite of the
  // particles' size that follows them shares their raster.
  Scene s(R"({"id": "sparks", "position": [-5, 0, 0], "components": [{"type": "ParticleEmitter", "sprite": "red_square",
               "burst": 5, "rate": 0, "lifetime": 100, "speed": 0, "size": 0.3, "duration": 100, "color": [0, 0, 1, 1],
               "sorting_layer": "Default"}]},)" +
          sprite("red_square", R"("position": [0, 0, 0], "scale": [0.3, 0.3])", R"(, "order": 1)"));
  s.world.component<engine::ParticleEmitter>("sparks").play();
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  ASSERT_FALSE(s.world.component<engine::ParticleEmitter>("sparks").particles().empty());
  check(s, {{960, 540, kRed}, {947, 540, kRed}, {943, 540, kBlack}});
}

TEST(HeldPose, MaskStillClipsAfterThePoseIsMade) {
  // The mask covers the right half of the square (x 960 to 1010); the pose is
  // made while the mask's clip is set.
  Scene s(sprite("red_square", R"("position": [0, 0, 0], "rotation": 90)") +
          R"(, {"id": "mask", "position": [0.25, 0, 0], "components": [
               {"type": "SpriteMask", "size": [0.5, 1], "clipped": ["box"]}]})");
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  check(s, {{962, 540, kRed}, {1005, 540, kRed}, {957, 540, kBlack}, {915, 540, kBlack}});
}

TEST(HeldPose, HeldFillImageFollowsItsFillAmount) {
  // A 400 x 200 bar spanning x 760..1160 on a canvas of reference pixels.
  Scene s(R"({"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "bar", "components": [{"type": "UiRect", "size": [400, 200]},
        {"type": "UiImage", "sprite": "green_bar", "fill_method": "horizontal", "fill_amount": 0.5}]}]})");
  for (int i = 0; i < kHeldFrames; ++i) s.frame();
  check(s, {{765, 540, kGreen}, {955, 540, kGreen}, {966, 540, kBlack}});
  s.world.component<engine::UiImage>("bar").set_fill_amount(0.25f);
  s.frame();
  check(s, {{765, 540, kGreen}, {855, 540, kGreen}, {866, 540, kBlack}, {955, 540, kBlack}});
}

}  // namespace
}  // namespace taxi_test
