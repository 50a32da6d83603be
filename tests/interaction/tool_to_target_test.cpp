// A whole step through the frame loop: the scripted pointer drags a tool
// into a target, Box2D reports the contact, the target's bundle runs.

#include <gtest/gtest.h>

#include "interaction/drag.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/bar_obj.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;
constexpr float kTol = 1e-4f;

// The sponge rests at (-4, 0); a dirt spot at (2, 0) counts and praises; a
// soap target at (2, 3) drives the wash bar.
constexpr const char* kWash = R"({"objects": [
  {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "sponge", "name": "Sponge", "tag": "Tool", "position": [-4, 0], "components": [
    {"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "Drag", "listofhand_true": ["hand"], "listofaudio_false": ["scrub"]}]},
  {"id": "spot", "name": "Spot", "position": [2, 0], "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "TriggerScript", "triggermode": "ptt", "parent_name": "Spot", "child_name": "Tool", "count": 1,
     "listofaudio_appre": ["great", "super"], "obj_false": ["dirt"]}]},
  {"id": "soapspot", "name": "Roof", "position": [2, 3], "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "TriggerScriptExtra", "parent_name": "Roof", "child_name": "Sponge", "barflag": true, "waittime": 4,
     "listofaudio": ["foam"]}]},
  {"id": "dirt"},
  {"id": "hand", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": "scrub", "components": [{"type": "AudioSource"}]},
  {"id": "foam", "components": [{"type": "AudioSource"}]},
  {"id": "great", "components": [{"type": "AudioSource"}]},
  {"id": "super", "components": [{"type": "AudioSource"}]}
]})";

// Moves the finger in small steps so the tool passes through what lies between.
void glide_finger(TestWorld& w, float x0, float y0, float x1, float y1, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    finger_move(w, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
  }
}

TEST(ToolToTarget, DraggedSpongeRunsTheSpotsBundleOncePerEntry) {
  TestWorld w;
  w.load(kWash);
  w.frames(2);
  w.take_log();
  const engine::SceneObject& sponge = w.object("sponge");

  finger_down(w, -4, 0);
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand").is_enabled());
  glide_finger(w, -4, 0, 2, -0.2f, 12);
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_FALSE(w.object("dirt").is_active_self());
  EXPECT_TRUE(w.component<engine::AudioSource>("great").is_playing());
  EXPECT_EQ(w.take_log(), (Lines{"count= 1"}));
  w.frames(10);  // staying inside is no new entry
  EXPECT_EQ(TriggerScript::val, 1);

  // Out and in again: the whole bundle once more, with the next praise.
  glide_finger(w, 2, -0.2f, 2, -3, 6);
  glide_finger(w, 2, -3, 2, -0.2f, 6);
  EXPECT_EQ(TriggerScript::val, 2);
  EXPECT_TRUE(w.component<engine::AudioSource>("super").is_playing());
  EXPECT_EQ(w.take_log(), (Lines{"Audio count=1", "count= 2"}));

  finger_up(w, 2, -0.2f);
  EXPECT_NEAR(sponge.world_position().x, -4.0f, kTol);
  EXPECT_NEAR(sponge.world_position().y, 0.0f, kTol);
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("hand").is_enabled());
  EXPECT_FALSE(w.component<engine::AudioSource>("scrub").is_playing());
  // The jump home leaves the spot: an exit, which TriggerScript ignores.
  w.frames(3);
  EXPECT_EQ(TriggerScript::val, 2);
  EXPECT_TRUE(w.errors().empty());
}

TEST(ToolToTarget, HoldingOnTheBarTargetRaisesAndDropsTheBarFlag) {
  TestWorld w;
  w.load(kWash);
  w.frames(2);
  w.take_log();
  finger_down(w, -4, 0);
  glide_finger(w, -4, 0, -4, 3, 4);
  glide_finger(w, -4, 3, 2, 2.9f, 10);
  EXPECT_TRUE(barObj::barflag);
  EXPECT_TRUE(w.component<engine::AudioSource>("foam").is_playing());
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = False", "barflaghandle= True"}));
  EXPECT_FLOAT_EQ(barObj::waittime, 4.0f);

  glide_finger(w, 2, 2.9f, 5, 2.9f, 6);
  EXPECT_FALSE(barObj::barflag);
  EXPECT_FALSE(w.component<engine::AudioSource>("foam").is_playing());
  glide_finger(w, 5, 2.9f, 2, 2.9f, 6);
  EXPECT_TRUE(barObj::barflag);
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = True"}));

  // Releasing there sends the sponge home: it leaves the target.
  finger_up(w, 2, 2.9f);
  w.frames(2);
  EXPECT_FALSE(barObj::barflag);
  EXPECT_TRUE(w.take_log().empty());
}

TEST(ToolToTarget, ATargetThatTakesTheToolsDragLeavesItWhereItIs) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "part", "name": "Wheel", "position": [-4, 0], "components": [
      {"type": "BoxCollider"}, {"type": "Drag", "listofhand_true": ["hand"]}]},
    {"id": "slot", "name": "Slot", "position": [2, 0], "components": [
      {"type": "BoxCollider"},
      {"type": "TriggerScript", "parent_name": "Slot", "child_name": "Wheel", "count": 1,
       "listofdrag_false": ["part"], "listofbc_destroy": ["slot"], "obj_move2": true, "move_obj": "part", "pos": [2, 0.5]}]},
    {"id": "hand", "components": [{"type": "SpriteRenderer", "enabled": false}]}
  ]})");
  w.frames(1);
  finger_down(w, -4, 0);
  glide_finger(w, -4, 0, 2, 0, 12);
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_FALSE(w.object("part").has<Drag>());
  EXPECT_FALSE(w.object("slot").has<engine::BoxCollider>());  // removed inside the contact report
  finger_move(w, 0, -3);  // no longer follows
  finger_up(w, 0, -3);    // and no release handling: no jump home
  const engine::SceneObject& part = w.object("part");
  EXPECT_NEAR(part.local_position().x, 2.0f, kTol);
  EXPECT_NEAR(part.local_position().y, 0.5f, kTol);
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand").is_enabled());
  EXPECT_TRUE(w.errors().empty());
}

}  // namespace
}  // namespace taxi_test
