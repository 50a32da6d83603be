// The sideways slider: held at its press height, following only x, and
// gliding back to its start x over a second after release.

#include <gtest/gtest.h>

#include <cmath>

#include "interaction/drag_script2.h"
#include "interaction/game_manager.h"
#include "interaction/trigger_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

// For positions compared while the slider is held or at rest. The glide marks use a looser 1e-3,
// since they compare against a computed curve.
constexpr float kTol = 1e-4f;

// The slider rests at world (-2, 1.5, 0.5) under a rail at (0, 1).
std::string scene(const std::string& fields, const std::string& more = "") {
  // The fields text goes inside the DragScript2 entry and the more text after the last object.
  // Both are passed without a leading comma, which is added here only when there is something to
  // add, as a stray comma would spoil the JSON.
  return R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "rail", "position": [0, 1, 0], "children": [
      {"id": "slider", "name": "Water", "position": [-2, 0.5, 0.5], "components": [
        {"type": "BoxCollider", "center": [0.1, 0.2, 0], "size": [1, 1, 1]},
        {"type": "DragScript2")" +
         (fields.empty() ? "" : ", " + fields) + R"(}]}]},
    {"id": "anim", "components": [{"type": "AnimController", "enabled": false}]},
    {"id": "hand", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "spray", "components": [{"type": "AudioSource"}]},
    {"id": "drops", "components": [{"type": "ParticleEmitter"}]},
    {"id": "pulser", "position": [0, -4], "components": [{"type": "Scale_script", "scale_pos": [2, 2]}]})" +
         (more.empty() ? "" : ", " + more) + "]}";
}

// The animation and the hand start disabled, so a press has something to switch on. Despite its
// name, a list ending in audio_false or particle_false is started by the press and stopped by the
// release.
constexpr const char* kLists = R"("listofanimefun": ["anim"], "listofhand_true": ["hand"],
  "listofScale_Stop": ["pulser"], "listofaudio_false": ["spray"], "listofparticle_false": ["drops"])";

// Follows one press through hold and release with every list of kLists filled, so that each switch
// is seen going on and coming back.
TEST(DragScript2, HeldAtThePressHeightFollowingOnlyX) {
  TestWorld w;
  w.load(scene(kLists));
  w.frames(3);
  const engine::SceneObject& slider = w.object("slider");
  const engine::SceneObject& pulser = w.object("pulser");

  // The cursor is hidden by hand before the press and again before the release, so each of the two
  // has to show it by itself.
  auto& pointer = engine::pointer(w.engine());
  pointer.set_cursor_visible(false);  // as a scene may leave it: the press shows it
  finger_down(w, -2, 1.5f);
  EXPECT_TRUE(pointer.cursor_visible());
  // The stored world y becomes the local y: the rail's offset lifts it by 1.
  EXPECT_NEAR(slider.local_position().y, 1.5f, kTol);
  // The slider started at z 0.5, so the press also flattens its depth.
  EXPECT_NEAR(slider.local_position().z, 0.0f, kTol);
  EXPECT_NEAR(slider.world_position().y, 2.5f, kTol);
  EXPECT_TRUE(w.component<engine::AnimController>("anim").is_enabled());
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand").is_enabled());
  EXPECT_TRUE(w.component<engine::AudioSource>("spray").is_playing());
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("drops").is_playing());
  // Read after the press, when the idle pulse should already be paused. The moves below each let
  // time pass, so a running pulse would change it.
  const float pulse = pulser.local_scale().x;

  // The finger goes above, below and level with the slider. Only x may answer, and it lands
  // exactly on the finger's x because the press was at the slider's own x.
  for (const float y : {4.0f, -3.0f, 0.0f}) {
    finger_move(w, 1, y);
    EXPECT_NEAR(slider.world_position().x, 1.0f, kTol) << y;
    EXPECT_NEAR(slider.local_position().y, 1.5f, kTol) << y;
  }
  // Compared exactly, because a paused tween writes nothing at all.
  EXPECT_EQ(pulser.local_scale().x, pulse);

  pointer.set_cursor_visible(false);
  finger_up(w, 1, 0);
  EXPECT_TRUE(pointer.cursor_visible()) << "the release shows the cursor too";
  // Everything but the position comes back in the release frame.
  EXPECT_NEAR(slider.world_position().x, 1.0f, kTol);
  EXPECT_FALSE(w.component<engine::AnimController>("anim").is_enabled());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("hand").is_enabled());
  EXPECT_FALSE(w.component<engine::AudioSource>("spray").is_playing());
  EXPECT_FALSE(w.component<engine::ParticleEmitter>("drops").is_playing());
  // One frame is enough for the resumed pulse to write a new scale.
  w.frames(1);
  EXPECT_NE(pulser.local_scale().x, pulse);
}

