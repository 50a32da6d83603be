#include "tests/flow/file_run.h"

#include "app/game_types.h"
#include "platform/platform_services.h"

namespace taxi_test {

FileRun::FileRun(const std::filesystem::path& assets, const std::filesystem::path& settings_file) {
  project_.assets_dir = assets;
  std::filesystem::create_directories(assets / "scenes");
  taxi::register_game_types(registry_);
  registry_.reset_shared_state();
  settings_ = engine::SettingsStore::open(settings_file, [this](const std::string& m) { store_errors_.push_back(m); });
  engine_ = std::make_unique<engine::Engine>(project_, registry_, *settings_);
  engine::add_engine_services(*engine_);
}

void FileRun::add_scene(const std::string& name, std::string_view json) { write_scene(project_, name, json); }

bool FileRun::load(const std::string& name) { return engine_->load_scene_now(name) && engine_->load_problems().empty(); }

}  // namespace taxi_test
