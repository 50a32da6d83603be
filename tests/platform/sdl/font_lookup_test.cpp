// The game's font is looked up with fontconfig where the game runs, so an
// installed game finds Debian's Comic Neue without the build machine's path.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/font_file.h"

namespace taxi_test {
namespace {

TEST(FontLookup, FindsComicNeueBoldThroughFontconfig) {
  const std::filesystem::path file = engine::sdl::default_font_file();
  ASSERT_FALSE(file.empty()) << "fontconfig found no font";
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  EXPECT_EQ(file.stem(), "ComicNeue-Bold") << file << " (package fonts-comic-neue)";
}

}  // namespace
}  // namespace taxi_test
