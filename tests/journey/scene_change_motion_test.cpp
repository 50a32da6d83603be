// The wait after a tap that leads on (a next button, the tick of the car
// selection, a place on the map, the coin jar) is never a frozen screen: in
// the whole journey, from each such tap to the next scene's first frame, the
// picture changes within two frames of the tap and never stands still for
// more than a quarter of a second. The repair scene's own way out is its
// maker's to fill, so the change out of it is not measured here.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/frame_list.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/support/drawn_now.h"

namespace taxi_test {
namespace {

std::size_t picture_key(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  std::size_t h = list.items().size();
  auto mix = [&](float v) { h = h * 1000003u ^ std::hash<long>{}(std::lround(v * 200.0f)); };  // half a pixel
  for (const auto& item : list.items()) {
    h = h * 1000003u ^ std::hash<std::string_view>{}(taxi_test::shown_picture(item));
    mix(item.quad.at.x);
    mix(item.quad.at.y);
    mix(item.quad.size.x);
    mix(item.quad.size.y);
    mix(item.quad.rotation / 100.0f);
    mix(item.tint.a);
  }
  return h;
}

struct Wait {
  std::string from, tapped;
  int first_change = -1;  // frames from the tap to the first change of the picture
  int longest_still = 0;  // frames
};

TEST(SceneChangeMotion, FromEveryTapThatLeadsOnToTheNextSceneThePictureKeepsMoving) {
  constexpr int kFirstChange = 2, kLongestStill = 15;  // frames of 1/60 s
  auto w = AutoplayWorld::journey(2);
  std::vector<Wait> waits;
  std::string scene = w->engine().scene_name();
  std::size_t decisions = 0, key = 0;
  bool waiting = false;
  int since_tap = 0, still = 0;
  Wait now;
  w->play(600.0, {}, [&] {
    const std::string& current = w->engine().scene_name();
    if (current != scene) {
      if (waiting && scene != "Scene2") waits.push_back(now);
      waiting = false;
      scene = current;
    }
    const std::size_t k = picture_key(w->engine());
    const auto lines = w->decisions();
    for (; decisions < lines.size(); ++decisions) {
      if (lines[decisions].rfind("tap ", 0) != 0) continue;
      waiting = true;
      now = Wait{scene, lines[decisions].substr(4)};
      since_tap = 0;
      still = 0;
      key = k;
    }
    if (!waiting) return;
    ++since_tap;
    if (k != key) {
      if (now.first_change < 0) now.first_change = since_tap;
      still = 0;
    } else {
      now.longest_still = std::max(now.longest_still, ++still);
    }
    key = k;
  });
  EXPECT_GE(waits.size(), 8u);
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.from + ", after the tap on " + wait.tapped);
    EXPECT_GE(wait.first_change, 1);
    EXPECT_LE(wait.first_change, kFirstChange) << "the tap changes nothing at once";
    EXPECT_LE(wait.longest_still, kLongestStill) << "the picture stands still";
  }
}

}  // namespace
}  // namespace taxi_test
