// The map: a press freezes the buttons, places the marker and draws the path
// dot by dot in the direction the choice gives, then loads the road.

#include <gtest/gtest.h>

#include <cmath>

#include "flow/game_selection.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Builds the map with the given number of dots, d0 upwards. The place lists hold eight entries,
// for choices 0 to 7: choice n puts the marker at (n, 2n) and turns it by 10n degrees, so choice 5
// gives (5, 10) and 50 degrees.
std::string map_scene(int dots) {
  std::string s = R"({"objects": [
    {"id": "b0", "components": [{"type": "UiButton"}]},
    {"id": "b1", "components": [{"type": "UiButton"}]},
    {"id": "unused"},
    {"id": "marker", "active": false},
    {"id": "sparkle", "components": [{"type": "ParticleEmitter"}]},)";
  std::string ids;
  for (int i = 0; i < dots; ++i) {
    s += R"({"id": "d)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer"}]},)";
    // The comma goes before each id but the first: two dots give "d0", "d1", and no dots leave the
    // list empty but still valid JSON.
    ids += (i ? ", " : "") + std::string("\"d") + std::to_string(i) + "\"";
  }
  s += R"({"id": "map", "components": [{"type": "GameSelection", "listofbtn": ["b0", "b1"],
      "listofpos": [[0, 0], [1, 2], [2, 4], [3, 6], [4, 8], [5, 10], [6, 12], [7, 14]],
      "listofrotz": [0, 10, 20, 30, 40, 50, 60, 70],
      "listofdots": [)" + ids + R"(], "listofthings": ["unused", "marker", "sparkle"]}]}]})";
  return s;
}

// Frames are counted from the press, so 0 means during the press itself. A value of -1 means the
// event was not seen.
struct Timeline {
  std::vector<std::pair<int, int>> dots;  // (frame after the press, dot index)
  int particles = -1;
  int loaded = -1;
};

// Presses the button by calling the action directly, then notes the first frame in which each dot
// and the particles show. It stops at the load, or after 200 frames with loaded still -1.
Timeline press_and_watch(TestWorld& w, int val, int dots) {
  w.frames(1);
  auto& map = w.component<GameSelection>("map");
  std::vector<bool> shown(dots, false);
  Timeline t;
  auto look = [&](int f) {
    // The dots and the particles belong to the map scene, so they must not be looked up once the
    // road has replaced it.
    if (w.engine().scene_name() == "RacingScene") return;
    for (int i = 0; i < dots; ++i) {
      if (!shown[i] && w.component<engine::SpriteRenderer>("d" + std::to_string(i)).is_enabled()) {
        shown[i] = true;
        t.dots.emplace_back(f, i);
      }
    }
    if (t.particles < 0 && w.component<engine::ParticleEmitter>("sparkle").is_playing()) t.particles = f;
  };
  w.engine().call_action(map, "btn_fun", val);
  // Looks before a frame runs, to catch what the press does at once, such as the first dot.
  look(0);
  for (int f = 1; f <= 200 && t.loaded < 0; ++f) {
    w.frames(1);
    look(f);
    if (w.engine().scene_name() == "RacingScene") t.loaded = f;
  }
  return t;
}

TEST(GameSelection, DotsAscendOrDescendByChoiceEveryThreeTenthsThenTheRoadLoads) {
  // At 60 frames a second 0.3 s is 18 frames, so five dots show at 0, 18, 36, 54 and 72. The
  // particles follow one step later, at 90, and the load 60 frames after that, at 150.
  const std::vector<std::pair<int, int>> up = {{0, 0}, {18, 1}, {36, 2}, {54, 3}, {72, 4}};
  const std::vector<std::pair<int, int>> down = {{0, 4}, {18, 3}, {36, 2}, {54, 1}, {72, 0}};
  for (int val = 0; val < 8; ++val) {
    SCOPED_TRACE("choice " + std::to_string(val));
    const bool ascending = val == 2 || val == 3 || val == 4 || val == 6;
    TestWorld w;
    w.add_scene("RacingScene", R"({"objects": []})");
    w.load(map_scene(5));
    // The scene data left a dot showing: the press hides it first.
    w.component<engine::SpriteRenderer>("d2").set_enabled(true);
    // With the rest off, d2 is the one dot showing. If the press left it on, the look at frame 0
    // would record it as (0, 2) and the order would not match.
    w.component<engine::SpriteRenderer>("d0").set_enabled(false);
    for (int i : {1, 3, 4}) w.component<engine::SpriteRenderer>("d" + std::to_string(i)).set_enabled(false);
    w.take_log();
    const Timeline t = press_and_watch(w, val, 5);
    EXPECT_EQ(t.dots, ascending ? up : down);
    EXPECT_EQ(t.particles, 90);  // 1.5 s
    EXPECT_EQ(t.loaded, 150);    // 2.5 s
    Lines expected = {"val= " + std::to_string(val * 10)};
    // A descending choice logs the list size once for each of the five dots. Choice 0 thus gives
    // "val= 0" and five equal lines, while choice 3 gives just "val= 30".
    if (!ascending) expected.insert(expected.end(), 5, "list of Dot= 5");
    EXPECT_EQ(w.take_log(), expected);
    EXPECT_TRUE(w.errors().empty());
  }
}

TEST(GameSelection, PressFreezesButtonsAndPlacesTheMarker) {
  TestWorld w;
  w.add_scene("RacingScene", R"({"objects": []})");
  w.load(map_scene(2));
  w.frames(1);
  w.engine().call_action(w.component<GameSelection>("map"), "btn_fun", 5);
  EXPECT_FALSE(w.component<engine::UiButton>("b0").is_enabled());
  EXPECT_FALSE(w.component<engine::UiButton>("b1").is_enabled());
  const auto& marker = w.object("marker");
  EXPECT_TRUE(marker.is_active_self());
  EXPECT_EQ(marker.local_position(), (engine::Vec3{5, 10, 0}));
  EXPECT_NEAR(marker.world_euler().z, 50.0f, 1e-3f);
}

// Without dots there are no steps to wait for, so the particles start during the press. The gap
// from particles to load is the same 60 frames as with five dots.
TEST(GameSelection, NoDotsPlaysTheParticlesAtOnceAndLoadsOneSecondLater) {
  TestWorld w;
  w.add_scene("RacingScene", R"({"objects": []})");
  w.load(map_scene(0));
  const Timeline t = press_and_watch(w, 3, 0);
  EXPECT_EQ(t.particles, 0);
  EXPECT_EQ(t.loaded, 60);
}

TEST(GameSelection, AChoiceWithoutAPlaceStopsAfterFreezingTheButtons) {
  TestWorld w;
  w.load(map_scene(1));
  w.frames(1);
  // Choice 8 is one past the last of the eight places.
  w.engine().call_action(w.component<GameSelection>("map"), "btn_fun", 8);
  EXPECT_FALSE(w.component<engine::UiButton>("b0").is_enabled());
  EXPECT_FALSE(w.object("marker").is_active_self());
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_NE(w.errors()[0].find("listofpos[8] is missing"), std::string::npos) << w.errors()[0];
  // A valid choice with one dot would load after 18 + 60 = 78 frames, so 120 frames are enough to
  // show that no load is on its way.
  w.frames(120);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
}

}  // namespace
}  // namespace taxi_test
