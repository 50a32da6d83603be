#pragma once
// A card on a canvas that is no button (a coin badge, a gauge's frame) takes
// the presses of what lies behind it; this makes it answer them: it squishes
// and springs back, with a sound of its own, and changes nothing else. A new
// press starts again from its rest, so taps never add up.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"
#include "platform/tween/tween_system.h"

class CardAnswer : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CardAnswer>& t);

  engine::Vec2 squish{1.08f, 0.92f};  // the card's scale at the press, as a factor of its rest
  float time = 0.35f;                 // seconds it takes to spring back

  void on_pointer_pressed() override;

 private:
  engine::TweenId squishing_ = 0;
  engine::Vec3 rest_;
};
