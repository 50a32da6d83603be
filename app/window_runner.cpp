#include "app/window_runner.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "app/headless.h"
#include "app/session.h"
#include "flow/adult_check.h"
#include "platform/sdl/device_system_service.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_target.h"

namespace taxi {

int run_window(const Options& o, std::ostream& out, std::ostream& err) {
  auto session = open_session(o, out, err, [](engine::Engine& e) {
    e.add_service(std::make_unique<engine::sdl::DeviceSystemService>(e.log()));
  });
  if (!session) return 2;
  // A parent's check must not repeat from one launch to the next.
  AdultCheck::reseed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::string problem;
  engine::sdl::WindowOptions wo;
  wo.fullscreen = o.fullscreen;
  auto window = engine::sdl::GameWindow::open(*session->engine, wo, problem);
  if (!window) {
    err << "taxi: cannot open the game's window: " << problem << ".\n"
        << "Without a display, use --screenshot OUT.png to draw a scene to a picture, or --headless to run it "
           "without drawing.\n";
    return 2;
  }
  if (!session->load_start_scene(err)) return 2;
  const int status = window->run();
  session->settings->save();
  return status;
}

int run_screenshot(const Options& o, std::ostream& out, std::ostream& err) {
  auto session = open_session(o, out, err);
  if (!session) return 2;
  try {
    engine::sdl::OffscreenTarget target(*session->engine, 1920, 1080);
    if (!session->load_start_scene(err)) return 2;
    // At least one frame, so the first-frame moments have run.
    const long long frames = std::max(1LL, frames_to_run(o, 0.0));
    for (long long i = 0; i < frames; ++i) session->engine->run_frame();
    target.draw();
    std::string problem;
    if (!target.save_png(o.screenshot_file, problem)) {
      err << "taxi: " << problem << "\n";
      return 2;
    }
  } catch (const std::exception& e) {
    err << "taxi: " << e.what() << "\n";
    return 2;
  }
  out.flush();
  return 0;
}

}  // namespace taxi
