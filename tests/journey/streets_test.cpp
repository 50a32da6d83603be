// Each place of the map gives the road its own street: a trip that chose a
// place on the map drives past that place's backdrop, its edges and the
// things at its stops, and no other place's, hears the place's own sound
// loop and logs its street; everything on the street answers a finger. A
// road started without the map is the town street it always was.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "shared/run_state.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

const std::vector<std::string> kPlaces = {"house", "school", "park", "shop", "zoo", "beach"};
// What a street's own pictures are called: its backdrop "streets/PLACE", its edges
// "streets/edges/PLACE_SIDE" and its things "streets/PLACE_THING".
bool of_street(const std::string& picture, const std::string& place) {
  return picture == "streets/" + place || picture.starts_with("streets/" + place + "_") ||
         picture.starts_with("streets/edges/" + place + "_");
}

std::set<std::string> drawn_pictures(engine::Engine& e) {
  DrawnNow list(e);
  std::set<std::string> out;
  for (const auto& item : list.items()) out.insert(std::string(shown_picture(item)));
  return out;
}

std::vector<std::string> playing_clips(engine::Engine& e) {
  std::vector<std::string> out;
  for (engine::AudioSource* s : e.components_of<engine::AudioSource>()) {
    if (s->is_live() && s->is_playing() && s->is_heard()) out.push_back(s->clip);
  }
  return out;
}

