// The game's real window on a virtual X display of the test's own, with a
// window manager (openbox) and without one: F11 fills the screen with the
// picture (more of the world around the 16:9 frame) and gives the window back as it was, read back from
// the screen; the window appears with its first frame; and the system's
// pointer shows while the mouse is the pointer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/input/pointer_system.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_handles.h"
#include "tests/platform/sdl/virtual_display.h"
#include "tests/support/test_world.h"

// Under LeakSanitizer: libdbus, which SDL's X11 video uses, keeps one buffer
// to the end of the process (as x11_leaks.supp says for the game processes).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace taxi_test {
namespace {

constexpr std::uint32_t kGreen = 0x00FF00;
constexpr const char* kTitle = "Tiny Taxi";

bool eventually(double seconds, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// A project whose one scene is the camera's green background: the picture
// fills the whole window at any shape.
void write_project(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"first_scene": "Green", "scenes": ["Green"],
      "sorting_layers": ["Background", "Default", "layer1", "UI"]})";
  std::ofstream(dir / "scenes/Green.json") << R"({"objects": [{"id": "cam", "position": [0, 0, -10],
      "components": [{"type": "Camera", "size": 5.4, "background": [0, 1, 0, 1]}]}]})";
}

// The green picture on screen, when it is one solid rectangle.
std::optional<PixelBox> picture(const VirtualDisplay& x) {
  long count = 0;
  const PixelBox box = box_of(x.shot(), kGreen, &count);
  if (count == 0 || count != static_cast<long>(box.w) * box.h) return std::nullopt;
  return box;
}

TEST(GameWindowOnX, FullscreenAndBackFillTheWholeScreenWithAndWithoutAWindowManager) {
  for (const bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with openbox" : "without a window manager");
    // A 4:3 screen: the fullscreen picture shows more above and below the frame, no bars.
    VirtualDisplay x(1600, 1200, manager);
    ASSERT_EQ(x.problem(), "");
    TempDir dir;
    write_project(dir.path() / "assets");
    const pid_t game = x.spawn({TAXI_BINARY, "--assets", (dir.path() / "assets").string(), "--settings",
                                (dir.path() / "settings.db").string()},
                               {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);

    auto windowed = [&] {
      const PixelBox win = x.window_box(kTitle);
      return win.w == 1280 && win.h == 720 && picture(x) == win;
    };
    ASSERT_TRUE(eventually(20, windowed)) << "the window shows " << picture(x).value_or(PixelBox{})
                                          << ", its client area is " << x.window_box(kTitle);

    const std::string id = std::to_string(x.find_window(kTitle));
    auto press_f11 = [&] {
      const PixelBox win = x.window_box(kTitle);
      ASSERT_EQ(x.run({"xdotool", "mousemove", std::to_string(win.x + win.w / 2), std::to_string(win.y + win.h / 2)}),
                0)
          << "xdotool is missing (tools/install_deps.sh installs it)";
      ASSERT_EQ(x.run({"xdotool", "windowfocus", id}), 0);
      ASSERT_EQ(x.run({"xdotool", "key", "F11"}), 0);
    };
    press_f11();
    const PixelBox full{0, 0, 1600, 1200};
    EXPECT_TRUE(eventually(10, [&] { return picture(x) == full; }))
        << "fullscreen shows " << picture(x).value_or(PixelBox{}) << ", the window is " << x.window_box(kTitle);

    press_f11();
    EXPECT_TRUE(eventually(10, windowed)) << "back from fullscreen the window shows "
                                          << picture(x).value_or(PixelBox{}) << ", its client area is "
                                          << x.window_box(kTitle);
    EXPECT_EQ(x.end(game, 10), 0) << "the game did not end cleanly on SIGTERM";
  }
}

// A closed terminal (SIGHUP) ends the game as a quit does, like SIGTERM and
// SIGINT: the window's run returns and the settings are saved, the exit is 0.
TEST(GameWindowOnX, AHangUpEndsTheGameAsAQuitDoes) {
  VirtualDisplay x(640, 480, false);
  ASSERT_EQ(x.problem(), "");
  TempDir dir;
  write_project(dir.path() / "assets");
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t game = x.spawn({TAXI_BINARY, "--assets", (dir.path() / "assets").string(), "--settings",
                                (dir.path() / "settings.db").string()},
                               {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);
    ASSERT_TRUE(eventually(20, [&] { return x.is_viewable(kTitle); })) << "the window did not show";
    EXPECT_EQ(x.end(game, 10, signal), 0) << "the signal ended the game without its quit";
    EXPECT_TRUE(eventually(5, [&] { return x.find_window(kTitle) == 0; }));
  }
}

// Sets an environment variable for the test's life.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvSetting() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(GameWindowOnX, AppearsWithItsFirstFrameAndShowsThePointerWhileTheMouseIsThePointer) {
  VirtualDisplay x(640, 480, false);
  ASSERT_EQ(x.problem(), "");
  EnvSetting display("DISPLAY", x.name().c_str());
  EnvSetting driver("SDL_VIDEODRIVER", nullptr);
  EnvSetting audio("SDL_AUDIODRIVER", "dummy");
  TestWorld w;
  std::string error;
  auto window = engine::sdl::GameWindow::open(w.engine(), {}, error);
  ASSERT_TRUE(window) << error;
  w.load(R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]}]})");
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };

  // The window appears with its first frame, not before.
  ASSERT_NE(x.find_window(kTitle), 0u);
  EXPECT_FALSE(x.is_viewable(kTitle)) << "on screen before anything was drawn";
  ASSERT_TRUE(window->frame());
  EXPECT_TRUE(x.is_viewable(kTitle)) << "the first frame was not shown";
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "hidden from the start";

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = finger.tfinger.y = 0.5f;
  push(finger);
  ASSERT_TRUE(window->frame());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "shown while a finger is the pointer";
  finger.type = SDL_FINGERUP;
  push(finger);

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEMOTION;
  mouse.motion.x = mouse.motion.y = 10;
  push(mouse);
  ASSERT_TRUE(window->frame());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "the mouse is the pointer again";

  // The game's own flag still counts on top.
  engine::pointer(w.engine()).set_cursor_visible(false);
  ASSERT_TRUE(window->frame());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  engine::pointer(w.engine()).set_cursor_visible(true);
  ASSERT_TRUE(window->frame());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace taxi_test
