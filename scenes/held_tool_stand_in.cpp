#include "scenes/held_tool_stand_in.h"

#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"

namespace {
constexpr float kShrinkSeconds = 0.25f;
}  // namespace

void HeldToolStandIn::describe(engine::TypeBuilder<HeldToolStandIn>& t) {
  t.field("tools", &HeldToolStandIn::tools);
  t.state("standing_in", &HeldToolStandIn::standing_in);
  t.require_on_own_object<engine::SpriteRenderer>("the stand-in's picture");
  t.require_each_has<engine::SpriteRenderer>(&HeldToolStandIn::tools);
}

void HeldToolStandIn::on_frame() {
  engine::PointerSystem& pointer = engine::pointer(engine());
  engine::SceneObject* pressed = pointer.is_down() ? pointer.pressed_object() : nullptr;
  const engine::Vec3 finger = pointer.world_point(engine());
  auto& tweens = engine::tweens(engine());
  // The end of the shrink is found by polling; a shrink_ of 0 means there is nothing to wait for.
  if (!standing_in && shrink_ != 0 && !tweens.is_running(shrink_)) {
    object().need<engine::SpriteRenderer>().set_enabled(false);
    shrink_ = 0;
  }
  if (standing_in) {
    if (pressed == held_.get()) {
      follow(finger);
    } else {
      let_go();
    }
    return;
  }
  bool listed = false;
  for (const engine::SceneObject& t : tools) listed = listed || (pressed && &t == pressed);
  if (!listed) {
    held_ = nullptr;
    return;
  }
  if (pressed->is_active_in_hierarchy()) {
    held_ = pressed;
    offset_ = pressed->world_position() - finger;
    return;
  }
  // Hidden under the finger: take its picture as it was last drawn.
  const auto& from = pressed->need<engine::SpriteRenderer>();
  auto& picture = object().need<engine::SpriteRenderer>();
  picture.sprite = from.sprite;
  picture.order = from.order;
  const engine::Vec3 s = pressed->world_scale();
  // A shrink still running from an earlier tool would go on changing the scale set below.
  tweens.stop(shrink_);
  shrink_ = 0;
  object().set_local_scale({s.x, s.y, 1.0f});
  picture.set_enabled(true);
  standing_in = true;
  follow(finger);
}

void HeldToolStandIn::follow(const engine::Vec3& finger) {
  object().set_world_position({finger.x + offset_.x, finger.y + offset_.y, 0.0f});
}

void HeldToolStandIn::let_go() {
  // This must be cleared for on_frame to reach the check that hides the picture after the shrink.
  standing_in = false;
  held_ = nullptr;
  if (auto* pop = object().get<engine::AudioSource>()) pop->play();
  engine::TweenSettings s;
  s.duration = kShrinkSeconds;
  // This ease swells the picture slightly before it shrinks.
  s.ease = engine::Ease::EaseInBack;
  s.loop = engine::LoopMode::None;
  // Hidden once shrunk (on_frame); a new stand-in before then takes the picture back.
  shrink_ = engine::tweens(engine()).scale_to(object(), {0.0f, 0.0f}, s);
}
