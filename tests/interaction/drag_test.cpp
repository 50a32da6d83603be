// Dragging a tool with the scripted pointer: what a press changes, how the
// tool follows, and how the release puts everything back.

#include <gtest/gtest.h>

#include "interaction/drag.h"
#include "interaction/game_manager.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/scroll_view.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

constexpr float kTol = 1e-4f;

// Compares each axis separately and labels a failure with the given text, which tells apart the
// cases of a table.
void expect_near(const engine::Vec3& got, const engine::Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
  EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// A camera, a tool "Sponge" at (1, 2) under a holder at (0, 1), and what its
// lists switch. `fields` goes into the Drag.
std::string scene(const std::string& fields, const std::string& tool_extra = "", const std::string& more = "") {
  // The holder's offset puts the tool at world (1, 2, 0.5), so mixing up local and world positions
  // shows in y. The spot starts disabled and the other collider enabled, giving the enabling and
  // the disabling list each something to change. Extra components go in before the Drag.
  return R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "holder", "position": [0, 1, 0], "children": [
      {"id": "tool", "name": "Sponge", "position": [1, 1, 0.5], "components": [
        {"type": "SpriteRenderer", "sorting_layer": "UI"},
        {"type": "BoxCollider", "center": [0.1, 0.1, 0], "size": [1, 1, 1]})" +
         (tool_extra.empty() ? "" : ", " + tool_extra) + R"(,
        {"type": "Drag")" + (fields.empty() ? "" : ", " + fields) + R"(}]}]},
    {"id": "hand_on", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "hand_off", "components": [{"type": "SpriteRenderer"}]},
    {"id": "anim", "components": [{"type": "AnimController", "enabled": false}]},
    {"id": "spot", "position": [-4, -4], "components": [{"type": "BoxCollider", "enabled": false}]},
    {"id": "other", "position": [4, -4], "components": [{"type": "BoxCollider"}]},
    {"id": "fx", "components": [{"type": "ParticleEmitter"}]},
    {"id": "hum", "components": [{"type": "AudioSource"}]},
    {"id": "squeak", "components": [{"type": "AudioSource"}]},
    {"id": "view", "components": [{"type": "ScrollView"}]})" +
         (more.empty() ? "" : ", " + more) + "]}";
}

// One object for each list, so that every switch can be read on its own in a Held snapshot. The
// two audio lists differ only on release: listofaudio plays on, while listofaudio_false is
// stopped.
constexpr const char* kAllLists = R"("listofSortingOrder": ["tool"], "listofbc_true": ["spot"],
  "listofbc_false": ["other"], "listofanimefun": ["anim"], "listofhand_true": ["hand_on"],
  "listofhand_false": ["hand_off"], "listofaudio": ["hum"], "listofparticle": ["fx"],
  "listofaudio_false": ["squeak"], "rect": "view")";

// A snapshot of everything the lists switch. The tests fill it by position with nine flags in a
// row, so a new field belongs at the end, or every initialiser and the held function must change
// with it.
struct Held {
  std::string layer;
  bool spot, other, anim, hand_on, hand_off, fx, hum, squeak, view;
  friend bool operator==(const Held&, const Held&) = default;
};
// Lets a failed comparison print named values in place of raw bytes. It has to live in the same
// namespace as Held for GoogleTest to find it.
std::ostream& operator<<(std::ostream& os, const Held& h) {
  return os << h.layer << " spot " << h.spot << " other " << h.other << " anim " << h.anim << " hand_on "
            << h.hand_on << " hand_off " << h.hand_off << " fx " << h.fx << " hum " << h.hum << " squeak "
            << h.squeak << " view " << h.view;
}
// Reads the live components in the order in which the fields are declared. Sources and emitters
// report whether they are playing, the others whether they are enabled.
Held held(TestWorld& w) {
  return {w.component<engine::SpriteRenderer>("tool").sorting_layer,
          w.component<engine::BoxCollider>("spot").is_enabled(),
          w.component<engine::BoxCollider>("other").is_enabled(),
          w.component<engine::AnimController>("anim").is_enabled(),
          w.component<engine::SpriteRenderer>("hand_on").is_enabled(),
          w.component<engine::SpriteRenderer>("hand_off").is_enabled(),
          w.component<engine::ParticleEmitter>("fx").is_playing(),
          w.component<engine::AudioSource>("hum").is_playing(),
          w.component<engine::AudioSource>("squeak").is_playing(),
          w.component<engine::ScrollView>("view").is_enabled()};
}

