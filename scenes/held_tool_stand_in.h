#pragma once
// A tool its step hides while the child still holds it (a held wash step
// that ends under the finger) leaves its picture under the finger until the
// finger lifts: the hand never comes away empty. This object, a sprite of its
// own kept hidden, stands in for the tool: it takes the tool's picture, size
// and place and follows the finger; on the lift it shrinks away with a pop.
// It moves nothing else: the step's tools, counters and sounds are as before.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/tween/tween_system.h"

class HeldToolStandIn : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<HeldToolStandIn>& t);

  engine::RefList<engine::SceneObject> tools;  // the tools a step may hide while held

  void on_frame() override;

 private:
  void follow(const engine::Vec3& finger);
  void let_go();

  engine::Ref<engine::SceneObject> held_;  // the listed tool the finger holds, if any
  engine::Vec3 offset_;                    // tool minus finger, as last seen held
  bool standing_in = false;                // the tool is hidden and this shows in its place
  engine::TweenId shrink_ = 0;
};
