/*
 * Starts up to two endless back-and-forth tweens on the object's first frame and keeps no ids, so
 * other code pauses or resumes them through the object.
 */
#include "interaction/scale_script.h"

#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kPulseSeconds = 0.4f;
constexpr float kShakeSeconds = 0.6f;
}  // namespace

void Scale_script::describe(engine::TypeBuilder<Scale_script>& t) {
  t.field("scale_pos", &Scale_script::scale_pos);
  t.field("rot_z", &Scale_script::rot_z);
}

void Scale_script::on_first_frame() {
  log("i m in rotation0");
  engine::TweenSettings s;
  s.ease = engine::Ease::Linear;
  s.loop = engine::LoopMode::PingPong;
  // Both tweens use the same settings with only the duration changed, so each branch must set its
  // own before starting.
  if (!scale_pos.is_zero()) {
    s.duration = kPulseSeconds;
    engine::tweens(engine()).scale_to(object(), scale_pos, s);
  }
  if (rot_z != 0.0f) {
    log("i m in rotation1");
    s.duration = kShakeSeconds;
    engine::tweens(engine()).shake_rotation(object(), rot_z, s);
  }
}
