#pragma once
// Switches the window between fullscreen and its windowed place and size.
// Where a window manager runs (or the video system is not X11), SDL asks it
// to make the window fullscreen. On an X display without a window manager
// nobody answers that request, and SDL would take the window for
// display-sized while it stays as it was: there the window is made
// borderless and given the display's place and size itself, and given back
// its own when switched back.

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class FullscreenSwitch {
 public:
  explicit FullscreenSwitch(SDL_Window& window);

  bool is_on() const { return on_; }
  void set(bool on);
  void toggle() { set(!on_); }
  // False on an X display that no window manager looks after.
  bool managed() const { return managed_; }

 private:
  SDL_Window& window_;
  bool managed_ = true;
  bool on_ = false;
  SDL_Rect windowed_{};  // place and size to come back to (unmanaged)
};

// Whether a window manager looks after this window's X display (always true
// for other video systems): one owns the ICCCM manager selection or
// announces itself on the root window.
bool window_manager_running(SDL_Window& window);

}  // namespace engine::sdl
