#include "platform/sdl/game_window.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/sdl/frame_watch.h"
#include "platform/sdl/fullscreen_switch.h"
#include "platform/sdl/pointer_feed.h"
#include "platform/sdl/process_memory.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/render/frame_list.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_video.h"
#include "platform/system/system_service.h"
#include "platform/view/screen_area.h"

namespace engine::sdl {

namespace {
// A longer pause (a dragged window, a debugger) counts as this much.
constexpr double kMaxFrameSeconds = 0.1;
// A frame whose own work takes longer than this is named in the log.
constexpr double kSlowFrameSeconds = 0.05;
float mib(std::size_t bytes) { return static_cast<float>(static_cast<double>(bytes) / (1024.0 * 1024.0)); }
}  // namespace

struct GameWindow::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  ~Impl() {
    // The window goes first, so that it closes at once while the sound shuts down.
    backend.reset();
    painter.reset();
    fullscreen.reset();
    renderer.reset();
    window.reset();
    audio.reset();
  }

  Engine& engine;
  std::unique_ptr<SdlVideo> video;
  WindowPtr window;
  RendererPtr renderer;
  bool vsync = false;
  std::shared_ptr<ScenePainter> painter;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<PointerFeed> feed;
  std::unique_ptr<FullscreenSwitch> fullscreen;
  std::unique_ptr<SdlBackend> backend;  // presents the frames and plays the sound
  int cursor_shown = -1;
  bool paused = false;  // hidden (a browser tab in the background): no game time, no sound
  long long fixed_frames = 0;  // WindowOptions::fixed_frames
  long long frames_run = 0;
  bool held = false;  // the fixed frames have run
  Uint64 opened_at = 0;
  Uint64 began = 0;  // when the window began to open, for the frame log
  std::unique_ptr<FrameWatch> watch;  // TINYTAXI_FRAME_LOG

  // The frame loop's watch on its own frames.
  Uint64 last = 0;
  double longest = 0.0;
  std::string longest_in;
  std::string scene;  // of the last frame
  int scene_frame = 0;  // frames since it began
  // Each frame's own work in the scene (not the wait for the next), in 0.1 ms
  // steps up to 200 ms, so that a scene played for hours costs no more.
  std::array<std::uint32_t, 2001> scene_work{};
  std::uint32_t scene_frames = 0;
  double scene_longest = 0.0;  // ms
  // A scene's first frames, where a scene change shows.
  std::array<double, 5> scene_first{};  // ms

  void update_sizes();
  void report_scene_work();
  void set_paused(bool on);
  bool handle(const SDL_Event& e);
  void show_cursor();
  bool frame();
};

void GameWindow::Impl::update_sizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer.get(), &dw, &dh);
  feed->set_sizes(ww, wh, dw, dh);
  // The canvases lay out for this shape from the next frame on, before it is drawn.
  set_screen_size(engine, dw, dh);
}

// What the frames of a scene cost the game itself: the figure a page or a slow
// device is measured by, as the frame interval only shows the display's rate.
void GameWindow::Impl::report_scene_work() {
  if (scene_frames == 0) return;
  // The step below which `share` of the frames fall, in ms.
  auto quantile = [&](double share) {
    const auto want = static_cast<std::uint32_t>(share * (scene_frames - 1)) + 1;
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < scene_work.size(); ++i) {
      seen += scene_work[i];
      if (seen >= want) return static_cast<float>(i) / 10.0f;
    }
    return static_cast<float>(scene_work.size() - 1) / 10.0f;
  };
  engine.log().message("frame work in " + scene + ": median " + fmt(quantile(0.5)) + " ms, 95th percentile " +
                       fmt(quantile(0.95)) + " ms, longest " + fmt(static_cast<float>(scene_longest)) + " ms over " +
                       std::to_string(scene_frames) + " frames");
  std::string first;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(scene_frames, scene_first.size()); ++i) {
    if (i) first += ' ';
    first += fmt(static_cast<float>(scene_first[i]));
  }
  engine.log().message("frame times in " + scene + ": first frames " + first + " ms, 99th percentile " +
                       fmt(quantile(0.99)) + " ms, resident " + fmt(mib(resident_bytes())) + " MiB, peak so far " +
                       fmt(mib(peak_resident_bytes())) + " MiB");
  scene_work.fill(0);
  scene_frames = 0;
  scene_longest = 0.0;
}

// The game stops where it is while nobody can see it, and goes on from there.
void GameWindow::Impl::set_paused(bool on) {
  if (on == paused) return;
  paused = on;
  backend->pause_sounds(on);
  last = 0;  // the time away is not game time
  engine.log().message(std::string(on ? "game paused: the window is hidden" : "game resumed: the window is shown") +
                       " (" + fmt(static_cast<float>(engine.clock().time())) + " s of game time)");
}

