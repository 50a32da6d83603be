#pragma once
// Adds the engine's services in their frame order: input, pointer, physics,
// tweens, animation, particles, audio, system. Every engine the game, the
// tools and the tests build gets them through this one call.

namespace engine {
class Engine;
void add_engine_services(Engine& engine);
}  // namespace engine
