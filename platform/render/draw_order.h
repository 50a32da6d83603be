#pragma once
// Drawing order, shared by the pointer's hit test and the drawing code: the
// sorting layer's place in the project's list, then the order within the
// layer, then the object's place in scene order. An object without a sprite
// counts on its canvas's layer (UI elements) or on "Default" with order 0.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Engine;
class SceneObject;

struct DrawKey {
  int layer = 0;
  std::int32_t order = 0;
  std::size_t scene_index = 0;
  friend auto operator<=>(const DrawKey&, const DrawKey&) = default;
};

// The layer's index in the project's sorting layers; an unknown name counts as "Default".
int sorting_layer_rank(const Engine& engine, const std::string& layer);

// `scene_index` is the object's place in Engine::objects().
DrawKey draw_key(const Engine& engine, const SceneObject& object, std::size_t scene_index);

}  // namespace engine
