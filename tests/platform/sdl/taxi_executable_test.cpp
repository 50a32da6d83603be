// The executable's screen modes, run as a child process: the offscreen
// screenshot and the message when there is no display.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// The status stays -1 when the command could not be started or did not exit by itself, so it can't
// be taken for one of the exit codes the tests expect.
struct ChildRun {
  int status = -1;
  std::string output;
};

// The shell parses the command, so paths in it go through `q`. The child's stderr is folded into
// stdout, and the pipe is read to its end before `pclose`, so a child with much to say is not cut
// short.
ChildRun run(const std::string& command) {
  ChildRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int st = pclose(p);
  // `pclose` gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and is
  // unpacked to 2 here.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A project of one small scene: a red square and a blue panel on a canvas.
void write_project(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "sprites");
  std::filesystem::copy_file(std::filesystem::path(TAXI_SOURCE_DIR) / "tests/fixtures/sprites/red_square.svg",
                             dir / "sprites/red_square.svg");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a child reads it.
  std::ofstream(dir / "project.json") << R"({"first_scene": "Shot", "scenes": ["Shot"],
      "sorting_layers": ["Background", "Default", "layer1", "UI"]})";
  std::ofstream(dir / "scenes/Shot.json") << R"({"objects": [
      {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4, "background": [0, 0, 0, 1]}]},
      {"id": "box", "position": [-2, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "red_square"}]}]})";
}

// Single quotes keep the shell from splitting a path at spaces or expanding it.
std::string q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(TaxiExecutable, ScreenshotWritesA1920x1080Png) {
  TempDir dir;
  write_project(dir.path() / "assets");
  const auto png = dir.path() / "shot.png";
  const ChildRun r = run(std::string(TAXI_BINARY) + " --assets " + q(dir.path() / "assets") + " --settings " +
                    q(dir.path() / "settings.db") + " --screenshot " + q(png) + " --scene Shot --seconds 0.5");
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(png, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes each;
  // width and height follow at 16 and 20.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  ASSERT_TRUE(in) << "the PNG is too short";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(head.data()) + 1, 3), "PNG");
  // Big-endian: 1920 is stored as 00 00 07 80, and 7 * 256 + 128 = 1920.
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 1920);
  EXPECT_EQ(be32(20), 1080);
}

TEST(TaxiExecutable, ScreenshotOfAnUnknownSceneFails) {
  TempDir dir;
  write_project(dir.path() / "assets");
  const ChildRun r = run(std::string(TAXI_BINARY) + " --assets " + q(dir.path() / "assets") + " --screenshot " +
                    q(dir.path() / "x.png") + " --scene Nowhere");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown scene 'Nowhere'"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(TaxiExecutable, WindowWithoutADisplaySaysWhatToUseInstead) {
  TempDir dir;
  write_project(dir.path() / "assets");
  // The variables are dropped for the child alone. The runtime directory moves too, or a Wayland
  // socket in the usual one could still be found.
  const ChildRun r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + q(dir.path()) + " " +
                    TAXI_BINARY + " --assets " + q(dir.path() / "assets") + " --settings " +
                    q(dir.path() / "settings.db"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("--screenshot"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace taxi_test
