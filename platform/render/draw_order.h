#pragma once
// The drawing order, one rule for what is drawn and for what takes a press:
// the sorting layer's place in the project's list, then the order within the
// layer, then the object's place in scene order, then the drawing's slot
// within its object. A sprite or a particle emitter sorts by its own layer; a
// UI element by its nearest live canvas, or on the "UI" layer outside any; a
// collider with its object's first sprite, else as a UI element when it is
// one, else on "Default" with order 0.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace engine {

class Engine;
class SceneObject;
class SpriteRenderer;

// Room in the sequence for an object's several drawings.
inline constexpr std::size_t kSlotsPerObject = 4;
inline constexpr std::size_t kPictureSlot = 0;  // a sprite or a UI image
inline constexpr std::size_t kButtonSlot = 1;
inline constexpr std::size_t kTextSlot = 2;
inline constexpr std::size_t kParticlesSlot = 3;

struct DrawKey {
  int layer = 0;
  std::int32_t order = 0;
  std::uint64_t seq = 0;  // scene place * kSlotsPerObject + slot
  friend auto operator<=>(const DrawKey&, const DrawKey&) = default;
};

// A sorting layer and the order within it.
struct SortPlace {
  int layer = 0;
  std::int32_t order = 0;
  // `scene_place` grows with the object's place in Engine::objects().
  DrawKey key(std::uint64_t scene_place, std::size_t slot) const {
    return {layer, order, scene_place * kSlotsPerObject + slot};
  }
};

// Sorting places by the rule above. An unknown sorting layer is reported
// once per name (naming the component kind, the object and the field) and
// counts as "Default".
class DrawOrder {
 public:
  int layer(Engine& engine, const std::string& name, const char* kind, const SceneObject& object);
  SortPlace ui_place(Engine& engine, const SceneObject& object);
  // What a press on the object's collider ranks by; `first_sprite` is the
  // object's first SpriteRenderer, when the caller has it at hand.
  SortPlace collider_place(Engine& engine, const SceneObject& object);
  SortPlace collider_place(Engine& engine, const SceneObject& object, const SpriteRenderer* first_sprite);

 private:
  std::set<std::string> reported_;
};

// The layer's index in the project's sorting layers; an unknown name counts as "Default".
int sorting_layer_rank(const Engine& engine, const std::string& layer);

}  // namespace engine
