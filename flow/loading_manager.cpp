/*
 * Loads the garage scene two seconds after ShowLoading, by a delayed call to PlayMenu, from an
 * object marked on creation to outlast scene loads.
 */
#include "flow/loading_manager.h"

#include "platform/object/engine.h"
#include "platform/system/system_service.h"

namespace {
constexpr double kMenuDelaySeconds = 2.0;
}

void LoadingManager::describe(engine::TypeBuilder<LoadingManager>& t) {
  t.action("ShowLoading", &LoadingManager::ShowLoading);
  t.action("PlayMenu", &LoadingManager::PlayMenu);
  t.require_loaded_scene("PlayMenu", "Garage");
}

void LoadingManager::on_created() {
  engine().keep_across_loads(object());
  engine::system_service(engine()).keep_screen_awake(true);
  log("In Initialization Starting");
}

void LoadingManager::ShowLoading() {
  // The target is given as text, so the compiler does not notice if it and the method drift apart.
  call_later("PlayMenu", kMenuDelaySeconds);
  engine().expect_scene("Garage");
}

void LoadingManager::PlayMenu() { engine().load_scene("Garage"); }
