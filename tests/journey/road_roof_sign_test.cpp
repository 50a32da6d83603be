// The taxi on the road as the child sees it: the car frame's physics leaves
// it tilted by a few thousandths of a degree, too little to move any pixel,
// so its picture (the roof sign above all, with its straight top) is drawn
// exactly as it would be standing straight, not sheared into a doubled sign.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/render/frame_list.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"
#include "scenes/selection_scene.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

TEST(RoadRoofSign, ATaxiTiltedByItsPhysicsIsDrawnAsItWouldStandStraight) {
  TestWorld w;
  w.project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  SelectionScene::carvalue = 0;
  engine::sdl::PainterOptions options;
  options.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets/sprites";
  engine::sdl::OffscreenTarget target(w.engine(), 1920, 1080, options);
  ASSERT_TRUE(w.engine().load_scene_now("RacingScene"));
  w.frames(120);  // the taxi has settled on its wheels
  // The roof sign's place on the picture.
  std::optional<engine::WorldBox> sign;
  const DrawnNow drawn(w.engine());
  for (const engine::DrawItem& item : drawn.items()) {
    if (shown_picture(item) == "cars/taxi_logo") sign = engine::bounds_of(item.quad);
  }
  ASSERT_TRUE(sign);
  // Every object tilted by less than a hundredth of a degree, as drawn now and set straight.
  int tilted = 0;
  for (const auto& o : w.engine().objects()) {
    const engine::Vec3 e = o->local_euler();
    if (e.z != 0.0f && std::fabs(e.z) < 0.01f) ++tilted;
  }
  ASSERT_GT(tilted, 0) << "nothing on the road is tilted: the case this test is for is gone";
  target.finish_rasters();
  target.draw();
  const std::vector<engine::sdl::Rgba> as_tilted = target.pixels();
  for (const auto& o : w.engine().objects()) {
    const engine::Vec3 e = o->local_euler();
    if (e.z != 0.0f && std::fabs(e.z) < 0.01f) o->set_local_euler({e.x, e.y, 0.0f});
  }
  engine::frame_list(w.engine()).refresh(w.engine());
  target.draw();
  // The sign's rectangle in pixels (100 px to a world unit, the camera on the road's middle).
  int differing = 0, compared = 0;
  const engine::Vec3 cam = w.engine().find_active("Main Camera")->world_position();
  const int x0 = static_cast<int>(960 + (sign->min.x - cam.x) * 100), x1 = static_cast<int>(960 + (sign->max.x - cam.x) * 100);
  const int y0 = static_cast<int>(540 - (sign->max.y - cam.y) * 100), y1 = static_cast<int>(540 - (sign->min.y - cam.y) * 100);
  for (int y = std::max(0, y0 - 4); y < std::min(1080, y1 + 4); ++y) {
    for (int x = std::max(0, x0 - 4); x < std::min(1920, x1 + 4); ++x) {
      ++compared;
      if (!(as_tilted[static_cast<std::size_t>(y) * 1920 + x] == target.pixel(x, y))) ++differing;
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(differing, 0) << "of " << compared << " pixels around the roof sign";
}

}  // namespace
}  // namespace taxi_test
