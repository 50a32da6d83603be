// A press meets the frame list the last frame ended with, the picture the
// child saw: what moved, came or went since is where that picture had it,
// and a scene loaded since is pressed as it loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTool = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "tool", "name": "Tool", "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]}]})";

std::string pressed_at(TestWorld& w, engine::Vec2 at) {
  engine::SceneObject* hit = engine::pointer(w.engine()).hit_test(w.engine(), at);
  return hit ? hit->name() : "nothing";
}

void finger(TestWorld& w, engine::PointerEvent::Kind kind, engine::Vec2 at) {
  engine::PointerEvent e;
  e.kind = kind;
  e.world = at;
  w.engine().service<engine::InputQueue>()->push(e);
}

TEST(PressSnapshot, WhatMovedSinceTheFrameEndedIsPressedWhereItWasSeen) {
  auto w = touch_world();
  w->load(kTool);
  w->frames(1);
  w->object("tool").set_local_position({3, 0, 0});
  EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), "Tool");
  EXPECT_EQ(pressed_at(*w, {3.0f, 0.0f}), "nothing");
  // A finger put down before the next frame meets the same picture.
  finger(*w, engine::PointerEvent::Kind::Down, {0.0f, 0.0f});
  w->frames(1);
  finger(*w, engine::PointerEvent::Kind::Up, {0.0f, 0.0f});
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Tool pressed", "Tool released"}));
  EXPECT_EQ(pressed_at(*w, {3.0f, 0.0f}), "Tool") << "shown there once a frame has ended";
  EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), "nothing");
}

TEST(PressSnapshot, WhatCameSinceWaitsForAFrameAndWhatWentTakesNoPress) {
  auto w = touch_world();
  w->load(kTool);
  w->frames(1);
  engine::SceneObject& late = w->engine().create_object("Late");
  late.set_local_position({-3, 0, 0});
  late.add<engine::BoxCollider>();
  EXPECT_EQ(pressed_at(*w, {-3.0f, 0.0f}), "nothing") << "not seen yet";
  w->frames(1);
  EXPECT_EQ(pressed_at(*w, {-3.0f, 0.0f}), "Late");
  // Hidden, disabled or destroyed since: no press reaches it, as none could answer.
  w->object("tool").set_active(false);
  EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), "nothing");
  late.get<engine::BoxCollider>()->set_enabled(false);
  EXPECT_EQ(pressed_at(*w, {-3.0f, 0.0f}), "nothing");
  w->engine().destroy(late);
  w->frames(1);
  EXPECT_EQ(pressed_at(*w, {-3.0f, 0.0f}), "nothing");
}

TEST(PressSnapshot, AScenePressedBeforeItsFirstFrameEndsIsPressedAsItLoaded) {
  auto w = touch_world();
  w->load(kTool);
  w->frames(1);
  // The next scene has its own thing where the tool was; no frame has ended since the load.
  w->load(R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "pad", "name": "Pad", "position": [0.4, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]}]})");
  EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), "Pad");
  EXPECT_EQ(pressed_at(*w, {-1.0f, 0.0f}), "nothing") << "nothing of the scene before";
  finger(*w, engine::PointerEvent::Kind::Down, {0.2f, 0.0f});
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Pad pressed"}));
}

}  // namespace
}  // namespace taxi_test
