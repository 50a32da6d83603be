#include "interaction/scale_script.h"

#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kPulseSeconds = 0.4f;
constexpr float kShakeSeconds = 0.6f;
// With calm motion on, a pulse swings this share of the way to its scale, at
// this many seconds a swing (the shake keeps its time and moves nothing).
constexpr float kCalmPulseShare = 0.4f;
constexpr float kCalmPulseSeconds = 0.8f;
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
  auto& tweens = engine::tweens(engine());
  if (!scale_pos.is_zero()) {
    engine::Vec2 target = scale_pos;
    s.duration = kPulseSeconds;
    if (tweens.is_calm()) {
      const engine::Vec3 rest = object().local_scale();
      target = {rest.x + (scale_pos.x - rest.x) * kCalmPulseShare, rest.y + (scale_pos.y - rest.y) * kCalmPulseShare};
      s.duration = kCalmPulseSeconds;
    }
    tweens.scale_to(object(), target, s);
  }
  if (rot_z != 0.0f) {
    log("i m in rotation1");
    s.duration = kShakeSeconds;
    tweens.shake_rotation(object(), rot_z, s);
  }
}
