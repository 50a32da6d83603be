// How the game's window paces the game. Hidden (a browser tab in the
// background), it holds the game where it is and its sound with it; shown
// again, both go on from there. In fixed steps, every frame is exactly the
// headless 1/60 s and the game stops after the frames asked for. Leaving a
// scene reports what its frames cost the game. In this
// process, on SDL's offscreen video and silent dummy audio.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/sdl/game_window.h"
#include "tests/support/test_world.h"
#include "tests/support/wav_file.h"

namespace taxi_test {
namespace {

// The game's window, as SDL knows it.
SDL_Window* game_window() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::string(SDL_GetWindowTitle(w)) == "Tiny Taxi") return w;
  }
  return nullptr;
}

struct Drivers {
  Drivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~Drivers() {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST(GameWindowPace, AHiddenWindowHoldsGameTimeAndSoundUntilItIsShownAgain) {
  Drivers drivers;
  TestWorld w;
  std::filesystem::create_directories(w.project().assets_dir / "sounds");
  write_wav(w.project().assets_dir / "sounds" / "hum.wav", 0.5, {.level = 2000});
  std::string problem;
  auto window = engine::sdl::GameWindow::open(w.engine(), {}, problem);
  ASSERT_TRUE(window) << problem;
  w.load(R"({"objects": [{"id": "hum", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]}]})");
  w.component<engine::AudioSource>("hum").play();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->frame());
  SDL_Window* shown = game_window();
  ASSERT_TRUE(shown);
  ASSERT_NE(SDL_GetWindowFlags(shown) & SDL_WINDOW_SHOWN, 0u) << "the first frame shows the window";
  ASSERT_EQ(Mix_Playing(-1), 1) << "the looping hum plays";
  ASSERT_EQ(Mix_Paused(-1), 0);
  const double before = w.engine().clock().time();
  ASSERT_GT(before, 0.0);
  w.take_log();

  SDL_HideWindow(shown);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->frame());
  EXPECT_EQ(w.engine().clock().time(), before) << "no game time passes while hidden";
  EXPECT_EQ(Mix_Paused(-1), 1) << "the hum is held";

  SDL_ShowWindow(shown);
  ASSERT_TRUE(window->frame());
  const double resumed = w.engine().clock().time();
  EXPECT_LT(resumed - before, 0.05) << "the time away is not game time";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->frame());
  EXPECT_GT(w.engine().clock().time(), resumed);
  EXPECT_EQ(Mix_Paused(-1), 0) << "the hum goes on";
  EXPECT_EQ(Mix_Playing(-1), 1);

  const auto lines = w.take_log();
  int paused = 0, resumed_lines = 0;
  for (const auto& l : lines) {
    paused += l.rfind("game paused: the window is hidden (", 0) == 0;
    resumed_lines += l.rfind("game resumed: the window is shown (", 0) == 0;
  }
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed_lines, 1);

  // Leaving the scene reports what its frames cost: the nine that ran, not the hidden ones.
  w.load(R"({"objects": []})", "Next");
  ASSERT_TRUE(window->frame());
  const auto after = w.take_log();
  const std::regex work(R"(frame work in Fixture: median [\d.]+ ms, 95th percentile [\d.]+ ms, longest [\d.]+ ms over 9 frames)");
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const std::string& l) { return std::regex_match(l, work); }), 1)
      << ::testing::PrintToString(after);
}

TEST(GameWindowPace, FixedStepsRunTheHeadlessFramesAndThenHoldTheGame) {
  Drivers drivers;
  constexpr const char* kScene = R"({"objects": [{"id": "cam", "position": [0, 0, -10],
      "components": [{"type": "Camera", "size": 5.4}]}]})";
  TestWorld headless;
  headless.load(kScene);
  headless.frames(7);

  TestWorld w;
  std::string problem;
  engine::sdl::WindowOptions options;
  options.fixed_frames = 7;
  auto window = engine::sdl::GameWindow::open(w.engine(), options, problem);
  ASSERT_TRUE(window) << problem;
  w.load(kScene);
  w.take_log();
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(window->frame());
  EXPECT_EQ(w.engine().clock().time(), headless.engine().clock().time()) << "seven frames of exactly 1/60 s";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window->frame()) << "held, not closed";
  EXPECT_EQ(w.engine().clock().time(), headless.engine().clock().time()) << "no frame after the seventh";
  const auto lines = w.take_log();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "fixed steps done: 7 frames of 1/60 s in Fixture; the picture is held"),
            1);
}

}  // namespace
}  // namespace taxi_test
