// The trip's surprises: the map draws one from the run's seeded stream, and
// it comes by in its scene through the same engine loop the game runs: it is
// drawn, answers a tap within two frames with a move and its sound, moves no
// counter, takes no press meant for a control or a target, and the autoplay
// finishes the scene with it as without it. A run that never passed the map
// shows none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flow/parents_settings.h"
#include "flow/place_choice.h"
#include "interaction/trigger_script.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_checker.h"
#include "platform/render/frame_list.h"
#include "scenes/selection_scene.h"
#include "scenes/trip_surprise.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

struct Case {
  const char* name;
  const char* scene;
  const char* sound;
};

constexpr Case kCases[] = {
    {"duck", "RacingScene", "quack"}, {"balloon", "RacingScene", "squeak"}, {"bird", "Scene1", "chirp"},
    {"kite", "Scene1", "flap"},       {"rainbow", "Scene3", "twinkle"},     {"frog", "Scene3", "ribbit"},
    {"butterfly", "Scene2", "flutter"}, {"cat", "Scene2", "meow"},
};

constexpr double kComesWithin = 12.0;  // seconds after the scene opens
constexpr double kAtRest = 3.5;        // seconds after it came

std::string picture_of(const char* name) { return std::string("surprises/") + name; }

// The surprise's drawn item now, if it is drawn.
std::optional<engine::DrawItem> drawn_surprise(engine::Engine& e, const char* name) {
  DrawnNow list(e);
  for (const auto& item : list.items()) {
    if (shown_picture(item) == picture_of(name)) return item;
  }
  return std::nullopt;
}

int lines_with(engine::Engine& e, const std::string& line) {
  const auto& lines = e.log().lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool same_quad(const engine::Quad& a, const engine::Quad& b) {
  const auto near = [](float x, float y) { return std::fabs(x - y) < 1e-4f; };
  return near(a.at.x, b.at.x) && near(a.at.y, b.at.y) && near(a.size.x, b.size.x) && near(a.size.y, b.size.y) &&
         near(a.rotation, b.rotation);
}

// One launch of a service scene with the run value as the map leaves it.
struct SurpriseRun {
  TempDir dir;
  MenusRun run{dir.path() / "settings.db"};
  SurpriseRun(const Case& c, bool drawn, bool calm = false) {
    run.settings().set_int("panelobj", 1);
    if (calm) parents::set_calm_motion(run.engine(), true);
    SelectionScene::carvalue = 0;
    if (drawn) TripSurprise::drawn = c.name;
    run.start(c.scene);
  }
  engine::Engine& e() { return run.engine(); }
  // Frames until the surprise is drawn; false when it never came.
  bool until_out(const Case& c) {
    for (double t = 0.0; t < kComesWithin; t += engine::Engine::kHeadlessFrame) {
      if (drawn_surprise(e(), c.name)) return true;
      run.frames(1);
    }
    return false;
  }
};

TEST(TripSurprise, EachComesInItsSceneAndAnswersATapWithAMoveAndItsSoundWithinTwoFrames) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.scene);
    SurpriseRun tapped(c, true), left(c, true);
    ASSERT_TRUE(tapped.until_out(c)) << "never drawn";
    ASSERT_TRUE(left.until_out(c));
    EXPECT_EQ(lines_with(tapped.e(), std::string("[trip] surprise: ") + c.name), 1);
    // At rest, clear of the scene's controls.
    tapped.run.seconds(kAtRest);
    left.run.seconds(kAtRest);
    const engine::DrawItem before = *drawn_surprise(tapped.e(), c.name);
    const engine::Vec2 at = before.quad.at;
    engine::SceneObject* taker = engine::pointer(tapped.e()).hit_test(tapped.e(), at);
    ASSERT_NE(taker, nullptr);
    EXPECT_NE(taker->get<TripSurprise>(), nullptr) << "the press went to " << taker->name();
    const int val = TriggerScript::val;
    const std::string played = std::string("[audio] play: ") + c.sound;
    const int played_before = lines_with(tapped.e(), played);
    push_pointer(tapped.e(), engine::PointerEvent::Kind::Down, at);
    bool moved = false;
    for (int frame = 0; frame < 2 && !moved; ++frame) {
      tapped.run.frames(1);
      left.run.frames(1);
      const auto a = drawn_surprise(tapped.e(), c.name), b = drawn_surprise(left.e(), c.name);
      moved = a && b && !same_quad(a->quad, b->quad);
    }
    EXPECT_TRUE(moved) << "the picture did not answer the tap";
    EXPECT_EQ(lines_with(tapped.e(), played), played_before + 1) << "no " << c.sound;
    push_pointer(tapped.e(), engine::PointerEvent::Kind::Up, at);
    tapped.run.frames(1);
    EXPECT_EQ(TriggerScript::val, val);
    const auto again = drawn_surprise(tapped.e(), c.name);
    ASSERT_TRUE(again);
    const PressWatch w = press_and_watch(tapped.e(), again->quad.at);
    EXPECT_FALSE(w.counters_moved);
    EXPECT_TRUE(w.voices.empty()) << "answered with a voice";
    EXPECT_EQ(tapped.run.scene(), c.scene);

    // The same scene without the map's draw (a --scene run) shows no surprise.
    SurpriseRun plain(c, false);
    plain.run.seconds(kComesWithin);
    EXPECT_FALSE(drawn_surprise(plain.e(), c.name));
    EXPECT_EQ(lines_with(plain.e(), std::string("[trip] surprise: ") + c.name), 0);
  }
}

