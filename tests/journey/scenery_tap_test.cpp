// Every scene answers a finger anywhere on its picture: a press on a grid of
// points over the whole screen, wherever it does not fall on a button or a
// tool, changes the picture within two frames (beside a second run of the
// same scene left alone) and moves no counter: the painted backdrop too.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/render/frame_list.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

std::vector<std::pair<std::string, engine::Quad>> picture_of(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  std::vector<std::pair<std::string, engine::Quad>> out;
  for (const auto& item : list.items()) out.push_back({std::string(taxi_test::shown_picture(item)), item.quad});
  return out;
}

bool differ(engine::Engine& a, engine::Engine& b) {
  const auto p = picture_of(a), q = picture_of(b);
  if (p.size() != q.size()) return true;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const engine::Quad &x = p[i].second, &y = q[i].second;
    if (p[i].first != q[i].first || std::fabs(x.at.x - y.at.x) > 0.005f || std::fabs(x.at.y - y.at.y) > 0.005f ||
        std::fabs(x.size.x - y.size.x) > 0.005f || std::fabs(x.size.y - y.size.y) > 0.005f) {
      return true;
    }
  }
  return false;
}

struct Start {
  const char* scene;
  double settle;
};

TEST(SceneryTap, EveryPressOnAScenesPictureChangesItWithinTwoFramesAndCountsNothing) {
  const Start scenes[] = {{"Loading", 3.0},       {"MainMenu", 2.0}, {"Garage", 1.0}, {"CarSelection", 2.0},
                          {"GameSelection", 1.0}, {"RacingScene", 3.5}, {"Scene1", 2.0}, {"Scene3", 2.0},
                          {"Reward", 1.5},        {"Customer", 1.0}};
  int pressed = 0;
  for (const Start& s : scenes) {
    for (const float x : {-8.0f, -5.0f, -2.0f, 2.0f, 5.0f, 8.0f}) {
      for (const float y : {4.2f, 1.5f, -1.5f, -4.2f}) {
        SCOPED_TRACE(std::string(s.scene) + " at " + std::to_string(x) + ", " + std::to_string(y));
        TempDir dir_a, dir_b;
        MenusRun tapped(dir_a.path() / "settings.db"), left(dir_b.path() / "settings.db");
        for (MenusRun* run : {&tapped, &left}) {
          run->settings().set_int("panelobj", 1);  // the grown-ups agreed on an earlier run
          SelectionScene::carvalue = 3;
          run->start(s.scene);
          run->seconds(s.settle);
        }
        const engine::SceneObject* hit = engine::pointer(tapped.engine()).hit_test(tapped.engine(), {x, y});
        if (hit && is_control(*hit)) continue;
        ++pressed;
        push_pointer(tapped.engine(), engine::PointerEvent::Kind::Down, {x, y});
        bool changed = false;
        for (int frame = 0; frame < 2 && !changed; ++frame) {
          tapped.frames(1);
          left.frames(1);
          changed = differ(tapped.engine(), left.engine());
        }
        EXPECT_TRUE(changed) << "the picture stands still under the finger (" << (hit ? hit->name() : std::string("nothing")) << ")";
        push_pointer(tapped.engine(), engine::PointerEvent::Kind::Up, {x, y});
        const PressWatch w = press_and_watch(tapped.engine(), {x, y});
        EXPECT_FALSE(w.counters_moved);
        EXPECT_TRUE(w.voices.empty()) << "answered with a voice";
        EXPECT_EQ(tapped.scene(), s.scene);
      }
    }
  }
  EXPECT_GT(pressed, 120);
}

}  // namespace
}  // namespace taxi_test