// Released 3 units from its start, the slider is compared with the curve 1 - 2^(-10t) at four
// moments of the one-second glide.
TEST(DragScript2, GlidesBackToTheStartXInOneSecondEasingOut) {
  TestWorld w;
  w.load(scene(""));
  w.frames(1);
  const engine::SceneObject& slider = w.object("slider");
  finger_down(w, -2, 1.5f);
  finger_move(w, 1, 1.5f);
  finger_up(w, 1, 1.5f);
  const engine::Vec3 released = slider.world_position();
  ASSERT_NEAR(released.x, 1.0f, kTol);
  // Exponential ease-out: half the way after a tenth of the time.
  const struct {
    // Frames to advance since the previous mark, not since the release. The marks fall on frames
    // 6, 30, 59 and 60, where 60 frames make one second.
    int frames;
    // Worked from the release at 1: after 6 frames half of the 3 units is done, giving -0.5, and
    // after 30 frames 31/32 of them, giving -1.90625. At frame 60 the bare curve would still be
    // about 0.003 short, which is beyond the tolerance, so the last step has to land on the start
    // itself.
    float x;
  } marks[] = {{6, 1.0f - 3.0f * 0.5f}, {24, 1.0f - 3.0f * (1.0f - std::pow(2.0f, -5.0f))}, {29, 1.0f - 3.0f * (1.0f - std::pow(2.0f, -9.83333f))}, {1, -2.0f}};
  for (const auto& m : marks) {
    w.frames(m.frames);
    EXPECT_NEAR(slider.world_position().x, m.x, 1e-3f) << "frame " << w.engine().clock().frame();
    // Exact equality for y and z, because the glide must write x alone and leave the height and
    // depth of the release.
    EXPECT_EQ(slider.world_position().y, released.y);
    EXPECT_EQ(slider.world_position().z, released.z);
  }
  w.frames(10);
  // Ten frames past the end, the slider rests exactly at its start, and no finished tween is left
  // registered on it.
  EXPECT_EQ(slider.world_position().x, -2.0f);
  EXPECT_FALSE(engine::tweens(w.engine()).is_tweening(slider));
}

// A second press in mid-glide has to stop the old glide and make the current place the new start.
TEST(DragScript2, PressingDuringTheGlideTakesTheToolWhereItIs) {
  TestWorld w;
  w.load(scene(""));
  w.frames(1);
  const engine::SceneObject& slider = w.object("slider");
  finger_down(w, -2, 1.5f);
  finger_move(w, 2, 1.5f);
  finger_up(w, 2, 1.5f);
  // A tenth of the second covers half of the way from 2 to -2, so the slider is near 0. The two
  // assertions below make sure that it is clearly between both ends.
  w.frames(6);
  const float mid = slider.world_position().x;
  ASSERT_GT(mid, -2.0f + 0.5f);
  ASSERT_LT(mid, 2.0f - 0.5f);
  // The press is aimed at y 2.5 because the first press lifted the slider there and the glide does
  // not lower it. At 1.5 the finger would be below the collider.
  finger_down(w, mid, 2.5f);
  EXPECT_NEAR(GameManager::Instance().is_old_position.x, mid, kTol);
  // The old glide no longer pulls: the slider stays with the finger.
  finger_move(w, mid + 1, 2.5f);
  // Half a second without moving the finger, time in which a surviving glide would drag the slider
  // towards -2.
  w.frames(30);
  EXPECT_NEAR(slider.world_position().x, mid + 1, kTol);
  finger_up(w, mid + 1, 2.5f);
  w.seconds(1.5);
  // It returns to where the second press took it, not to the original -2.
  EXPECT_NEAR(slider.world_position().x, mid, kTol);
}

// Checks that the collider changes on press and release only when box_center2 or box_size2 holds a
// value other than zero.
TEST(DragScript2, HeldColliderSwapFollowsTheSameRuleAsDrag) {
  struct Case {
    const char* fields;
    engine::Vec3 held_center, held_size, after_center, after_size;
  };
  // The centre and size written in the scene. The first case sets only the release values, so no
  // swap takes place and both stay as they are throughout.
  const engine::Vec3 c0{0.1f, 0.2f, 0}, s0{1, 1, 1};
  const Case cases[] = {
      {R"("box_center": [3, 3], "box_size": [4, 4])", c0, s0, c0, s0},
      {R"("box_center2": [0, 0], "box_size2": [0, 2], "box_center": [0.5, 0], "box_size": [1, 2])",
       {0, 0, 0}, {0, 2, 0}, {0.5f, 0, 0}, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.load(scene(c.fields));
    w.frames(1);
    const auto& box = w.component<engine::BoxCollider>("slider");
    finger_down(w, -2, 1.5f);
    // In the second case the 2 in box_size2 is enough to swap both fields, centre included. The
    // settings have two components, so z becomes 0, in the size too.
    EXPECT_EQ(box.center, c.held_center) << c.fields;
    EXPECT_EQ(box.size, c.held_size) << c.fields;
    finger_up(w, -2, 1.5f);
    // After a swap the release writes box_center and box_size, not the values the collider had
    // before the press.
    EXPECT_EQ(box.center, c.after_center) << c.fields;
    EXPECT_EQ(box.size, c.after_size) << c.fields;
  }
}

TEST(DragScript2, SlidingIntoARinseSpotCountsIt) {
  TestWorld w;
  // The foam sits at height 2.5, the world height to which a press lifts the slider, so sliding
  // sideways is enough to bring the two together.
  w.load(scene("", R"({"id": "foam", "name": "Foam", "position": [2, 2.5], "components": [
    {"type": "BoxCollider"}, {"type": "TriggerScript", "parent_name": "Foam", "child_name": "Water",
     "count": 1, "obj_false": ["foam"]}]})"));
  w.frames(1);
  // Drops whatever was logged while loading, so that the exact comparison at the end sees the
  // slide alone.
  w.take_log();
  finger_down(w, -2, 1.5f);
  // Half-unit steps carry x from -2 to 2, passing through the overlap instead of jumping over it.
  // The finger's y of -1 has no effect on the slider.
  for (int i = 1; i <= 8; ++i) finger_move(w, -2.0f + 0.5f * static_cast<float>(i), -1.0f);
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_FALSE(w.object("foam").is_active_self());
  EXPECT_EQ(w.take_log(), (std::vector<std::string>{"count= 1"}));
}

}  // namespace
}  // namespace taxi_test
