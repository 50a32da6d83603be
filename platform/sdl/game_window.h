#pragma once
// The game's window: "Tiny Taxi", resizable, high-DPI aware, the reference
// frame fitted into it with the world around it, drawn with the renderer choose_renderer gives. Its
// loop feeds real time to the engine (the physics step stays fixed), mouse,
// touch and keys to the input queue, plays the sound and draws every frame
// until the window is closed or the game quits. F11 switches fullscreen. The
// window appears with its first drawn frame; the system's pointer shows while
// the mouse is the pointer (and the game leaves it visible). While the window
// is hidden (a page's tab in the background) the game and its sound pause.
// Leaving a scene logs what its frames cost the game ("frame work in ...").
//
// Create it after the engine and before loading the first scene.

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
  bool fullscreen = false;
  int width = 1280, height = 720;
  // Fixed steps (the page's ?frames=N, compared with --screenshot): every
  // frame is exactly 1/60 s with its sprites rasterised at once, and after
  // this many frames the game stops and its last picture stays up. 0: real time.
  long long fixed_frames = 0;
};

class GameWindow {
 public:
  // Nothing, with `error` set, when there is no display or no renderer.
  static std::unique_ptr<GameWindow> open(Engine& engine, const WindowOptions& options, std::string& error);
  ~GameWindow();

  // Runs until the window closes or the game asks to quit; returns 0.
  int run();
  // One frame of that loop: false once the window closed or the game asked to quit.
  bool frame();

 private:
  struct Impl;
  explicit GameWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
