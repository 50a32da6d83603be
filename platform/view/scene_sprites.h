#pragma once
// What a scene's data draws, read from the data alone (nothing is built):
// each sprite a component names, and for those shown from the start at a
// steady size (untinted) that size and its turn. The window gets an
// expected scene's rasters ready from it (platform/sdl/scene_preparation.h).

#include <string>
#include <vector>

#include "platform/object/math.h"

namespace engine {

class Engine;

struct DrawnSprite {
  std::string sprite;
  std::string kind;    // of the component naming it, for a missing sprite's message
  std::string object;  // the object's name
  // Sized: a world sprite drawn `scale` times its own size, or a canvas
  // picture (`ui`) of `ui_size` reference pixels.
  bool sized = false;
  bool ui = false;
  Vec2 scale{1.0f, 1.0f};
  Vec2 ui_size{0.0f, 0.0f};
  float angle = 0.0f;  // its turn in the world, degrees anticlockwise
};

struct SceneSprites {
  float camera_size = 5.0f;  // the scene camera's half height in world units
  std::vector<DrawnSprite> drawn;
};

// Of the scene the engine expects (Engine::expected_scene_data); empty when none.
SceneSprites expected_scene_sprites(const Engine& engine);

}  // namespace engine
