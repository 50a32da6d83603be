/*
 * Fills a registry with the platform's kinds first and the game's after them, and hands out one
 * const instance that its callers share.
 */
#include "app/game_types.h"

#include "flow/flow_types.h"
#include "interaction/interaction_types.h"
#include "platform/object/type_registry.h"
#include "scenes/scenes_types.h"
#include "shared/run_state.h"
#include "platform/platform_types.h"

namespace taxi {

void register_game_types(engine::TypeRegistry& registry) {
  engine::register_platform_types(registry);
  register_interaction_types(registry);
  register_scenes_types(registry);
  register_flow_types(registry);
  // The one reset of every run value (shared/run_state.h).
  registry.add_shared_reset(&reset_run_state);
}

const engine::TypeRegistry& game_registry() {
  // The lambda fills a local registry before the result becomes const, so callers cannot add kinds
  // to it later.
  static const engine::TypeRegistry registry = [] {
    engine::TypeRegistry r;
    register_game_types(r);
    return r;
  }();
  return registry;
}

}  // namespace taxi
