#pragma once
// A button: a click (press and release on it) calls `on_click`; a held
// control calls `on_press` when pressed and `on_release` when let go. A
// disabled button takes no presses. Its hit area is the UiRect on its object.

#include <string>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {

class UiButton : public Component {
 public:
  static void describe(TypeBuilder<UiButton>& t);

  std::vector<ActionCall> on_click;
  std::vector<ActionCall> on_press;
  std::vector<ActionCall> on_release;
  std::string sprite;  // drawn in the button's rectangle
  std::string click_sound;

  // Plays the click sound, if any, through the button's own AudioSource for
  // it (made on the first click); the pointer calls it on each press.
  void play_click();
};

}  // namespace engine
