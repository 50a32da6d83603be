#pragma once
// Drawing order, the one rule of the draw list (and so of the painter and of
// the pointer's hit test): the sorting layer's place in the project's list,
// then the order within the layer, then the object's place in scene order,
// then the drawing's slot within its object. A hit entry of an object without
// a sprite counts on its canvas's layer (UI elements) or on "Default" with
// order 0.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Engine;
class SceneObject;

// Room in the sequence for an object's several drawings.
inline constexpr std::size_t kSlotsPerObject = 4;
inline constexpr std::size_t kPictureSlot = 0;  // a sprite or a UI image
inline constexpr std::size_t kButtonSlot = 1;
inline constexpr std::size_t kTextSlot = 2;
inline constexpr std::size_t kParticlesSlot = 3;

struct DrawKey {
  int layer = 0;
  std::int32_t order = 0;
  std::size_t seq = 0;  // scene index * kSlotsPerObject + slot
  friend auto operator<=>(const DrawKey&, const DrawKey&) = default;
};

// The layer's index in the project's sorting layers; an unknown name counts as "Default".
int sorting_layer_rank(const Engine& engine, const std::string& layer);

// The key a press on the object is ranked by: its first sprite's layer and
// order, else its canvas's; `scene_index` is the object's place in Engine::objects().
DrawKey draw_key(const Engine& engine, const SceneObject& object, std::size_t scene_index);

}  // namespace engine
