#include "app/game_types.h"

#include "platform/object/type_registry.h"
#include "platform/platform_types.h"

namespace taxi {

void register_game_types(engine::TypeRegistry& registry) {
  engine::register_platform_types(registry);
  // The game's own kinds register here as they are built.
}

const engine::TypeRegistry& game_registry() {
  static const engine::TypeRegistry registry = [] {
    engine::TypeRegistry r;
    register_game_types(r);
    return r;
  }();
  return registry;
}

}  // namespace taxi
