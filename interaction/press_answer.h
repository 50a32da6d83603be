#pragma once
// A thing the child may touch that is neither a button nor a tool (a car, a
// figure, the mud, the floor) answers the press at once: a soft sound effect
// and/or a squish that springs back. It changes nothing else, so no counter
// of the game moves because of it. Its object needs a collider to be pressed.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/tween/tween_system.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class PressAnswer : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PressAnswer>& t);

  std::string sound;                   // an effect clip ("horn", "splash"); never a voice line
  engine::Vec2 squish;                 // the look's scale at the press, as a factor of its rest; (0, 0): none
  float time = 0.35f;                  // seconds the squish takes to spring back
  engine::Ref<engine::SceneObject> look;  // what squishes; empty: this object

  void on_pointer_pressed() override;

 private:
  engine::AudioSource& source();
  engine::Ref<engine::AudioSource> source_;
  engine::TweenId squishing_ = 0;
  engine::Vec3 rest_;  // the look's scale before the squish that runs
};
