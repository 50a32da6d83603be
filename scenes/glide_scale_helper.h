#pragma once
// Plays a scale tween each time its object is shown, and shrinks the object
// when it is hidden, so that it glides in afresh every time. A glide from a
// scale ends at the scale the object rests at when shown (as authored, or
// as it was last left at rest), never at the shrunken one: a panel opened a
// second time grows to full size again.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"
#include "platform/tween/tween_system.h"

enum class ToTransform : std::int32_t { ScaleTo = 0, ScaleFrom = 1 };

class GlideScaleHelper : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<GlideScaleHelper>& t);

  static constexpr engine::Vec3 kHiddenScale{0.1f, 0.1f, 1.0f};

  engine::Ease EaseType = engine::Ease::Linear;
  engine::LoopMode loopType = engine::LoopMode::None;
  ToTransform toTransform = ToTransform::ScaleTo;
  engine::Vec3 EndPoint;  // only x and y are used
  float time = 1.0f;
  float delay = 0.0f;

  void on_created() override;
  void on_enabled() override;
  void on_disabled() override;

  void PlayTween();

 private:
  engine::Vec3 resting_scale_{1.0f, 1.0f, 1.0f};
  engine::TweenId tween_ = 0;  // the glide playing, if any
};
