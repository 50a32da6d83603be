#pragma once
// A customer standing where the child can touch it waves back at a tap and
// says its hello: for a moment it shows its whole waving picture (its arm
// hidden), and its greeting sounds when no other voice speaks. The hello
// gives way: a line of the scene starting then stops it.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

namespace engine {
class AudioSource;
}

class PassengerHello : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PassengerHello>& t);

  std::string wave;      // the waving picture (its children, the arm, hidden meanwhile); empty: none
  std::string greeting;  // the voice line; empty: a wave alone
  float time = 1.0f;     // seconds the wave lasts

  void on_pointer_pressed() override;
  void on_frame() override;

 private:
  engine::AudioSource& voice();
  engine::Ref<engine::AudioSource> voice_;
  std::string standing_;  // the picture it stands in, shown again after the wave
  double until_ = -1.0;   // when the wave ends; below 0: not waving
};
