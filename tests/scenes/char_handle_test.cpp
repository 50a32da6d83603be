// The customer scene: a random background and customer (never the last of a
// list), the customer's walk, the button revealed after 4 seconds and its press.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/anim/anim_controller.h"
#include "platform/ui/ui_button.h"
#include "scenes/char_handle.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// CharHandle takes its things by position, so t0 to t4 must keep their order and roles. All guests
// and backgrounds start active, which means the scene itself has to hide those it did not choose.
// The animation on t0 starts disabled, so a later enabled state must come from the button press.
Json customer_scene(int figures, int backgrounds) {
  Json s = scene_with({});
  add_objects(s, "guest", figures);
  add_objects(s, "bg", backgrounds);
  s["objects"].push_back(object("t0", {animation({"custermer0"}, false)}));
  s["objects"].push_back(object("t1", {{{"type", "UiButton"}}}, false));
  s["objects"].push_back(object("t2", Json::array(), false));
  s["objects"].push_back(object("t3", Json::array(), false));
  s["objects"].push_back(object("t4", Json::array(), false));
  s["objects"].push_back(object("scene", {{{"type", "CharHandle"},
                                           {"listofchar", ids("guest", figures)},
                                           {"listofbg", ids("bg", backgrounds)},
                                           {"listofthings", ids("t", 5)}}}));
  return s;
}

// Reads each object's own active flag and returns the indices in ascending order, so a result can
// be compared with a plain list.
std::vector<int> shown(TestWorld& w, const std::string& prefix, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    if (w.object(prefix + std::to_string(i)).is_active_self()) out.push_back(i);
  }
  return out;
}

TEST(CharHandle, TheLastFigureAndBackgroundAreNeverDrawn) {
  TestWorld w;
  std::set<int> backgrounds;
  // Three backgrounds leave two that may be drawn. If both are equally likely, 30 visits miss one
  // of them about twice in a billion runs, so the set comparison below is dependable in practice.
  for (int visit = 0; visit < 30; ++visit) {
    w.load(customer_scene(2, 3).dump());
    EXPECT_EQ(shown(w, "guest", 2), std::vector<int>{0});
    const auto bg = shown(w, "bg", 3);
    ASSERT_EQ(bg.size(), 1u);
    backgrounds.insert(bg[0]);
  }
  EXPECT_EQ(backgrounds, (std::set<int>{0, 1}));
  // With a single entry, leaving out the last would leave nothing to draw from, so that entry is
  // shown instead.
  w.load(customer_scene(1, 1).dump());
  EXPECT_EQ(shown(w, "guest", 1), std::vector<int>{0});
  EXPECT_EQ(shown(w, "bg", 1), std::vector<int>{0});
}

TEST(CharHandle, TheCustomerWalksAndTheButtonAppearsAfterFourSeconds) {
  TestWorld w;
  // Two guests make the draw certain: the last is left out, so it is guest0 that walks.
  w.load(customer_scene(2, 1).dump());
  w.seconds(3.9);
  // The customer moves along x at 1 unit per second, so 3.9 seconds give 3.9 units, with a few
  // frames of tolerance.
  EXPECT_NEAR(w.object("guest0").world_position().x, 3.9f, 0.05f);
  EXPECT_EQ(w.object("guest0").world_position().y, 0.0f);
  for (const char* id : {"t1", "t3", "t4"}) EXPECT_FALSE(w.object(id).is_active_self()) << id;
  // The total is now 4.1 seconds, so the reveal must happen between the two checks.
  w.seconds(0.2);
  for (const char* id : {"t1", "t3", "t4"}) EXPECT_TRUE(w.object(id).is_active_self()) << id;
  EXPECT_FALSE(w.object("t2").is_active_self());

  w.engine().call_action(w.component<CharHandle>("scene"), "charbtn_fun");
  // The press disables the button component but leaves its object active: the button stays in the
  // scene and cannot be pressed again.
  EXPECT_FALSE(w.component<engine::UiButton>("t1").is_enabled());
  EXPECT_TRUE(w.object("t1").is_active_self());
  EXPECT_FALSE(w.object("t4").is_active_self());
  auto& anim = w.component<engine::AnimController>("t0");
  EXPECT_EQ(anim.current_state(), "custermer0");
  EXPECT_TRUE(anim.is_enabled());
  EXPECT_TRUE(w.errors().empty());
}

}  // namespace
}  // namespace taxi_test
