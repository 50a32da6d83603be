// Particle emitters simulated headless: burst, rate over the duration,
// lifetimes, looping, the same particles for the same seed, and the box
// an emitter's particles may start in.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/particle_emitter.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Builds a scene with a single emitter at (2, 1, 0) from the fields each test supplies, and the
// tests play it and count or measure its particles after a number of frames. A frame is 1/60 s, so
// 30 frames make half a second. All expected positions are relative to that one place.
std::string scene(const std::string& fields) {
  return R"({"objects": [{"id": "fx", "position": [2, 1, 0], "components": [{"type": "ParticleEmitter", )" + fields +
         "}]}]}";
}

TEST(Particles, BurstThenRateForTheDurationThenTheParticlesLiveOut) {
  TestWorld w;
  w.load(scene(R"("burst": 5, "rate": 60, "duration": 0.5, "lifetime": 1, "speed": 3)"));
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  EXPECT_EQ(fx.particles().size(), 5u);
  EXPECT_EQ(fx.particles()[0].position, (engine::Vec3{2, 1, 0}));
  // Half a second at 60 per second adds 30 particles to the burst of 5, none of which has reached
  // its lifetime of 1 s.
  w.frames(30);
  EXPECT_EQ(fx.particles().size(), 35u);
  EXPECT_FALSE(fx.is_playing()) << "the duration is over";
  w.frames(30);
  EXPECT_EQ(fx.particles().size(), 30u) << "the burst died at 1 s";
  for (const auto& p : fx.particles()) {
    const float dx = p.position.x - 2.0f, dy = p.position.y - 1.0f;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 3.0f * p.age, 1e-3f);
  }
  // The last particles start at about 0.5 s and live until 1.5 s. With this call 91 frames have
  // run, one more than those 90, which leaves room for rounding.
  w.frames(31);
  EXPECT_TRUE(fx.particles().empty());
}

TEST(Particles, LoopingEmitterKeepsEmittingUntilStopped) {
  TestWorld w;
  w.load(scene(R"("rate": 30, "duration": 0.2, "loop": true, "lifetime": 0.5)"));
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  w.frames(120);
  EXPECT_TRUE(fx.is_playing());
  // In a steady state the count is rate times lifetime, 30 * 0.5 = 15; one either way covers
  // births and deaths at a frame's edge.
  EXPECT_NEAR(static_cast<double>(fx.particles().size()), 15.0, 1.0);
  fx.stop();
  w.frames(60);
  EXPECT_TRUE(fx.particles().empty());
}

TEST(Particles, SameSeedGivesTheSameParticlesAndBadDataIsCapped) {
  auto run = [] {
    TestWorld w;
    w.load(scene(R"("burst": 3, "rate": 10, "spread": 90)"));
    w.component<engine::ParticleEmitter>("fx").play();
    w.frames(20);
    std::vector<float> xs;
    for (const auto& p : w.component<engine::ParticleEmitter>("fx").particles()) xs.push_back(p.velocity.x);
    return xs;
  };
  // Neither world is reseeded, so the lists match only if each new world starts its random source
  // alike.
  EXPECT_EQ(run(), run());
  TestWorld w;
  w.load(scene(R"("burst": 1e9, "rate": 1e12, "lifetime": 100)"));
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  // With a lifetime of 100 s nothing dies in three frames, so the count sits exactly at the cap.
  w.frames(3);
  EXPECT_EQ(fx.particles().size(), engine::ParticleEmitter::kMaxParticles);
}

}  // namespace
}  // namespace taxi_test

namespace taxi_test {
namespace {

// An emitter with an area starts its particles anywhere in that box round it, spread over all of it;
// one without draws only their directions from the random source, as before.
TEST(Particles, AnAreaSpreadsTheStartsOverItsBoxAndAPointDrawsNoMore) {
  TestWorld w;
  w.load(scene(R"("burst": 400, "rate": 0, "duration": 0.1, "lifetime": 1, "speed": 0, "area": [10, 2])"));
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  ASSERT_EQ(fx.particles().size(), 400u);
  float lo_x = 1e9f, hi_x = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
  for (const auto& p : fx.particles()) {
    lo_x = std::min(lo_x, p.position.x);
    hi_x = std::max(hi_x, p.position.x);
    lo_y = std::min(lo_y, p.position.y);
    hi_y = std::max(hi_y, p.position.y);
  }
  // The box is centred on the emitter: x runs from 2 - 5 to 2 + 5 and y from 1 - 1 to 1 + 1. Speed
  // 0 keeps the particles where they started.
  EXPECT_GE(lo_x, -3.0f);
  EXPECT_LE(hi_x, 7.0f);
  EXPECT_GE(lo_y, 0.0f);
  EXPECT_LE(hi_y, 2.0f);
  EXPECT_GT(hi_x - lo_x, 9.0f) << "the starts do not fill the box's width";
  EXPECT_GT(hi_y - lo_y, 1.6f) << "nor its height";

  TestWorld point;
  point.load(scene(R"("burst": 7, "rate": 0, "duration": 0.1, "lifetime": 1, "speed": 1)"));
  // Reseeding after the load leaves out anything drawn before it.
  point.engine().random().reseed(1);
  point.component<engine::ParticleEmitter>("fx").play();
  // This copy makes one draw for each of the 7 particles. The next number from both sources agrees
  // only if the emitter drew equally often, and the wide range makes a chance match very unlikely.
  engine::Random same(1);
  for (int i = 0; i < 7; ++i) same.range(-180.0f, 180.0f);
  EXPECT_EQ(point.engine().random().range(0, 1 << 30), same.range(0, 1 << 30)) << "a point emitter drew more";
}

}  // namespace
}  // namespace taxi_test
