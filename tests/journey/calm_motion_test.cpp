// Calm motion, the grown-ups' switch, through scene data and the frame loop:
// with it off every idle tween, squish and emitter moves as before; with it
// on shakes stand still, pulses and squishes are smaller and slower, and
// particles fewer and slower, while the log and the game's random source go
// on exactly as without it, so the autoplay journey is the same journey.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/parents_settings.h"
#include "platform/particles/particle_emitter.h"
#include "platform/tween/tween_system.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr const char* kLively = R"({"objects": [
  {"id": "camera", "name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "pulse", "name": "Pulse", "components": [{"type": "Scale_script", "scale_pos": [1.2, 1.2], "rot_z": 20}]},
  {"id": "fx", "name": "Fx", "components": [
    {"type": "ParticleEmitter", "burst": 40, "rate": 0, "speed": 2, "lifetime": 3, "duration": 0.1}]},
  {"id": "squish", "name": "Squish", "position": [3, 0], "components": [
    {"type": "BoxCollider", "size": [2, 2, 1]}, {"type": "PressAnswer", "squish": [1.2, 0.8]}]}
]})";

struct Seen {
  float pulse_peak = 0;       // the pulse's largest scale
  double pulse_peak_at = 0;   // seconds after the first frame it was first reached
  float angle_peak = 0;       // the shake's largest angle, degrees
  std::size_t particles = 0;
  float particle_speed = 0;
  float squish_peak = 0;      // the squish's largest x scale after a press
  std::vector<std::string> log;
  int next_draw = 0;          // what the game's random source gives after the run
};

Seen watch(bool calm) {
  TestWorld w;
  if (calm) parents::set_calm_motion(w.engine(), true);
  w.load(kLively);
  Seen s;
  auto& pulse = w.object("pulse");
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  s.particles = fx.particles().size();
  for (const auto& p : fx.particles()) s.particle_speed = std::max(s.particle_speed, std::hypot(p.velocity.x, p.velocity.y));
  push_pointer_on(w.engine(), engine::PointerEvent::Kind::Down, "Squish");
  for (int f = 1; f <= 120; ++f) {
    w.frames(1);
    const float x = pulse.local_scale().x;
    if (x > s.pulse_peak + 1e-4f) {
      s.pulse_peak = x;
      s.pulse_peak_at = (f - 1) / 60.0;
    }
    s.angle_peak = std::max(s.angle_peak, std::fabs(pulse.local_euler().z));
    s.squish_peak = std::max(s.squish_peak, w.object("squish").local_scale().x);
  }
  s.log = w.take_log();
  s.next_draw = w.engine().random().range(0, 1 << 30);
  EXPECT_TRUE(w.errors().empty());
  return s;
}

TEST(CalmMotion, ShakesStandStillPulsesSquishesAndParticlesAreGentlerAndTheRunGoesOnTheSame) {
  const Seen off = watch(false);
  const Seen on = watch(true);
  // Off: the values as they always were (a 0.4 s pulse to its scale, a 20-degree shake).
  EXPECT_NEAR(off.pulse_peak, 1.2f, 1e-3f);
  EXPECT_NEAR(off.pulse_peak_at, 0.4, 1.0 / 60);
  EXPECT_GT(off.angle_peak, 5.0f);
  EXPECT_EQ(off.particles, 40u);
  EXPECT_NEAR(off.particle_speed, 2.0f, 1e-4f);
  EXPECT_NEAR(off.squish_peak, 1.2f, 1e-3f);
  // On: no shake, a pulse 0.4 of the way at 0.8 s a swing, half the squish,
  // half the particles at half the speed.
  EXPECT_EQ(on.angle_peak, 0.0f);
  EXPECT_NEAR(on.pulse_peak, 1.08f, 1e-3f);
  EXPECT_NEAR(on.pulse_peak_at, 0.8, 1.0 / 60);
  EXPECT_EQ(on.particles, 20u);
  EXPECT_NEAR(on.particle_speed, 1.0f, 1e-4f);
  EXPECT_NEAR(on.squish_peak, 1.1f, 1e-3f);
  // The same log (the idle tween's lines too) and the same draws from the game's random source.
  EXPECT_EQ(on.log, off.log);
  EXPECT_NE(std::find(on.log.begin(), on.log.end(), "i m in rotation1"), on.log.end());
  EXPECT_EQ(on.next_draw, off.next_draw);
}

TEST(CalmMotion, TheStoreDecidesAndAStoreWithoutTheKeyTakesThePlatformsDefault) {
  struct Case {
    int stored;  // -1: no key
    bool platform_default;
    bool calm;
  };
  for (const Case c : {Case{-1, false, false}, Case{-1, true, true}, Case{0, true, false}, Case{1, false, true}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", default " + std::to_string(c.platform_default));
    TestWorld w;
    if (c.stored >= 0) w.settings().set_int(parents::kCalmKey, c.stored);
    parents::apply_stored(w.engine(), c.platform_default);
    EXPECT_EQ(engine::tweens(w.engine()).is_calm(), c.calm);
    EXPECT_EQ(parents::calm_motion(w.engine()), c.calm);
  }
}

// The whole journey by itself, with calm motion on and off: the same scenes
// and the same lines, in the same order.
TEST(CalmMotion, TheAutoplayJourneyIsTheSameWithIt) {
  for (const int car : {0, 4}) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto journey = [car](bool calm) {
      auto w = AutoplayWorld::shipped();
      taxi::AutoplayOptions o;
      o.car = car;
      w->start("Splash", o, [&] {
        if (calm) parents::set_calm_motion(w->engine(), true);
      });
      EXPECT_TRUE(w->play(900.0));
      EXPECT_EQ(engine::tweens(w->engine()).is_calm(), calm);
      const taxi::AutoplaySummary summary = w->player().summary(w->engine());
      EXPECT_TRUE(summary.finished) << taxi::describe(summary);
      std::vector<std::string> lines = summary.scenes;
      // The game's own lines; the autoplay's aim (where a pulsing target is) may differ.
      for (const std::string& l : w->engine().log().lines()) {
        if (l.rfind("autoplay: ", 0) != 0) lines.push_back(l);
      }
      return lines;
    };
    const auto off = journey(false);
    const auto on = journey(true);
    EXPECT_EQ(on, off);
    for (std::size_t i = 0; i < std::min(on.size(), off.size()); ++i) {
      if (on[i] != off[i]) {
        ADD_FAILURE() << "line " << i << ": on '" << on[i] << "' off '" << off[i] << "' before: " << on[i - 1] << " / "
                      << on[i - 2] << " / " << on[i - 3];
        break;
      }
    }
    EXPECT_NE(std::find(on.begin(), on.end(), "i m in rotation1"), on.end());
  }
}

}  // namespace
}  // namespace taxi_test
