#pragma once
// A fixture scene drawn offscreen and read back. The camera puts one world
// unit on 100 reference pixels (size 5.4), so fixture sprites of 100 pixels
// are one unit wide; the canvas is scaled so that one of its units is one
// reference pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/frame_list.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"
#include "tests/support/test_world.h"

namespace taxi_test {

inline engine::sdl::PainterOptions fixture_painter() {
  engine::sdl::PainterOptions o;
  o.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "tests/fixtures/sprites";
  return o;
}

// The camera of every drawing fixture: black background, 100 px per unit.
inline std::string camera_json(float x = 0, float y = 0) {
  return R"({"id": "cam", "position": [)" + std::to_string(x) + "," + std::to_string(y) +
         R"(, -10], "components": [{"type": "Camera", "size": 5.4, "background": [0, 0, 0, 1]}]})";
}

// A target whose sprites are rasterised on the workers, as the window's: the fixture sprites' sizes
// go into the world's sprite manifest, and a new scene waits for its sprites however slow the machine.
inline std::unique_ptr<engine::sdl::OffscreenTarget> background_target(TestWorld& world) {
  const auto dir = world.project().assets_dir / "sprites";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "manifest.json") << R"({"sprites": {
      "red_square": {"width": 100, "height": 100}, "blue_square": {"width": 100, "height": 100},
      "green_bar": {"width": 400, "height": 200}}})";
  engine::sdl::PainterOptions o = fixture_painter();
  o.rasterise_in_background = true;
  o.reveal_wait = 600;
  return std::make_unique<engine::sdl::OffscreenTarget>(world.engine(), 1920, 1080, o);
}

struct Drawn {
  TestWorld world;
  std::unique_ptr<engine::sdl::OffscreenTarget> target;

  explicit Drawn(const std::string& objects, int w = 1920, int h = 1080) {
    target = std::make_unique<engine::sdl::OffscreenTarget>(world.engine(), w, h, fixture_painter());
    world.load(R"({"objects": [)" + camera_json() + (objects.empty() ? "" : ",") + objects + "]}");
    world.frames(1);
    target->draw();
  }
  // Draws the world as the test left it, frame or not.
  void redraw() {
    engine::frame_list(world.engine()).refresh(world.engine());
    target->draw();
  }
  engine::sdl::Rgba at(int x, int y) const { return target->pixel(x, y); }
};

// Drawable y of a reference y (origin bottom left) at 1920x1080.
inline int ry(int reference_y) { return 1080 - reference_y; }

inline ::testing::AssertionResult near(const engine::sdl::Rgba& got, const engine::sdl::Rgba& want, int tolerance) {
  auto d = [](int a, int b) { return std::abs(a - b); };
  if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << ") is not within " << tolerance << " of (" << int(want.r) << ", "
                                       << int(want.g) << ", " << int(want.b) << ")";
}

// Opaque drawing is exact up to rounding; blending may differ a little more.
inline constexpr int kOpaque = 1;
inline constexpr int kBlended = 4;

inline const engine::sdl::Rgba kBlack{0, 0, 0, 255};
inline const engine::sdl::Rgba kRed{255, 0, 0, 255};
inline const engine::sdl::Rgba kBlue{0, 0, 255, 255};
inline const engine::sdl::Rgba kGreen{0, 255, 0, 255};

}  // namespace taxi_test
