// Particle emitters simulated headless: burst, rate over the duration,
// lifetimes, looping, and the same particles for the same seed.

#include <gtest/gtest.h>

#include "platform/particles/particle_emitter.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Plays one emitter in a small scene, advances the world by whole frames, 60 to the second, and
// checks how many particles are alive and where they are. The builder places the emitter at (2, 1,
// 0), away from the origin, and pastes in the fields under test.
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
  w.frames(30);
  // 30 frames are 0.5 s, so a rate of 60 adds 30 particles to the burst of 5.
  EXPECT_EQ(fx.particles().size(), 35u);
  EXPECT_FALSE(fx.is_playing()) << "the duration is over";
  w.frames(30);
  EXPECT_EQ(fx.particles().size(), 30u) << "the burst died at 1 s";
  for (const auto& p : fx.particles()) {
    const float dx = p.position.x - 2.0f, dy = p.position.y - 1.0f;
    // Distance from the emitter equals speed times age, whichever direction a particle took.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 3.0f * p.age, 1e-3f);
  }
  // The last particles start at 0.5 s and live 1 s, so they end at frame 90; frame 91 leaves room
  // for rounding.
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
  // Births and deaths balance at rate times lifetime, 30 * 0.5 = 15, give or take one at a frame
  // edge.
  EXPECT_NEAR(static_cast<double>(fx.particles().size()), 15.0, 1.0);
  fx.stop();
  // One second is twice the lifetime, enough for what was alive at the stop to run out.
  w.frames(60);
  EXPECT_TRUE(fx.particles().empty());
}

TEST(Particles, SameSeedGivesTheSameParticlesAndBadDataIsCapped) {
  // Builds a new world per run, so no random state carries over and the velocities can be compared
  // exactly.
  auto run = [] {
    TestWorld w;
    w.load(scene(R"("burst": 3, "rate": 10, "spread": 90)"));
    w.component<engine::ParticleEmitter>("fx").play();
    w.frames(20);
    std::vector<float> xs;
    for (const auto& p : w.component<engine::ParticleEmitter>("fx").particles()) xs.push_back(p.velocity.x);
    return xs;
  };
  EXPECT_EQ(run(), run());
  TestWorld w;
  // With a lifetime of 100 s nothing dies within three frames, so the count stays at the cap.
  w.load(scene(R"("burst": 1e9, "rate": 1e12, "lifetime": 100)"));
  auto& fx = w.component<engine::ParticleEmitter>("fx");
  fx.play();
  w.frames(3);
  EXPECT_EQ(fx.particles().size(), engine::ParticleEmitter::kMaxParticles);
}

}  // namespace
}  // namespace taxi_test
