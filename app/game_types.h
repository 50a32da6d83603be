#pragma once
// Every component kind of Tiny Taxi, engine and game, in one registry.

namespace engine {
class TypeRegistry;
}

namespace taxi {

// Adds the engine's and the game's kinds and the shared values' resets.
void register_game_types(engine::TypeRegistry& registry);
// The registry the executable uses, built on first use.
const engine::TypeRegistry& game_registry();

}  // namespace taxi
