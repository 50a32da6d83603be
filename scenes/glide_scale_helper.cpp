/*
 * Runs one scale tween per showing of the object and keeps the scale it rests at apart from the
 * small one it is hidden with. Creation records the resting scale, enabling starts the tween, and
 * disabling stops it and shrinks the object. The id in tween_ links these calls, so a replay or a
 * hide stops the earlier tween.
 */
#include "scenes/glide_scale_helper.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

void GlideScaleHelper::describe(engine::TypeBuilder<GlideScaleHelper>& t) {
  t.enum_field("EaseType", &GlideScaleHelper::EaseType, engine::ease_names());
  t.enum_field("loopType", &GlideScaleHelper::loopType, engine::loop_mode_names());
  t.enum_field("toTransform", &GlideScaleHelper::toTransform, {{"ScaleTo", 0}, {"ScaleFrom", 1}});
  t.field("EndPoint", &GlideScaleHelper::EndPoint);
  t.field("time", &GlideScaleHelper::time);
  t.field("delay", &GlideScaleHelper::delay);
  t.action("PlayTween", &GlideScaleHelper::PlayTween);
}

void GlideScaleHelper::on_created() { resting_scale_ = object().local_scale(); }

void GlideScaleHelper::on_enabled() { PlayTween(); }

void GlideScaleHelper::on_disabled() {
  auto& tweens = engine::tweens(engine());
  if (tweens.is_running(tween_)) {
    tweens.stop(tween_);  // else it would resume next to the next glide
  } else {
    // Read only when no tween is running; a half-grown scale such as 0.5 would otherwise become
    // the end of the next glide.
    resting_scale_ = object().local_scale();
  }
  tween_ = 0;
  object().set_local_scale(kHiddenScale);
}

void GlideScaleHelper::PlayTween() {
  auto& tweens = engine::tweens(engine());
  if (tweens.is_running(tween_)) tweens.stop(tween_);
  engine::TweenSettings s;
  s.duration = time;
  s.delay = delay;
  s.ease = EaseType;
  s.loop = loopType;
  const engine::Vec2 target{EndPoint.x, EndPoint.y};
  if (toTransform == ToTransform::ScaleFrom) {
    // Hiding left the object at 0.1, so its resting scale must be back before the tween takes its
    // end point from it.
    object().set_local_scale(resting_scale_);
    tween_ = tweens.scale_from(object(), target, s);
  } else {
    tween_ = tweens.scale_to(object(), target, s);
  }
}