TEST(TripSurprise, NeverTakesThePressOfAControlOrATargetWhileItIsOut) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.scene);
    SurpriseRun r(c, true);
    ASSERT_TRUE(r.until_out(c));
    int looked = 0;
    for (double t = 0.0; t < 25.0 && drawn_surprise(r.e(), c.name); t += 0.25) {
      // Points well inside each button and tool (reference pixels; the camera shows 100 to a unit), and
      // each target's own place.
      std::vector<std::pair<std::string, engine::Vec2>> points;
      for (const TouchTarget& target : touch_targets(r.e())) {
        for (const float fx : {0.3f, 0.5f, 0.7f}) {
          for (const float fy : {0.3f, 0.5f, 0.7f}) {
            points.push_back({target.object->name(), {(target.rect.left + target.rect.width * fx - 960.0f) / 100.0f,
                                                      (target.rect.bottom + target.rect.height * fy - 540.0f) / 100.0f}});
          }
        }
      }
      for (const auto& o : r.e().objects()) {
        if (o->is_active_in_hierarchy() && o->get<TriggerScript>()) {
          const engine::Vec3 p = o->world_position();
          points.push_back({o->name(), {p.x, p.y}});
        }
      }
      for (const auto& [what, at] : points) {
        const engine::SceneObject* hit = engine::pointer(r.e()).hit_test(r.e(), at);
        ++looked;
        EXPECT_TRUE(!hit || !hit->get<TripSurprise>()) << "over " << what << " at " << t << " s";
      }
      r.run.seconds(0.25);
    }
    EXPECT_GT(looked, 0);
  }
}

TEST(TripSurprise, CalmMotionMakesItSlowerWithSmallerMoves) {
  const Case& c = kCases[0];
  SurpriseRun lively(c, true), calm(c, true, true);
  ASSERT_TRUE(lively.until_out(c));
  ASSERT_TRUE(calm.until_out(c));
  float lively_way = 0.0f, calm_way = 0.0f, lively_tilt = 0.0f, calm_tilt = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    const auto a0 = drawn_surprise(lively.e(), c.name), b0 = drawn_surprise(calm.e(), c.name);
    lively.run.frames(1);
    calm.run.frames(1);
    const auto a1 = drawn_surprise(lively.e(), c.name), b1 = drawn_surprise(calm.e(), c.name);
    ASSERT_TRUE(a0 && a1 && b0 && b1);
    lively_way += std::hypot(a1->quad.at.x - a0->quad.at.x, a1->quad.at.y - a0->quad.at.y);
    calm_way += std::hypot(b1->quad.at.x - b0->quad.at.x, b1->quad.at.y - b0->quad.at.y);
    lively_tilt = std::max(lively_tilt, std::fabs(a1->quad.rotation));
    calm_tilt = std::max(calm_tilt, std::fabs(b1->quad.rotation));
  }
  EXPECT_LT(calm_way, lively_way * 0.8f);
  EXPECT_LT(calm_tilt, lively_tilt * 0.6f);
}

// Each surprise with each of the nine taxis (their sizes differ), and each scene once without one.
TEST(TripSurprise, TheAutoplayFinishesEachSceneWithItAsWithoutIt) {
  struct Run {
    const Case* surprise;  // nullptr: none
    const char* scene;
    int car;
  };
  std::vector<Run> runs;
  std::set<std::string> plain;
  for (const Case& c : kCases) {
    if (plain.insert(c.scene).second) runs.push_back({nullptr, c.scene, 0});
    for (int car = 0; car < 9; ++car) runs.push_back({&c, c.scene, car});
  }
  // Each scene's play without a surprise (car 0): what the autoplay did, and when it ended.
  std::map<std::string, std::pair<std::vector<std::string>, double>> without;
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.scene) + " with car " + std::to_string(run.car) +
                 (run.surprise ? " and the " + std::string(run.surprise->name) : " and no surprise"));
    auto w = AutoplayWorld::shipped();
    taxi::AutoplayOptions o;
    o.scene_limit = 1;
    o.car = run.car;
    w->start(run.scene, o, [&] {
      SelectionScene::carvalue = run.car;
      if (run.surprise) TripSurprise::drawn = run.surprise->name;
    });
    bool seen = false;
    int frame = 0;
    CoverCheck check;
    std::set<std::string> faults;
    ASSERT_TRUE(w->play(400.0, {}, [&] {
      const bool out = run.surprise && drawn_surprise(w->engine(), run.surprise->name).has_value();
      seen = seen || out;
      if (!out || ++frame % 12 != 0) return;
      // Nothing of the surprise over or under a button or a tool on show, nor taking its presses.
      for (const TouchTarget& t : touch_targets(w->engine())) {
        if (!t.in_sight) continue;
        for (const Cover& cover : check.covers(w->engine(), t).items) {
          if (cover.item && cover.item->get<TripSurprise>() && (cover.drawn > 0 || cover.taken > 0 || cover.under > 0)) {
            faults.insert(t.object->name());
          }
        }
      }
    }));
    for (const auto& f : faults) ADD_FAILURE() << "touches '" << f << "'";
    const taxi::AutoplaySummary s = w->player().summary(w->engine());
    EXPECT_TRUE(s.finished) << taxi::describe(s);
    EXPECT_EQ(s.engine_errors, 0u);
    EXPECT_EQ(seen, run.surprise != nullptr);
    // Nothing waits for it: the scene is played move for move as without it, and ends at the same moment.
    if (!run.surprise) {
      without[run.scene] = {w->decisions(), s.simulated_seconds};
    } else if (run.car == 0) {
      EXPECT_EQ(w->decisions(), without[run.scene].first);
      EXPECT_DOUBLE_EQ(s.simulated_seconds, without[run.scene].second);
    }
  }
}

