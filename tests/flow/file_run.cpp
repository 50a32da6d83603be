/*
 * Builds a test engine over a given settings file and a project folder that tests then fill with
 * scenes, collecting the messages the settings store reports.
 */
#include "tests/flow/file_run.h"

namespace taxi_test {

FileRun::FileRun(const std::filesystem::path& assets, const std::filesystem::path& settings_file) {
  project_.assets_dir = assets;
  std::filesystem::create_directories(assets / "scenes");
  // The callback captures this, so it is valid only while the FileRun stays at its address.
  auto store = engine::SettingsStore::open(settings_file, [this](const std::string& m) { store_errors_.push_back(m); });
  store->keep_as_total("coinvalue");  // as the game's session keeps it
  game_ = std::make_unique<GameEngine>(project_, std::move(store), 1);
}

void FileRun::add_scene(const std::string& name, std::string_view json) { write_scene(project_, name, json); }

bool FileRun::load(const std::string& name) { return engine().load_scene_now(name) && engine().load_problems().empty(); }

}  // namespace taxi_test
