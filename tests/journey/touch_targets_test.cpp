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
    auto w = AutoplayWorld::shipped();
    taxi::AutoplayOptions o;
    o.car = car;
    o.seed = 1 + static_cast<std::uint64_t>(car);
    w->start("Splash", o);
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

}  // namespace
}  // namespace taxi_test
