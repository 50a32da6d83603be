// Where the game finds its assets: the environment, an install laid out
// around the executable (staged or moved), a build folder, the source tree;
// and an executable built for installing that never looks at the source tree.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/object/project.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

namespace fs = std::filesystem;

void project_in(const fs::path& assets) {
  fs::create_directories(assets);
  std::ofstream(assets / "project.json") << "{}";
}

TEST(AssetsFolder, FoundInTheOrderOfTheLookup) {
  TempDir dir;
  const fs::path root = dir.path();
  // An install staged under root/stage, a build folder with assets beside it,
  // a build folder inside a source tree, and a bare executable.
  project_in(root / "stage/usr/share/tinytaxi/assets");
  fs::create_directories(root / "stage/usr/bin");
  project_in(root / "build1/assets");
  project_in(root / "src/assets");
  fs::create_directories(root / "src/build");
  fs::create_directories(root / "bare/bin");
  const fs::path source = root / "src/assets";

  struct Case {
    const char* what;
    const char* env;
    fs::path exe;
    fs::path source_tree;
    fs::path path;
    const char* found_by;
  };
  const Case cases[] = {
      {"the environment wins", "/custom", root / "stage/usr/bin/taxi", source, "/custom", "TINYTAXI_ASSETS"},
      {"an empty variable counts as unset", "", root / "stage/usr/bin/taxi", source,
       root / "stage/usr/share/tinytaxi/assets", "installed"},
      {"a staged install", nullptr, root / "stage/usr/bin/taxi", source, root / "stage/usr/share/tinytaxi/assets",
       "installed"},
      {"an install build finds its own", nullptr, root / "stage/usr/bin/taxi", {},
       root / "stage/usr/share/tinytaxi/assets", "installed"},
      {"assets beside a build's executable", nullptr, root / "build1/taxi", source, root / "build1/assets",
       "build folder"},
      {"a build folder inside the source tree", nullptr, root / "src/build/taxi", source, root / "src/assets", "build folder"},
      {"nothing near: the source tree", nullptr, root / "bare/bin/taxi", source, source, "source tree"},
      {"no executable path: the source tree", nullptr, {}, source, source, "source tree"},
      // Built for installing: never the source tree, even with nothing found;
      // the installed place is named so that the error says what was expected.
      {"an install build with nothing installed", nullptr, root / "bare/bin/taxi", {},
       root / "bare/share/tinytaxi/assets", "installed"},
      {"an install build never takes a build folder", nullptr, root / "build1/taxi", {},
       root / "share/tinytaxi/assets", "installed"},
  };
  for (const auto& c : cases) {
    const engine::AssetsFolder found = engine::locate_assets(c.env, c.exe, c.source_tree);
    EXPECT_EQ(found.path, c.path) << c.what;
    EXPECT_STREQ(found.found_by.c_str(), c.found_by) << c.what;
  }
}

}  // namespace
}  // namespace taxi_test