// The full round of a press, a drag and a release, with a snapshot of all switches at each stage.
TEST(Drag, PressLiftsFollowsAndReleaseSnapsBackWithEverythingUndone) {
  TestWorld w;
  w.load(scene(kAllLists));
  w.frames(1);
  const engine::SceneObject& tool = w.object("tool");
  const Held before{"UI", false, true, false, false, true, false, false, false, true};
  EXPECT_EQ(held(w), before);

  // Pressed off-centre: the press offset keeps the grip point under the finger.
  auto& pointer = engine::pointer(w.engine());
  pointer.set_cursor_visible(false);  // as a scene may leave it: the press shows it
  // The grip offset is the tool minus the finger: (1, 2) - (1.5, 1.75) = (-0.5, 0.25). The press
  // also raises the tool by 0.2 and sets its z to 0.
  finger_down(w, 1.5f, 1.75f);
  expect_near(tool.local_position(), {1, 1.2f, 0}, "lifted, z flattened");
  EXPECT_EQ(held(w), (Held{"layer1", true, false, true, true, false, true, true, true, false}));
  EXPECT_TRUE(pointer.cursor_visible());
  // The stored origin is the world position from before the lift, with its old depth, because the
  // release returns the tool to it.
  expect_near(GameManager::Instance().is_old_position, {1, 2, 0.5f}, "origin");

  // Every frame the tool follows from the offset, lifted once, not more.
  finger_move(w, -2.5f, 0.75f);
  // Finger plus offset plus lift: x is -2.5 - 0.5 = -3 and y is 0.75 + 0.25 + 0.2 = 1.2.
  expect_near(tool.world_position(), {-3, 1.2f, 0}, "following");
  w.frames(5);
  expect_near(tool.world_position(), {-3, 1.2f, 0}, "held still: no creeping lift");

  pointer.set_cursor_visible(false);
  // The finger lifts far from the tool's origin, to show that the place of release does not
  // matter.
  finger_up(w, 3, -3);
  expect_near(tool.world_position(), {1, 2, 0.5f}, "back where it was picked up, in the same frame");
  // The release is not an exact mirror of the press. The layer becomes Default and not the
  // original UI, the spot's collider stays enabled and the hum keeps playing.
  EXPECT_EQ(held(w), (Held{"Default", true, true, false, false, true, false, true, false, true}));
  EXPECT_TRUE(pointer.cursor_visible()) << "the release shows the cursor too";
}

// Subscribes to all three events and drops the move subscription halfway through the hold.
TEST(Drag, EventsRaiseOnlyForTheirSubscribers) {
  TestWorld w;
  w.load(scene(""));
  w.frames(1);
  Drag& d = w.component<Drag>("tool");
  int down = 0, moves = 0, up = 0;
  d.ActionDownEvent.subscribe([&] { ++down; });
  const int id = d.ActionMoveEvent.subscribe([&] { ++moves; });
  d.ActionUpEvent.subscribe([&] { ++up; });
  finger_down(w, 1, 2);
  finger_move(w, 0, 0);
  w.frames(2);
  d.ActionMoveEvent.unsubscribe(id);
  w.frames(2);
  finger_up(w, 0, 0);
  EXPECT_EQ(down, 1);
  // One from finger_move and one for each of the two frames held still, since a held tool raises
  // the event every frame. The two frames after unsubscribing add nothing.
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(up, 1);
}

