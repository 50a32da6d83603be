// The opening scene answers a child at once, all through its wait for the
// play button: a tap anywhere (the sky, the road, the title, the taxi driving
// in) changes the picture within two frames. Two runs of the same opening in
// step, one tapped and one left alone, show the tap's own answer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/render/frame_list.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Drawn {
  std::string picture;
  engine::Quad quad;
};

std::vector<Drawn> picture_of(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  std::vector<Drawn> out;
  for (const auto& item : list.items()) out.push_back({std::string(taxi_test::shown_picture(item)), item.quad});
  return out;
}

bool differ(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
  if (a.size() != b.size()) return true;
  constexpr float kSeen = 0.005f;  // half a pixel
  for (std::size_t i = 0; i < a.size(); ++i) {
    const engine::Quad& p = a[i].quad;
    const engine::Quad& q = b[i].quad;
    if (a[i].picture != b[i].picture || std::fabs(p.at.x - q.at.x) > kSeen || std::fabs(p.at.y - q.at.y) > kSeen ||
        std::fabs(p.size.x - q.size.x) > kSeen || std::fabs(p.size.y - q.size.y) > kSeen ||
        std::fabs(p.rotation - q.rotation) > 0.1f) {
      return true;
    }
  }
  return false;
}

TEST(OpeningTaps, EveryTapBeforeThePlayButtonChangesThePictureWithinTwoFrames) {
  // The sky's corners and middle, the road, the title.
  const std::vector<engine::Vec2> points = {{-8.5f, 4.5f}, {8.5f, 4.5f}, {0.0f, 0.5f}, {-7.0f, -4.6f},
                                            {6.0f, -4.8f}, {0.0f, 2.3f}};
  int taps = 0;
  for (double at = 0.1; at < 4.9; at += 0.6) {
    for (std::size_t k = 0; k <= points.size(); ++k) {
      TempDir dir_a, dir_b;
      MenusRun tapped(dir_a.path() / "settings.db"), left(dir_b.path() / "settings.db");
      tapped.start("Splash");
      left.start("Splash");
      tapped.seconds(at);
      left.seconds(at);
      // The last point is the taxi wherever it has got to.
      engine::Vec2 p = k < points.size() ? points[k] : tapped.where("DrivingTaxi");
      SCOPED_TRACE("a tap at " + std::to_string(p.x) + ", " + std::to_string(p.y) + " after " + std::to_string(at) + " s");
      push_pointer(tapped.engine(), engine::PointerEvent::Kind::Down, p);
      bool changed = false;
      for (int frame = 0; frame < 2 && !changed; ++frame) {
        tapped.frames(1);
        left.frames(1);
        changed = differ(picture_of(tapped.engine()), picture_of(left.engine()));
      }
      EXPECT_TRUE(changed) << "the picture stands still";
      EXPECT_EQ(tapped.scene(), "Splash");
      ++taps;
    }
  }
  EXPECT_GT(taps, 50);
}

}  // namespace
}  // namespace taxi_test
