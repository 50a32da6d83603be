// Scene text from libFuzzer through the game's own path: the JSON reader, the
// loader's passes over the shipped project's prefabs and kinds, the objects'
// activation and two headless frames. A crash, a sanitizer report or a hang
// is a finding; problems in the data are expected and only logged.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/game_types.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace {

const engine::Project& shipped_project() {
  static const engine::Project project = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  return project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::TypeRegistry& registry = taxi::game_registry();
  registry.reset_shared_state();
  auto settings = engine::SettingsStore::in_memory();
  engine::Engine eng(shipped_project(), registry, *settings, 1);
  engine::add_engine_services(eng);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (eng.load_scene_text(text, "Fuzz")) eng.run_frames(2);
  return 0;
}
