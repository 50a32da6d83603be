#pragma once
// Registers the engine's own component kinds (renderers, colliders, bodies,
// UI controls, audio, particles, animation, camera).

namespace engine {
class TypeRegistry;
void register_platform_types(TypeRegistry& registry);
}  // namespace engine
