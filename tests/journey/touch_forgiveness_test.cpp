// A small child's finger lands beside what it aims at and slides as it
// lifts: a press a finger's width from a button, on the scenery only, still
// presses it; a tap whose finger slid a little still taps; and the whole
// journey of every taxi finishes with every press of the autoplay 40 px off.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/pointer_system.h"
#include "platform/render/frame_list.h"
#include "platform/view/camera.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/menus_journey.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

// World units per pixel of the 1920x1080 picture.
float world_per_px(engine::Engine& e) {
  const engine::Camera* cam = engine::Camera::main(e);
  const engine::Vec3 a = cam->screen_to_world({960.0f, 540.0f, 0.0f});
  const engine::Vec3 b = cam->screen_to_world({1060.0f, 540.0f, 0.0f});
  return (b.x - a.x) / 100.0f;
}

// The right edge of where the object takes a press, at its middle height.
engine::Vec2 right_edge(engine::Engine& e, const engine::SceneObject& o) {
  for (const engine::HitEntry& h : engine::frame_list(e).hits(e)) {
    if (h.object != &o || h.area.empty()) continue;
    float right = -1e30f, low = 1e30f, high = -1e30f;
    for (const engine::WorldPart& part : h.area) {
      for (std::size_t i = 0; i < part.count; ++i) {
        right = std::max(right, part.corners[i].x);
        low = std::min(low, part.corners[i].y);
        high = std::max(high, part.corners[i].y);
      }
    }
    return {right, (low + high) * 0.5f};
  }
  throw std::runtime_error("nothing of " + o.name() + " takes a press");
}

struct Menu {
  TempDir dir;
  MenusRun run{dir.path() / "settings.db"};
  engine::Vec2 edge;
  float px = 0.0f;

  Menu() {
    run.settings().set_int("panelobj", 1);  // grown-ups agreed on an earlier run
    run.start("MainMenu");
    run.seconds(2.0);
    edge = right_edge(run.engine(), run.named("PlayButton"));
    px = world_per_px(run.engine());
  }
  engine::Vec2 right_of_edge(float pixels) const { return {edge.x + pixels * px, edge.y}; }
  bool played() { return run.seconds_until_scene("Garage", 4.0) < 4.0; }
};

TEST(TouchForgiveness, APressBesideAButtonOnTheSceneryPressesItWithinAFingersWidth) {
  struct Case {
    float beside_px;
    bool plays;
  };
  for (const Case c : {Case{10.0f, true}, Case{38.0f, true}, Case{55.0f, false}}) {
    SCOPED_TRACE(c.beside_px);
    Menu m;
    const engine::Vec2 at = m.right_of_edge(c.beside_px);
    m.run.pointer(Kind::Down, at);
    EXPECT_EQ(engine::pointer(m.run.engine()).pressed_object(),
              c.plays ? &m.run.named("PlayButton") : m.run.engine().find_active("Scenery"));
    m.run.pointer(Kind::Up, at);
    EXPECT_EQ(m.played(), c.plays);
    EXPECT_TRUE(m.run.errors().empty());
  }
}

TEST(TouchForgiveness, ATapWhoseFingerSlidALittleOffTheButtonStillTaps) {
  struct Case {
    float slide_px;
    bool plays;
  };
  // Pressed 2 px inside the edge, lifted out past it onto the scenery.
  for (const Case c : {Case{10.0f, true}, Case{60.0f, false}}) {
    SCOPED_TRACE(c.slide_px);
    Menu m;
    m.run.pointer(Kind::Down, m.right_of_edge(-2.0f));
    ASSERT_EQ(engine::pointer(m.run.engine()).pressed_object(), &m.run.named("PlayButton"));
    const engine::Vec2 lift = m.right_of_edge(-2.0f + c.slide_px);
    m.run.pointer(Kind::Move, lift);
    m.run.pointer(Kind::Up, lift);
    EXPECT_EQ(m.played(), c.plays);
  }
}

constexpr int kCars = 9;
const std::vector<std::string> kJourney = {"Splash",        "Loading",     "MainMenu", "Garage", "CarSelection",
                                           "GameSelection", "RacingScene", "Scene1",   "Reward", "Scene3",
                                           "Scene2",        "Customer",    "GameSelection"};

TEST(TouchForgiveness, EveryTaxisJourneyFinishesWithEveryPressAFingersWidthOff) {
  for (int car = 0; car < kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    taxi::AutoplayOptions o;
    o.car = car;
    o.seed = 40 + static_cast<std::uint64_t>(car);
    o.press_offset_px = engine::PointerSystem::kReachPx;
    auto w = AutoplayWorld::journey(o);
    w->play(600.0);
    const auto s = w->player().summary(w->engine());
    EXPECT_TRUE(s.finished) << taxi::describe(s);
    EXPECT_EQ(s.scenes, kJourney);
    EXPECT_EQ(s.engine_errors, 0u);
  }
}

}  // namespace
}  // namespace taxi_test