// A broken surprise in scene data is named by its file, object and field.
TEST(TripSurprise, BrokenSceneDataIsNamedByObjectAndField) {
  const struct {
    const char* surprise;  // the TripSurprise component's fields
    const char* parts;     // what else its object carries
    const char* problem;
  } cases[] = {
      {R"("name": "dragon")", R"({"type": "SpriteRenderer", "sprite": "surprises/duck"}, {"type": "BoxCollider"}, {"type": "AudioSource", "clip": "quack"})",
       "object 's': TripSurprise.name: 'dragon' is not one of the trip's surprises (kTripSurprises)"},
      {R"("name": "duck", "motion": "swim")", R"({"type": "SpriteRenderer", "sprite": "surprises/duck"}, {"type": "BoxCollider"}, {"type": "AudioSource", "clip": "quack"})",
       "object 's': TripSurprise.motion: 'swim' is none of waddle, drift, flutter, hop, glow"},
      {R"("name": "duck", "travel": 0)", R"({"type": "SpriteRenderer", "sprite": "surprises/duck"}, {"type": "BoxCollider"}, {"type": "AudioSource", "clip": "quack"})",
       "object 's': TripSurprise.travel: delay and stay must be 0 or more, travel more than 0 seconds"},
      {R"("name": "duck")", R"({"type": "SpriteRenderer", "sprite": "surprises/duck"}, {"type": "AudioSource", "clip": "quack"})",
       "object 's': TripSurprise.object: a surprise's press box needs a BoxCollider on its own object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surprise);
    TestWorld w;
    w.link_shipped_sprites();
    w.add_scene("Broken", std::string(R"({"objects": [{"id": "s", "components": [)") + c.parts +
                              R"(, {"type": "TripSurprise", )" + c.surprise + "}]}]}");
    const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Broken");
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_TRUE(problems[0].ends_with(c.problem)) << problems[0];
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos) << problems[0];
  }
}

// A whole journey by the autoplay, from the opening screen: the surprise the
// map drew and whether it was drawn in its scene.
struct Trip {
  std::string drawn;
  std::vector<std::string> logged;  // the "[trip] surprise:" lines
  bool seen = false;
};

Trip journey(std::uint64_t seed) {
  auto w = AutoplayWorld::journey(static_cast<int>(seed % 9), seed);
  Trip trip;
  w->play(400.0, {}, [&] {
    if (!trip.seen && !TripSurprise::drawn.empty()) trip.seen = drawn_surprise(w->engine(), TripSurprise::drawn.c_str()).has_value();
  });
  EXPECT_TRUE(w->player().summary(w->engine()).finished) << "seed " << seed;
  trip.drawn = TripSurprise::drawn;
  for (const auto& l : w->engine().log().lines()) {
    if (l.rfind("[trip] surprise: ", 0) == 0) trip.logged.push_back(l);
  }
  return trip;
}

// Seeds 1 to 18 bring each of the eight at least once; bench/trip_variety.sh counts them over 40.
constexpr std::uint64_t kSeeds = 18;

TEST(TripSurprise, OverSeededJourneysEachSeedDrawsTheSameAndEverySurpriseComesByAtLeastOnce) {
  std::set<std::string> came;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Trip trip = journey(seed);
    ASSERT_NE(std::find(kTripSurprises.begin(), kTripSurprises.end(), trip.drawn), kTripSurprises.end()) << trip.drawn;
    EXPECT_TRUE(trip.seen) << trip.drawn << " never drawn in its scene";
    EXPECT_EQ(trip.logged, std::vector<std::string>{"[trip] surprise: " + trip.drawn});
    if (trip.seen) came.insert(trip.drawn);
    if (seed <= 3) {
      EXPECT_EQ(journey(seed).drawn, trip.drawn) << "the same seed drew another surprise";
    }
  }
  EXPECT_EQ(came.size(), kTripSurprises.size());
}

}  // namespace
}  // namespace taxi_test
