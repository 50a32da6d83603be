#pragma once
// The idle tween of a tool or any object that should draw the child's eye: a
// scale pulse and/or a rotation shake, looping for as long as the object lives.
// Other components treat an object carrying this as "having an idle tween".

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

class Scale_script : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Scale_script>& t);

  engine::Vec2 scale_pos;  // (0, 0): no pulse
  float rot_z = 0.0f;      // 0: no shake

  void on_first_frame() override;
};