bool GameWindow::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_sizes();
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) set_paused(true);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) set_paused(false);
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        feed->back_released();
      } else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        fullscreen->toggle();
        update_sizes();
      }
      break;
    // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: they are
    // taken once, from the finger events.
    case SDL_MOUSEBUTTONDOWN:
      if (watch) watch->saw_press();
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        feed->mouse_pressed(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        feed->mouse_released(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        feed->mouse_moved(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      }
      break;
    case SDL_FINGERDOWN:
      if (watch) watch->saw_press();
      feed->finger_down(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    case SDL_FINGERMOTION:
      feed->finger_moved(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    case SDL_FINGERUP:
      feed->finger_up(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    default:
      break;
  }
  return true;
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowOptions& options, std::string& error) {
  auto m = std::make_unique<Impl>(engine);
  m->opened_at = SDL_GetPerformanceCounter();
  m->began = m->opened_at;
  m->watch = FrameWatch::from_environment();
  m->video = std::make_unique<SdlVideo>(SdlVideo::Kind::Display);
  if (!m->video->ok() || !m->video->has_display()) {
    error = m->video->error();
    return nullptr;
  }
  InputQueue* queue = engine.service<InputQueue>();
  if (!queue) {
    error = "the engine has no input queue";
    return nullptr;
  }
  // Hidden until its first frame is drawn: what first shows is the game's picture.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  m->window.reset(SDL_CreateWindow("Tiny Taxi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags));
  if (!m->window) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  m->fullscreen = std::make_unique<FullscreenSwitch>(*m->window);
  if (options.fullscreen) m->fullscreen->set(true);
  RendererChoice choice = choose_renderer(*m->window);
  if (!choice.note.empty()) engine.log().message(choice.note);
  m->renderer = std::move(choice.renderer);
  m->vsync = choice.vsync;
  if (!m->renderer) {
    error = std::string("no renderer could be made for the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(m->window.get(), 320, 180);
  PainterOptions painting;
  painting.rasterise_in_background = options.fixed_frames == 0;
  m->fixed_frames = options.fixed_frames;
  m->painter = std::make_shared<ScenePainter>(*m->renderer, engine, painting);
  engine.add_service(m->painter->load_hook());
  m->audio = std::make_unique<SdlAudio>(engine, engine.project().assets_dir / "sounds");
  m->feed = std::make_unique<PointerFeed>(*queue);
  m->backend = std::make_unique<SdlBackend>(*m->window, *m->renderer, *m->painter, *m->audio);
  m->update_sizes();
  if (auto* sys = engine.service<SystemService>(); sys && sys->screen_kept_awake()) SDL_DisableScreenSaver();
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(m)));
}

void GameWindow::Impl::show_cursor() {
  // The system's pointer shows while the mouse is the pointer and the game
  // leaves it visible; a finger needs none.
  const PointerSystem* pointer = engine.service<PointerSystem>();
  const bool visible = pointer && pointer->cursor_visible() && !feed->finger_is_pointer();
  const int show = visible ? SDL_ENABLE : SDL_DISABLE;
  if (show != cursor_shown) {
    SDL_ShowCursor(show);
    cursor_shown = show;
  }
}

bool GameWindow::Impl::frame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) open = handle(e) && open;
  if (!open) return false;
  if (paused) {
    SDL_Delay(50);
    return true;
  }
  if (fixed_frames > 0 && frames_run >= fixed_frames) {
    if (!held) {
      held = true;
      engine.log().message("fixed steps done: " + std::to_string(frames_run) + " frames of 1/60 s in " + scene +
                           "; the picture is held");
    }
    SDL_Delay(50);
    return true;
  }

  const Uint64 now = SDL_GetPerformanceCounter();
  if (last == 0) last = now;
  const double dt = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
  last = now;
  if (fixed_frames > 0) {
    engine.run_frame();  // exactly 1/60 s, as the headless runs step
  } else {
    engine.run_frame(dt);
  }
  ++frames_run;
  const SystemService* system = engine.service<SystemService>();
  if (system && system->quit_requested()) return false;
  if (engine.scene_name() != scene) report_scene_work();
  scene_frame = engine.scene_name() == scene ? scene_frame + 1 : 0;
  scene = engine.scene_name();

  show_cursor();
  const Uint64 sounds_at = SDL_GetPerformanceCounter();
  backend->play_sounds(engine);
  const Uint64 picture_at = SDL_GetPerformanceCounter();
  if ((SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0) {
    SDL_Delay(16);
    return true;
  }
  // A scene whose sprites are still being rasterised keeps the previous picture up.
  const bool presented = backend->present(engine, frame_list(engine));
  if (presented) {
    if (opened_at != 0) {
      engine.log().message("first frame shown: " +
                           fmt(static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - opened_at) /
                                                  frequency * 1000.0)) +
                           " ms after the window began to open");
      opened_at = 0;
    }
  }
  if (watch) watch->frame(engine, presented, static_cast<double>(SDL_GetPerformanceCounter() - began) / frequency * 1000.0);
  const double work = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
  if (work > kSlowFrameSeconds) {
    // Where the time went: the engine's frame, the sounds (a clip's first play decodes it), the picture.
    const auto ms = [&](Uint64 from, Uint64 to) { return fmt(static_cast<float>(static_cast<double>(to - from) / frequency * 1000.0)); };
    engine.log().message("slow frame: " + fmt(static_cast<float>(work * 1000.0)) + " ms in " + scene +
                         " (its frame " + fmt(scene_frame) + "): engine " + ms(now, sounds_at) + " ms, sounds " +
                         ms(sounds_at, picture_at) + " ms, picture " + ms(picture_at, SDL_GetPerformanceCounter()) + " ms");
  }
  const double work_ms = work * 1000.0;
  ++scene_work[std::min<std::size_t>(static_cast<std::size_t>(work_ms * 10.0 + 0.5), scene_work.size() - 1)];
  if (scene_frames < scene_first.size()) scene_first[scene_frames] = work_ms;
  ++scene_frames;
  scene_longest = std::max(scene_longest, work_ms);
  if (work > longest) {
    longest = work;
    longest_in = scene + " (its frame " + fmt(scene_frame) + ")";
  }
  // Without vsync (or a present to wait for it), about 60 frames a second are plenty.
  if (!vsync || !presented) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
  }
  return true;
}

bool GameWindow::frame() { return impl_->frame(); }

int GameWindow::run() {
  while (impl_->frame()) {
  }
  impl_->report_scene_work();
  impl_->engine.log().message("longest frame: " + fmt(static_cast<float>(impl_->longest * 1000.0)) + " ms in " +
                              impl_->longest_in);
  return 0;
}

}  // namespace engine::sdl
