#pragma once
// The device's back key, the same way in every scene: with the adult check
// or the parents' corner up it closes that and nothing else hears it; on the menus it opens
// the exit panel (MainMenu, HomeScene); elsewhere a BackKey goes back at
// once to the scene the player came from, as a back button does.

#include <string>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {
class Engine;
}

namespace flow {
// The back key was released in this frame and no adult check or parents' corner is up or took it.
bool back_key_for_scene(engine::Engine& engine);
}  // namespace flow

class BackKey : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<BackKey>& t);

  std::string scene_name;  // loaded at once when the back key is released

  void on_frame() override;
};
