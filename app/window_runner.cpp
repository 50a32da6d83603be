#include "app/window_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/headless.h"
#include "app/quit_signals.h"
#include "app/session.h"
#include "flow/adult_check.h"
#include "platform/object/log.h"
#include "platform/sdl/platform_pieces.h"
#include "platform/system/system_service.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_target.h"

namespace taxi {

namespace {

std::uint32_t big_endian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The PNG writer does not report a write that failed (a full disk, a size
// limit): the file is read back, and it is whole when its chunks run from the
// signature to an IEND chunk that ends the file.
bool is_whole_png(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = 8;
  while (bytes.size() - at >= 12) {
    const std::size_t length = big_endian(data + at);
    if (length > bytes.size() - at - 12) return false;
    const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += 12 + length;
    if (end) return at == bytes.size();
  }
  return false;
}

// A FIFO would block the run and a device cannot be read back: only a
// regular file (or a new one) is written.
bool is_writable_place(const std::filesystem::path& file, std::string& problem) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return true;
  problem = "--screenshot " + file.string() + ": not a regular file (the picture is written to a regular file)";
  return false;
}

}  // namespace

int run_window(const Options& o, std::ostream& out, std::ostream& err) {
  auto session = open_session(o, out, err, [](engine::Engine& e) {
    // The desktop's opener of addresses, or the page's (the platform's back-end file).
    e.add_service(engine::sdl::platform_system_service(e.log()));
  });
  if (!session) return 2;
  // A parent's check must not repeat from one launch to the next.
  AdultCheck::reseed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::string problem;
  engine::sdl::WindowOptions wo;
  wo.fullscreen = o.fullscreen;
  wo.fixed_frames = o.fixed_frames;
  auto window = engine::sdl::GameWindow::open(*session->engine, wo, problem);
  if (!window) {
    err << "taxi: cannot open the game's window: " << engine::escape_controls(problem) << ".\n"
        << "Without a display, use --screenshot OUT.png to draw a scene to a picture, or --headless to run it "
           "without drawing.\n";
    return 2;
  }
  quit_window_on_hangup();
  if (!session->load_start_scene(err)) return 2;
  const int status = window->run();
  session->settings->save_before_closing();
  return status;
}

int run_screenshot(const Options& o, std::ostream& out, std::ostream& err) {
  if (std::string problem; !is_writable_place(o.screenshot_file, problem)) {
    err << "taxi: " << engine::escape_controls(problem) << "\n";
    return 2;
  }
  auto session = open_session(o, out, err);
  if (!session) return 2;
  try {
    const auto [w, h] = o.screen.value_or(std::pair{1920, 1080});
    engine::sdl::OffscreenTarget target(*session->engine, w, h);
    if (!session->load_start_scene(err)) return 2;
    // At least one frame, so the first-frame moments have run.
    const long long frames = std::max(1LL, frames_to_run(o, 0.0));
    for (long long i = 0; i < frames; ++i) session->engine->run_frame();
    target.draw();
    std::string problem;
    if (!target.save_png(o.screenshot_file, problem)) {
      err << "taxi: " << engine::escape_controls(problem) << "\n";
      return 2;
    }
    if (!is_whole_png(o.screenshot_file)) {
      err << "taxi: cannot write " << engine::escape_controls(o.screenshot_file)
          << ": the picture did not reach the file whole (is the disk full?)\n";
      std::error_code ec;
      std::filesystem::remove(o.screenshot_file, ec);
      return 2;
    }
  } catch (const std::exception& e) {
    err << "taxi: " << engine::escape_controls(e.what()) << "\n";
    return 2;
  }
  out.flush();
  return session->run_status(err);
}

}  // namespace taxi
