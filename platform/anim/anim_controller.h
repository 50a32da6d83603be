#pragma once
// An animation controller: named states whose clips (scene data) key the
// object's position, rotation, scale, colour alpha, active flag, sprite
// enabled and camera size, and fire events that call actions by name. A clip
// plays once (holding its last pose) or loops. A disabled controller does not
// advance; enabled again, it resumes where it was.

#include <string>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {

class AnimController : public Component {
 public:
  static void describe(TypeBuilder<AnimController>& t);

  std::string default_state;

  // Back to the default state at time 0 and the pose the object had when the
  // controller was created.
  void rebind();
  // Plays the named state from its start.
  void play(const std::string& state);
  const std::string& current_state() const { return current_; }

 private:
  std::string current_;
};

}  // namespace engine
