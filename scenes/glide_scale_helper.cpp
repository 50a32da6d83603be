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

void GlideScaleHelper::on_enabled() { PlayTween(); }

void GlideScaleHelper::on_disabled() { object().set_local_scale(kHiddenScale); }

void GlideScaleHelper::PlayTween() {
  engine::TweenSettings s;
  s.duration = time;
  s.delay = delay;
  s.ease = EaseType;
  s.loop = loopType;
  const engine::Vec2 target{EndPoint.x, EndPoint.y};
  if (toTransform == ToTransform::ScaleFrom) {
    engine::tweens(engine()).scale_from(object(), target, s);
  } else {
    engine::tweens(engine()).scale_to(object(), target, s);
  }
}
