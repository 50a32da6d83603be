#pragma once
// The guiding hand of a control that works while held (the pump, the drive
// buttons, the wash's held tools): it comes down onto the control and stays
// pressed while a ring fills under its fingertip, then lifts and starts
// again; never a quick tap. With calm motion on it stays pressed and only
// the ring fills, slowly. It moves the hand and its ring only.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

class HoldCue : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<HoldCue>& t);

  engine::Ref<engine::SceneObject> ring;  // a child at the fingertip, with a sprite renderer
  engine::Vec2 lift{0.15f, -0.35f};      // where the lifted hand waits, from where it presses
  float hold_seconds = 1.6f;             // how long it stays pressed while the ring fills

  void on_created() override;
  void on_enabled() override;
  void on_frame() override;

  // Seconds of one whole cue: down, held, up and a short wait.
  float cycle_seconds() const;

 private:
  void show(float t);

  engine::Vec2 applied_;  // the lift this component added to the hand's place
  engine::Vec3 ring_scale_{1, 1, 1};
  float time_ = 0.0f;
};
