// A press cut short: a tool hidden (or its drag component replaced) while
// held is not picked up again when it comes back under the same finger.
// Neither drag kind moves or undoes anything more for that press; the next
// press works as usual.

#include <gtest/gtest.h>

#include <functional>

#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "platform/view/sprite_renderer.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

constexpr float kTol = 1e-4f;

// A tool of the given drag kind at world (1, 2) in a holder, its guiding
// hand shown while held.
std::string scene(const std::string& kind) {
  return R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "holder", "children": [
      {"id": "tool", "name": "Tool", "position": [1, 2, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": ")" + kind + R"(", "listofhand_true": ["hand"]}]}]},
    {"id": "hand", "components": [{"type": "SpriteRenderer", "enabled": false}]}]})";
}

template <class Kind>
void replace_drag(engine::SceneObject& tool) {
  tool.remove(*tool.get<Kind>());
  tool.add<Kind>();
}

TEST(DragInterrupted, AToolBackWithinTheSamePressNoLongerFollowsNorSnapsBack) {
  struct Interruption {
    const char* what;
    std::function<void(TestWorld&, engine::SceneObject&)> cut;
  };
  const Interruption interruptions[] = {
      {"hidden for some frames, then shown",
       [](TestWorld& w, engine::SceneObject& tool) {
         tool.set_active(false);
         w.frames(3);
         tool.set_active(true);
       }},
      {"hidden and shown again between two frames",
       [](TestWorld&, engine::SceneObject& tool) {
         tool.set_active(false);
         tool.set_active(true);
       }},
      {"its parent hidden and shown again",
       [](TestWorld& w, engine::SceneObject&) {
         engine::SceneObject& holder = w.object("holder");
         holder.set_active(false);
         w.frames(1);
         holder.set_active(true);
       }},
      {"its drag component disabled and enabled again",
       [](TestWorld&, engine::SceneObject& tool) {
         for (const auto& c : tool.components()) {
           if (c->type_name() == "Drag" || c->type_name() == "DragScript2") {
             c->set_enabled(false);
             c->set_enabled(true);
           }
         }
       }},
  };
  const struct {
    const char* kind;
    std::function<void(engine::SceneObject&)> replace;
  } kinds[] = {{"Drag", replace_drag<Drag>}, {"DragScript2", replace_drag<DragScript2>}};

  for (const auto& k : kinds) {
    std::vector<Interruption> cases(std::begin(interruptions), std::end(interruptions));
    cases.push_back({"its drag component removed and a new one added",
                     [&](TestWorld&, engine::SceneObject& tool) { k.replace(tool); }});
    for (const Interruption& c : cases) {
      SCOPED_TRACE(std::string(k.kind) + ": " + c.what);
      TestWorld w;
      w.load(scene(k.kind));
      w.frames(1);
      engine::SceneObject& tool = w.object("tool");
      const auto& hand = w.component<engine::SpriteRenderer>("hand");

      finger_down(w, 1, 2);
      finger_move(w, -2, 2);
      const engine::Vec3 held = tool.world_position();
      ASSERT_NEAR(held.x, -2.0f, kTol) << "the tool follows before the cut";
      ASSERT_TRUE(hand.is_enabled());

      c.cut(w, tool);
      const engine::Vec3 back = tool.world_position();
      finger_move(w, 3, -1);
      w.frames(5);
      EXPECT_NEAR(tool.world_position().x, back.x, kTol) << "followed the finger again";
      EXPECT_NEAR(tool.world_position().y, back.y, kTol) << "followed the finger again";
      finger_up(w, 3, -1);
      w.seconds(1.5);  // long enough for a slide back to end
      EXPECT_NEAR(tool.world_position().x, back.x, kTol) << "the release ran";
      EXPECT_TRUE(hand.is_enabled()) << "the release ran";

      // A new press is a press like any other: followed, then back where it was picked up.
      const engine::Vec3 p = tool.world_position();
      finger_down(w, p.x, p.y);
      finger_move(w, p.x + 1, p.y);
      EXPECT_NEAR(tool.world_position().x, p.x + 1, kTol) << "the next press does not follow";
      finger_up(w, p.x + 1, p.y);
      w.seconds(1.5);
      EXPECT_NEAR(tool.world_position().x, p.x, 1e-3f) << "the next release did not run";
      EXPECT_TRUE(w.errors().empty());
    }
  }
}

}  // namespace
}  // namespace taxi_test
