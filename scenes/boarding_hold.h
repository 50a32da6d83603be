#pragma once
// Someone gets into or out of the taxi at this stop: while the stop's own
// arrival animation walks them, the car waits there. The wait ends when that
// animation has played through or stops playing, or when the passenger is
// hidden (inside the taxi) or gone, so nothing can keep the car waiting.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "scenes/car_hold.h"

class CarTriggerScene;

class BoardingHold : public engine::Component, public CarHold {
 public:
  static void describe(engine::TypeBuilder<BoardingHold>& t);

  engine::Ref<engine::SceneObject> passenger;  // the one getting in or out
  // The drive button's guiding hand, shown when the wait ends unless a press
  // made meanwhile still holds a drive button (the taxi then drives on).
  engine::Ref<engine::SceneObject> hand;

  void on_frame() override;

  // The car has arrived at this stop and the passenger is still on the way.
  bool holds_car() const override;

 private:
  const CarTriggerScene* stop() const;

  bool held = false;  // the car waited here at the last frame
};
