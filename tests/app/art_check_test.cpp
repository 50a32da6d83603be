// tools/check_art.py over the shipped assets, and over small asset folders
// that each break one of its rules: the check must pass today and fail,
// naming the file, on each fault it exists to catch.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"
#include "tests/support/wav_file.h"

namespace taxi_test {
namespace {

const std::string kTool = std::string(TAXI_SOURCE_DIR) + "/tools/check_art.py";

// A stream does not make folders, so the parents are made first. The temporary stream closes at
// the end of its statement, so the whole text is on disk before the tool starts; binary mode keeps
// it byte for byte.
void write_text(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Whether one line of the output starts with `start` and holds `part`.
bool has_line(const std::string& output, const std::string& start, const std::string& part) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 can match only at the line's beginning, so this is a prefix test.
    if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return true;
  }
  return false;
}

constexpr const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32"><rect width="64" height="32"/></svg>)";

TEST(ArtCheck, TheShippedArtAndSoundsPass) {
  // With no --assets the tool falls back to the shipped assets.
  const ProcessResult r = run_tool_output({"python3", kTool});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(" SVG files, "), std::string::npos) << "the check found no art to look at: " << r.output;
}

// The text is captured by copy, because the returned function runs later, after the caller's
// string is gone.
std::function<void(const std::filesystem::path&)> svg(const std::string& text) {
  return [text](const std::filesystem::path& p) { write_text(p, text); };
}

std::function<void(const std::filesystem::path&)> wav(std::uint16_t channels, std::uint32_t rate, std::uint32_t frames) {
  return [=](const std::filesystem::path& p) { write_wav_frames(p, frames, {.channels = channels, .rate = rate}); };
}

TEST(ArtCheck, EachBrokenRuleFailsNamingTheFile) {
  struct Case {
    const char* name;
    const char* file;  // under the assets folder; the one the problem names
    std::function<void(const std::filesystem::path&)> write;
    const char* problem;  // nullptr: the folder passes
  };
  // Left open: each case adds its content and the closing tag.
  const std::string svg_head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)";
  // The same text element appears twice, passing under sprites/shapes and failing under
  // sprites/ui, so the rule is shown to depend on the folder. The long sound has 22050 * 3 + 1 =
  // 66151 frames, one past three seconds. The budget case names the sounds folder itself:
  // music.ogg is 3 << 20 = 3145728 bytes and base.wav comes on top. Pictures holding )" in their
  // text need the longer svg raw-string delimiter, or the literal would end early.
  const Case cases[] = {
      {"clean", "sprites/ui/dot.svg", svg(kGoodSvg), nullptr},
      {"a sprite outside the art folders", "sprites/shapes/label.svg", svg(svg_head + "<text>hi</text></svg>"), nullptr},
      {"text element", "sprites/ui/label.svg", svg(svg_head + "<text>hi</text></svg>"), "element <text> is not drawn"},
      {"viewBox off size", "sprites/cars/car.svg",
       svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 32 32"/>)"),
       "does not match width"},
      {"size in em", "sprites/road/sign.svg",
       svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4em" height="2em" viewBox="0 0 64 32"/>)"),
       "must be plain pixel numbers"},
      {"not XML", "sprites/wash/foam.svg", svg("<svg"), "not well-formed XML"},
      {"outside picture", "sprites/fuel/pump.svg", svg(svg_head + R"svg(<path fill="url(pic.png)"/></svg>)svg"),
       "external reference in fill"},
      {"gradient of the shape in plain numbers", "sprites/backgrounds/sky.svg",
       svg(svg_head + R"svg(<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"/><rect width="64" height="32" fill="url(#sky)"/></svg>)svg"),
       "gradient 'sky' gives y2=\"1\" as a plain number"},
      {"radial gradient of the shape in plain numbers", "sprites/cars/shade.svg",
       svg(svg_head + R"svg(<radialGradient id="s" cx="50%" cy="50%" r="0.5"/><rect width="64" height="32" fill="url(#s)"/></svg>)svg"),
       "gradient 's' gives r=\"0.5\" as a plain number"},
      {"gradient of the shape in percentages", "sprites/backgrounds/sky.svg",
       svg(svg_head + R"svg(<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"/><rect width="64" height="32" fill="url(#sky)"/></svg>)svg"),
       nullptr},
      {"gradient in the picture's pixels", "sprites/cars/shade.svg",
       svg(svg_head + R"svg(<radialGradient id="s" gradientUnits="userSpaceOnUse" cx="32" cy="16" r="16"/><rect width="64" height="32" fill="url(#s)"/></svg>)svg"),
       nullptr},
      {"stereo sound", "sounds/honk.wav", wav(2, 22050, 100), "must be mono, 22050 Hz, 16-bit"},
      {"wrong rate", "sounds/beep.wav", wav(1, 44100, 100), "must be mono, 22050 Hz, 16-bit"},
      {"long sound", "sounds/song.wav", wav(1, 22050, 22050 * 3 + 1), "longer than 3 seconds"},
      {"not a sound", "sounds/noise.wav", svg("RIFF, but no more"), "not a readable WAV"},
      {"over budget", "sounds", [](const std::filesystem::path& p) { write_text(p / "music.ogg", std::string(3 << 20, 'x')); },
       "over the 3 MB budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so one case's fault cannot show up in the next.
    TempDir dir;
    const auto assets = dir.path() / "assets";
    // Good art and a good sound are laid down first, so the file the case writes is the one thing
    // that can fail.
    write_text(assets / "sprites/ui/base.svg", kGoodSvg);
    std::filesystem::create_directories(assets / "sounds");
    write_wav_frames(assets / "sounds/base.wav", 100);
    c.write(assets / c.file);
    const ProcessResult r = run_tool_output({"python3", kTool, "--assets", assets.string()});
    if (!c.problem) {
      EXPECT_EQ(r.status, 0) << r.output;
      continue;
    }
    // Python also ends with 1 on an uncaught exception, so the status alone proves little; the
    // line check below tells a reported problem from a crash.
    EXPECT_EQ(r.status, 1) << r.output;
    // canonical resolves symbolic links and needs the path to exist, so it comes after the write;
    // the tool is expected to print the resolved path.
    EXPECT_TRUE(has_line(r.output, std::filesystem::canonical(assets / c.file).string() + ": ", c.problem)) << r.output;
  }
}

}  // namespace
}  // namespace taxi_test