long count_of(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

class Streets : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(Streets, EachPlaceChosenOnTheMapDrawsItsOwnStreetAndNoOther) {
  for (const std::string& place : kPlaces) {
    SCOPED_TRACE(place);
    MenusRun run(dir.path() / ("settings_" + place + ".db"));
    run.start("GameSelection");
    run.frames(2);
    run.tap("Place_" + place);
    ASSERT_LT(run.seconds_until_scene("RacingScene", 10.0), 10.0) << "the map never led to the road";
    run.seconds(1.0);

    const std::set<std::string> drawn = drawn_pictures(run.engine());
    for (const char* side : {"left", "right", "above", "below"}) {
      EXPECT_TRUE(drawn.count("streets/edges/" + place + "_" + side)) << "no " << side << " edge";
    }
    EXPECT_TRUE(drawn.count("streets/" + place)) << "no backdrop of the " << place;
    int things = 0;
    for (const std::string& p : drawn) {
      if (p.starts_with("streets/" + place + "_")) ++things;
      for (const std::string& other : kPlaces) {
        if (other != place) {
          EXPECT_FALSE(of_street(p, other)) << "the " << other << "'s '" << p << "' is drawn";
        }
      }
      EXPECT_FALSE(p == "backgrounds/road" || p.starts_with("backgrounds/edges/road_")) << "the town's '" << p << "' is drawn";
    }
    EXPECT_EQ(things, 3) << "a thing at each of the three stops";

    const auto& lines = run.engine().log().lines();
    EXPECT_EQ(count_of(lines, "[trip] street: " + place), 1);
    EXPECT_EQ(count_of(lines, "[trip] street: town"), 0);
    const std::vector<std::string> clips = playing_clips(run.engine());
    for (const std::string& other : kPlaces) {
      const bool plays = std::find(clips.begin(), clips.end(), "ambient_" + other) != clips.end();
      EXPECT_EQ(plays, other == place) << "ambient_" << other;
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST_F(Streets, TheRoadStartedWithoutTheMapIsTheTownStreet) {
  MenusRun run(dir.path() / "settings.db");
  ASSERT_EQ(run_state.place_choice.place, -1);
  run.start("RacingScene");
  run.seconds(1.0);
  const std::set<std::string> drawn = drawn_pictures(run.engine());
  for (const char* picture : {"backgrounds/road", "backgrounds/edges/road_left", "backgrounds/edges/road_right",
                              "backgrounds/edges/road_above", "backgrounds/edges/road_below"}) {
    EXPECT_TRUE(drawn.count(picture)) << picture;
  }
  for (const std::string& p : drawn) EXPECT_FALSE(p.starts_with("streets/")) << p;
  EXPECT_EQ(count_of(run.engine().log().lines(), "[trip] street: town"), 1);
  for (const std::string& clip : playing_clips(run.engine())) EXPECT_FALSE(clip.starts_with("ambient_")) << clip;
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// A tap on a building of the street (the town's, the homes, the school, the shops) lights one of its
// windows within two frames with a twinkle; the park, the zoo and the beach have none to light.
TEST_F(Streets, ATapOnABuildingLightsOneOfItsWindows) {
  const struct {
    int place;
    int buildings;
  } cases[] = {{-1, 7}, {0, 5}, {1, 1}, {2, 0}, {3, 5}, {4, 0}, {5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    MenusRun run(dir.path() / ("lights_" + std::to_string(c.place) + ".db"));
    run.settings().set_int("panelobj", 1);
    run_state.place_choice.place = c.place;
    run.start("RacingScene");
    run.seconds(3.0);
    int buildings = 0, reached = 0;
    for (const auto& o : run.engine().objects()) {
      if (o->name() != "Building" || !o->is_active_in_hierarchy()) continue;
      ++buildings;
      const engine::SceneObject* window = o->children().front();
      const auto* lamp = window->get<engine::SpriteRenderer>();
      ASSERT_FALSE(lamp->is_enabled());
      // a point of its box that nothing in front of it (the gauge, a drive button) covers
      const engine::Vec3 mid = o->world_position();
      const engine::Vec3 size = o->get<engine::BoxCollider>()->size;
      std::optional<engine::Vec2> at;
      for (int i = 0; i < 25 && !at; ++i) {
        const engine::Vec2 p{mid.x + size.x * (static_cast<float>(i % 5) / 5.0f - 0.4f), mid.y + size.y * (static_cast<float>(i / 5) / 5.0f - 0.4f)};
        if (engine::pointer(run.engine()).hit_test(run.engine(), p) == o.get()) at = p;
      }
      if (!at) continue;  // wholly behind a control, which answers for it
      ++reached;
      const PressWatch w = press_and_watch(run.engine(), *at);
      EXPECT_EQ(w.taker, "Building");
      EXPECT_TRUE(w.answered);
      EXPECT_FALSE(w.counters_moved);
      EXPECT_TRUE(lamp->is_enabled()) << "no window lit";
      EXPECT_TRUE(drawn_pictures(run.engine()).count("scenery/window_lit"));
    }
    EXPECT_EQ(buildings, c.buildings);
    EXPECT_GE(reached, c.buildings - 1) << "at most one building lies behind a control";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

// A press anywhere on a street (its backdrop, its edges beyond a 16:9 frame,
// each thing at a stop) answers within two frames with a sound or a motion,
// and no counter moves; a thing at a stop takes the press itself.
TEST_F(Streets, EveryThingOnEachStreetAnswersAPressAtOnce) {
  for (int p = 0; p < static_cast<int>(kPlaces.size()); ++p) {
    const std::string& place = kPlaces[static_cast<std::size_t>(p)];
    SCOPED_TRACE(place);
    MenusRun run(dir.path() / ("press_" + place + ".db"));
    run.settings().set_int("panelobj", 1);
    run_state.place_choice.place = p;  // as the map's place button leaves it
    run.start("RacingScene");
    run.seconds(3.0);
    int things = 0;
    for (const Thing& t : visible_things(run.engine())) {
      const auto at = centre_now(run.engine(), t);
      if (!at) continue;
      const engine::SceneObject* hit = engine::pointer(run.engine()).hit_test(run.engine(), *at);
      if (hit && is_control(*hit)) continue;
      const auto* look = t.object->get<engine::SpriteRenderer>();
      const bool street_thing = look && look->sprite.starts_with("streets/" + place + "_");
      const PressWatch w = press_and_watch(run.engine(), *at);
      EXPECT_TRUE(w.answered) << "a press on " << t.name << " (taken by '" << w.taker << "') gives no answer";
      EXPECT_FALSE(w.counters_moved) << t.name;
      EXPECT_TRUE(w.voices.empty()) << t.name << " answers with a voice";
      if (street_thing) {
        ++things;
        EXPECT_EQ(w.taker, t.object->name()) << "the press on " << t.name << " goes to something else";
      }
    }
    EXPECT_EQ(things, 3);
    // The backdrop, inside the frame and on the edges a 21:9 or a 4:3 screen shows.
    for (const engine::Vec2 at : {engine::Vec2{-3.0f, 3.5f}, engine::Vec2{3.0f, 1.0f}, engine::Vec2{-10.6f, 1.0f},
                                  engine::Vec2{10.6f, 1.0f}, engine::Vec2{0.0f, 6.3f}}) {
      SCOPED_TRACE("the street at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      const PressWatch w = press_and_watch(run.engine(), at);
      EXPECT_TRUE(w.answered) << "taken by '" << w.taker << "'";
      EXPECT_FALSE(w.counters_moved);
    }
    EXPECT_EQ(run.scene(), "RacingScene");
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
