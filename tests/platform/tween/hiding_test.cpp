// Hiding an object stops its sounds and particles and pauses its animation
// controller and tweens; showing it resumes the controller and the tweens,
// while sounds and particles wait for their next play.

#include <gtest/gtest.h>

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/particles/particle_emitter.h"
#include "platform/tween/tween_system.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// The spin turns 60 degrees in 1 s, which is 1 degree per frame. Sound and emitter both loop, so
// when they fall silent it is not because they ran out.
constexpr const char* kTool = R"({"objects": [
  {"id": "holder", "children": [
    {"id": "sponge", "position": [0, 0, 0], "components": [
      {"type": "AudioSource", "clip": "sfx/scrub", "loop": true},
      {"type": "ParticleEmitter", "rate": 30, "loop": true},
      {"type": "AnimController", "default_state": "spin", "states": {
        "spin": {"length": 1, "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 60]]}]}}}]}]}
]})";

TEST(Hiding, HiddenObjectsSoundStopsAndItsTweenAndAnimationResumeWhenShown) {
  TestWorld w;
  w.load(kTool);
  engine::SceneObject& sponge = w.object("sponge");
  auto& sound = w.component<engine::AudioSource>("sponge");
  auto& fx = w.component<engine::ParticleEmitter>("sponge");
  engine::TweenSettings s;
  s.duration = 1.0f;
  // From x = 0 to 6 in 60 frames, 0.1 per frame: 3 after the first 30.
  engine::tweens(w.engine()).move_to(sponge, {6, 0, 0}, engine::Axes{true, false, false}, engine::Space::Local, s);
  sound.play();
  fx.play();
  w.frames(30);
  EXPECT_TRUE(sound.is_playing());
  EXPECT_FALSE(fx.particles().empty());
  w.object("holder").set_active(false);  // hidden through its parent
  EXPECT_FALSE(sound.is_playing());
  EXPECT_FALSE(fx.is_playing());
  EXPECT_TRUE(fx.particles().empty());
  // Twice the length of the tween and the animation, so either would have reached its end had it
  // kept running while hidden.
  w.frames(120);
  EXPECT_NEAR(sponge.local_position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(sponge.local_euler().z, 30.0f, 1e-3f);
  w.object("holder").set_active(true);
  EXPECT_FALSE(sound.is_playing()) << "waits for its next play";
  EXPECT_FALSE(fx.is_playing());
  // Both go on from the halfway point: 3 + 15 x 0.1 = 4.5 and 30 + 15 = 45 degrees.
  w.frames(15);
  EXPECT_NEAR(sponge.local_position().x, 4.5f, 1e-4f);
  EXPECT_NEAR(sponge.local_euler().z, 45.0f, 1e-3f);
  EXPECT_TRUE(fx.particles().empty());
}

TEST(Hiding, DisablingTheComponentStopsSoundAndParticlesAndPausesTheController) {
  TestWorld w;
  w.load(kTool);
  auto& sound = w.component<engine::AudioSource>("sponge");
  auto& fx = w.component<engine::ParticleEmitter>("sponge");
  auto& anim = w.component<engine::AnimController>("sponge");
  sound.play();
  fx.play();
  w.frames(30);
  // Here the object itself stays active; only its components are switched off, each on its own.
  sound.set_enabled(false);
  fx.set_enabled(false);
  anim.set_enabled(false);
  EXPECT_FALSE(sound.is_playing());
  EXPECT_FALSE(fx.is_playing());
  // The angle stays at the 30 degrees reached before the controller was disabled.
  w.frames(30);
  EXPECT_NEAR(w.object("sponge").local_euler().z, 30.0f, 1e-3f);
  anim.set_enabled(true);
  // The remaining 30 frames bring the state to its last key at 60 degrees, where it holds because
  // it does not loop.
  w.frames(30);
  EXPECT_NEAR(w.object("sponge").local_euler().z, 60.0f, 1e-3f);
  EXPECT_TRUE(anim.is_holding());
}

}  // namespace
}  // namespace taxi_test
