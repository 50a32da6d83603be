#pragma once
// A stop that asks for the next press a while after the car has stopped
// there: its arrival animation calls `bring_hand` at that moment. The hand
// comes then only if no drive button is held; a held one that lets go before
// the car reaches another stop brings it then. A guiding hand asks only for
// what the child is not already doing.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

class StopHand : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<StopHand>& t);

  engine::Ref<engine::SceneObject> hand;  // the drive button's guiding hand

  void on_frame() override;

  // The stop's delay is over: the hand is due.
  void bring_hand();

 private:
  void show_if_let_go();

  bool due = false;    // the hand waits for the drive buttons to be let go
  int stops_then = 0;  // stops the car had reached when it became due
};