// The held pair decides whether anything is swapped, both on the press and on the release.
TEST(Drag, HeldColliderSwapOnlyWhenAHeldValueIsNotZero) {
  struct Case {
    const char* fields;
    engine::Vec3 held_center, held_size, after_center, after_size;
  };
  // The collider as the scene defines it, expected unchanged in the first case, where only release
  // values are given.
  const engine::Vec3 c0{0.1f, 0.1f, 0}, s0{1, 1, 1};
  // In the second case a single 0.5 in box_size2 swaps centre and size together. In the third no
  // release values are given, so the release writes zeros and does not bring back the scene's
  // collider.
  const Case cases[] = {
      {R"("box_center": [5, 5], "box_size": [6, 6])", c0, s0, c0, s0},
      {R"("box_center2": [0, 0], "box_size2": [0, 0.5], "box_center": [0.3, 0.4], "box_size": [2, 3])",
       {0, 0, 0}, {0, 0.5f, 0}, {0.3f, 0.4f, 0}, {2, 3, 0}},
      {R"("box_center2": [0.2, 0], "box_size2": [1.5, 1.5])", {0.2f, 0, 0}, {1.5f, 1.5f, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.load(scene(c.fields));
    w.frames(1);
    const auto& box = w.component<engine::BoxCollider>("tool");
    finger_down(w, 1, 2);
    expect_near(box.center, c.held_center, std::string("held centre ") + c.fields);
    expect_near(box.size, c.held_size, std::string("held size ") + c.fields);
    finger_up(w, 1, 2);
    expect_near(box.center, c.after_center, std::string("centre ") + c.fields);
    expect_near(box.size, c.after_size, std::string("size ") + c.fields);
  }
}

// Covers what scale_val and scale_Addval do to the tool's scale, and what the shared record in
// GameManager holds afterwards.
TEST(Drag, ScaleRules) {
  struct Case {
    const char* fields;
    // The tool's scale while held, its scale after the release, and the record GameManager keeps.
    engine::Vec3 held, after, stored;
  };
  // Starting from (2, 3, 4), scale_val replaces x and y and keeps z, and one value other than zero
  // is enough to apply it. scale_Addval adds to x and y and sets z to 0: 2 + 0.5 = 2.5 and 3 - 1 =
  // 2. A release after either one also leaves z at 0, although the record still holds 4.
  const Case cases[] = {
      {"", {2, 3, 4}, {2, 3, 4}, {9, 9, 9}},  // never touched; the record keeps an older scale
      {R"("scale_val": [1.5, 1.5])", {1.5f, 1.5f, 4}, {2, 3, 0}, {2, 3, 4}},
      {R"("scale_val": [0, 1.5])", {0, 1.5f, 4}, {2, 3, 0}, {2, 3, 4}},
      {R"("scale_Addval": [0.5, -1])", {2.5f, 2, 0}, {2, 3, 0}, {2, 3, 4}},
      // The second store overwrites the first: release gives back scale_val.
      {R"("scale_val": [1.5, 1.5], "scale_Addval": [0.5, 0.5])", {2, 2, 0}, {1.5f, 1.5f, 0}, {1.5f, 1.5f, 4}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.load(scene(c.fields));
    engine::SceneObject& tool = w.object("tool");
    tool.set_local_scale({2, 3, 4});
    // A recognisable old value, so the case without settings can show that the record was not
    // written.
    GameManager::Instance().is_old_scale = {9, 9, 9};
    w.frames(1);
    finger_down(w, 1, 2);
    expect_near(tool.local_scale(), c.held, std::string("held ") + c.fields);
    finger_up(w, 1, 2);
    expect_near(tool.local_scale(), c.after, std::string("after ") + c.fields);
    expect_near(GameManager::Instance().is_old_scale, c.stored, std::string("stored ") + c.fields);
  }
}

// The held layer is layer1 unless layername says otherwise, and it applies to each listed sprite,
// not just the tool.
TEST(Drag, SortingLayerWhileHeldThenDefault) {
  struct Case {
    const char* fields;
    const char* held;
  };
  for (const Case c : {Case{R"("listofSortingOrder": ["tool", "hand_on"])", "layer1"},
                       Case{R"("listofSortingOrder": ["tool", "hand_on"], "layername": "UI")", "UI"}}) {
    TestWorld w;
    w.load(scene(c.fields));
    // A layer of its own, to show that the release does not remember it: this sprite ends in
    // Default like the tool.
    w.component<engine::SpriteRenderer>("hand_on").sorting_layer = "Background";
    w.frames(1);
    finger_down(w, 1, 2);
    EXPECT_EQ(w.component<engine::SpriteRenderer>("tool").sorting_layer, c.held);
    EXPECT_EQ(w.component<engine::SpriteRenderer>("hand_on").sorting_layer, c.held);
    finger_up(w, 1, 2);
    EXPECT_EQ(w.component<engine::SpriteRenderer>("tool").sorting_layer, "Default");
    EXPECT_EQ(w.component<engine::SpriteRenderer>("hand_on").sorting_layer, "Default");
  }
}

// With the flag the press sets the local angle to zero; without it the angle stays. Both ways the
// release must end at the original angles.
TEST(Drag, RotationFlagStraightensWhileHeld) {
  for (const bool flag : {true, false}) {
    TestWorld w;
    w.load(scene(flag ? R"("rotation_flag": true)" : ""));
    engine::SceneObject& tool = w.object("tool");
    tool.set_local_euler({0, 0, 30});
    // Turning the holder as well makes local and world angles differ, 30 against 30 + 10 = 40.
    // Writing one in place of the other on release would fail below.
    w.object("holder").set_local_euler({0, 0, 10});
    w.frames(1);
    // The press position is read from the tool because the turned holder has swung it away from
    // (1, 2).
    finger_down(w, tool.world_position().x, tool.world_position().y);
    EXPECT_NEAR(tool.local_euler().z, flag ? 0.0f : 30.0f, kTol);
    finger_move(w, 0, 0);
    finger_up(w, 0, 0);
    EXPECT_NEAR(tool.world_euler().z, 40.0f, kTol) << flag;
    EXPECT_NEAR(tool.local_euler().z, 30.0f, kTol) << flag;
  }
}

// The tool's own idle tween pauses without being listed, while the pulser's pauses through
// listofScale_Stop. The pulser is also in listofbc_false, so its collider goes off and on with the
// press.
TEST(Drag, IdleTweensPauseWhileHeld) {
  TestWorld w;
  w.load(scene(R"("listofScale_Stop": ["pulser"], "listofbc_false": ["other", "pulser"])",
               R"({"type": "Scale_script", "scale_pos": [1.5, 1.5]})",
               R"({"id": "pulser", "position": [0, -4], "components": [
                   {"type": "BoxCollider"}, {"type": "Scale_script", "scale_pos": [2, 2]}]})"));
  // Gives both tweens time to leave their starting scale, so the pause is checked in mid-movement.
  w.frames(6);
  const engine::SceneObject& tool = w.object("tool");
  const engine::SceneObject& pulser = w.object("pulser");
  finger_down(w, tool.world_position().x, tool.world_position().y);
  const float tool_scale = tool.local_scale().x, pulser_scale = pulser.local_scale().x;
  EXPECT_GT(tool_scale, 1.0f);
  EXPECT_FALSE(w.component<engine::BoxCollider>("pulser").is_enabled());
  w.frames(10);
  // Exact equality over ten frames: a paused tween must not write even a tiny change.
  EXPECT_EQ(tool.local_scale().x, tool_scale);
  EXPECT_EQ(pulser.local_scale().x, pulser_scale);
  finger_up(w, 0, 0);
  EXPECT_TRUE(w.component<engine::BoxCollider>("pulser").is_enabled());
  w.frames(2);
  EXPECT_NE(tool.local_scale().x, tool_scale);
  EXPECT_NE(pulser.local_scale().x, pulser_scale);
}

// The null entry in listofhand_true sits between lists that are handled before and after it, which
// shows where the press stops.
TEST(Drag, AMissingElementStopsThePress) {
  TestWorld w;
  w.load(scene(R"("listofbc_true": ["spot"], "listofhand_true": [null], "listofhand_false": ["hand_off"],
                  "listofaudio": ["hum"])"));
  w.frames(1);
  w.take_log();
  finger_down(w, 1, 2);
  // The collider list ran before the gap and its effect stays. The hand and audio lists come after
  // it and are never reached.
  EXPECT_TRUE(w.component<engine::BoxCollider>("spot").is_enabled());
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand_off").is_enabled());
  EXPECT_FALSE(w.component<engine::AudioSource>("hum").is_playing());
  EXPECT_EQ(w.take_log(), (std::vector<std::string>{
                              "[engine error] Drag on 'Sponge' (pointer pressed): listofhand_true[0] is missing"}));
  // The drag and release moments still come, and stop at the same gap.
  finger_up(w, 1, 2);
  // The gap does not keep the tool from returning to its origin.
  expect_near(w.object("tool").world_position(), {1, 2, 0.5f}, "snapped back");
}

// The only collider sits on a child, while box_size2 asks for a swap on the tool itself. The press
// stops with an error naming the tool, before its audio list starts.
TEST(Drag, AHeldSwapNeedsTheToolsOwnCollider) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "tool", "name": "Sponge", "position": [1, 2], "children": [
    {"id": "grip", "components": [{"type": "BoxCollider"}]}], "components": [
    {"type": "Drag", "box_size2": [2, 2], "listofaudio": ["tool"]}, {"type": "AudioSource"}]}]})");
  w.frames(1);
  w.take_log();
  press(w, "tool");
  EXPECT_FALSE(w.component<engine::AudioSource>("tool").is_playing());
  EXPECT_EQ(w.take_log(), (std::vector<std::string>{
                              "[engine error] Drag on 'Sponge' (pointer pressed): object 'Sponge' has no BoxCollider"}));
}

}  // namespace
}  // namespace taxi_test
