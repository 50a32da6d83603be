// What a child touches over the whole journey, for every taxi: each button
// and tool on show is at least 140 px on both sides of the
// 1920x1080 picture, at least 100 px above its bottom edge, and nothing is
// drawn over it or takes its presses (the guiding hands and the tool in the
// finger apart). The grown-ups' controls are exempt from the sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/platform_services.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

constexpr int kCars = 9;
constexpr double kJourneyBound = 300.0;
constexpr int kLookEvery = 12;  // frames between two looks
// A fault counts once it lasts this many looks in a row (a second): longer
// than a glide-in, a pulse or a part flying home.
constexpr int kFaultLooks = 5;
constexpr float kMinTapPixels = 140.0f;
constexpr float kBottomMarginPixels = 100.0f;
constexpr float kMostCovered = 0.02f;
constexpr float kSampleStep = 14.0f;

bool held(engine::Engine& e, const engine::SceneObject& o) {
  const engine::PointerSystem& p = engine::pointer(e);
  return p.is_down() && p.pressed_object() == &o;
}

std::string px(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// The faults of the targets on show, each with how many looks in a row it lasted.
struct TargetWatch {
  CoverCheck covers;
  std::map<std::string, int> running;  // fault -> looks in a row
  std::map<std::string, int> faults;   // fault -> first car that showed it

  std::vector<std::string> faults_now(engine::Engine& e) {
    std::vector<std::string> now;
    for (const TouchTarget& t : touch_targets(e)) {
      if (held(e, *t.object)) continue;  // in the finger, not waiting for it
      const Covers over = t.in_sight ? covers.covers(e, t, kSampleStep) : Covers{};
      if (over.hidden()) continue;
      const std::string who = e.scene_name() + ": '" + t.object->name() + "'";
      const PixelRect& r = t.rect;
      if (t.parent_reason.empty() && std::min(r.width, r.height) < kMinTapPixels - 0.5f) {
        now.push_back(who + " is " + px(r.width) + " x " + px(r.height) + " px");
      }
      if (!t.in_sight) continue;
      if (t.parent_reason.empty() && t.in_view.bottom < kBottomMarginPixels - 0.5f) {
        now.push_back(who + " reaches " + px(t.in_view.bottom) + " px from the bottom (at " + px(t.in_view.left) + ")");
      }
      for (const Cover& c : over.items) {
        if (c.drawn > kMostCovered) now.push_back(who + " has '" + c.item->name() + "' drawn over it");
        if (c.taken > kMostCovered) now.push_back(who + " has its presses taken by '" + c.item->name() + "'");
        if (c.under > kMostCovered) now.push_back(who + " lies over '" + c.item->name() + "'");
      }
    }
    return now;
  }

  void look(engine::Engine& e, int car) {
    std::map<std::string, int> still;
    for (const std::string& f : faults_now(e)) {
      const int looks = still[f] = running[f] + 1;
      if (looks >= kFaultLooks) faults.try_emplace(f, car);
    }
    running = std::move(still);
  }
};

TEST(TouchTargets, EveryTargetOnShowIsBigClearOfTheBottomAndUncoveredOverTheJourney) {
  TargetWatch watch;
  for (int car = 0; car < kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::journey(car, 1 + static_cast<std::uint64_t>(car));
    std::string scene;
    int frame = 0;
    w->play(kJourneyBound, {}, [&] {
      if (w->engine().scene_name() != scene) {
        watch.running.clear();
        scene = w->engine().scene_name();
      }
      if (++frame % kLookEvery == 0) watch.look(w->engine(), car);
    });
    EXPECT_TRUE(w->player().summary(w->engine()).finished);
  }
  for (const auto& [f, car] : watch.faults) ADD_FAILURE() << f << " (first with car " << car << ")";
}

// The check itself, over a small scene: one 200 px button in the middle of the
// picture and one more thing beside it, in front of it or behind it.
std::string cover_scene(const std::string& world_extra, const std::string& panel_extra, const std::string& canvas_extra) {
  return R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
    {"id": "counter", "components": [{"type": "Probe"}]},)" +
         world_extra + R"(
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "panel", "name": "Panel", "components": [{"type": "UiRect", "size": [600, 400]}, {"type": "UiImage"}],
       "children": [)" + panel_extra + R"(
        {"id": "go", "name": "Go", "components": [{"type": "UiRect", "size": [200, 200]},
          {"type": "UiButton", "on_click": [{"object": "counter", "component": "Probe", "action": "ping"}]}]}]})" +
         canvas_extra + R"(]}]})";
}

TEST(TouchTargetCheck, FindsWhatIsDrawnOverAButtonTakesItsPressesOrLiesUnderIt) {
  struct Case {
    const char* what;
    std::string world, panel, canvas;
    float drawn, taken, under;  // expected, of the extra object "X"
    bool hidden;
  };
  const std::string plate = R"(, {"id": "x", "name": "X", "position": [0, -50], "components": [
      {"type": "UiRect", "size": [200, 100]}, {"type": "UiImage"}]})";
  const std::string key = R"(, {"id": "x", "name": "X", "position": [0, -50], "components": [
      {"type": "UiRect", "size": [200, 100]}, {"type": "UiButton", "on_click": [
        {"object": "counter", "component": "Probe", "action": "ping"}]}]})";
  const std::string backdrop = R"(, {"id": "x", "name": "X", "components": [
      {"type": "UiRect", "size": [1920, 1080]}, {"type": "UiImage", "color": [0, 0, 0, 0.8]},
      {"type": "UiButton", "enabled": false}]})";
  // A picture of natural size, in the world or on the canvas (100 units to a world unit).
  auto picture = [](const std::string& sprite, const std::string& layer, int scale = 1) {
    return R"({"id": "x", "name": "X", "scale": [)" + std::to_string(scale) + "," + std::to_string(scale) +
           R"(], "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite +
           R"(", "sorting_layer": ")" + layer + R"("}]},)";
  };
  const Case cases[] = {
      {"a plate drawn in front of its lower half, taking those presses", "", "", plate, 0.5f, 0.5f, 0, false},
      {"a button in front of its lower half, taking those presses", "", "", key, 0, 0.5f, 0, false},
      {"a backdrop over the whole picture", "", "", backdrop, 1, 1, 0, true},
      {"a picture behind it, over the panel it sits on", "", picture("ui/next", "UI", 100), "", 0, 0, 0.6f, false},
      {"a scene picture behind the panel it sits on", picture("ui/next", "Default"), "", "", 0, 0, 0, false},
      {"the background behind it", picture("backgrounds/road", "Background"), "", "", 0, 0, 0, false},
      {"a guiding hand in front", "", "", R"(, {"id": "x", "name": "X", "components": [
          {"type": "UiRect", "size": [200, 200]}, {"type": "UiImage", "sprite": "ui/hand"}]})", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    w.link_shipped_sprites();
    w.load(cover_scene(c.world, c.panel, c.canvas));
    w.frames(1);
    std::vector<TouchTarget> targets = touch_targets(w.engine());
    std::erase_if(targets, [](const TouchTarget& t) { return t.object->name() != "Go"; });
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_NEAR(targets[0].rect.width, 200, 0.5);
    EXPECT_NEAR(targets[0].rect.left, 860, 0.5) << "the picture's middle";
    CoverCheck check;
    const Covers found = check.covers(w.engine(), targets[0], 4.0f);
    float drawn = 0, taken = 0, under = 0;
    for (const Cover& cover : found.items) {
      EXPECT_EQ(cover.item->name(), "X");
      drawn = cover.drawn, taken = cover.taken, under = cover.under;
    }
    EXPECT_NEAR(drawn, c.drawn, 0.05);
    EXPECT_NEAR(taken, c.taken, 0.05);
    EXPECT_NEAR(under, c.under, 0.1);
    EXPECT_EQ(found.hidden(), c.hidden);
  }
}

TEST(TouchTargetCheck, TellsTheGrownUpsControlsApartWithTheirReasons) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "a", "name": "GateKey4"}, {"id": "b", "name": "PlayButton"}]})");
  EXPECT_NE(parent_control_reason(w.object("a")), "");
  EXPECT_EQ(parent_control_reason(w.object("b")), "");
}

}  // namespace
}  // namespace taxi_test
