/*
 * Moves the window in and out of fullscreen by one of two routes, chosen once at construction from
 * what the X display reports. The managed route leaves the change to SDL. The other saves the
 * window's place and size, drops the border and covers the display, then puts them back on return.
 * The recorded state makes a repeated request do nothing.
 */
#include "platform/sdl/fullscreen_switch.h"

#include <SDL_syswm.h>

#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace engine::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool x11_manager_present(Display* display, int screen) {
  const std::string selection = "WM_S" + std::to_string(screen);
  const Atom owner_atom = XInternAtom(display, selection.c_str(), False);
  if (owner_atom != None && XGetSelectionOwner(display, owner_atom) != None) return true;
  // EWMH: the root names a window that names itself the same way.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The atom was looked up without creating it, so None means no client on this display has ever
  // used the name.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // A property of another type still returns Success, only without data, so type, format and count
  // are tested too.
  const bool named = XGetWindowProperty(display, RootWindow(display, screen), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &left, &data) == Success &&
                     type == XA_WINDOW && format == 32 && items == 1 && data;
  if (data) XFree(data);
  return named;
}
#endif

}  // namespace

bool window_manager_running(SDL_Window& window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL fills in the struct only when it holds the version the caller was built with.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* d = info.info.x11.display;
    XWindowAttributes attrs{};
    const int screen = XGetWindowAttributes(d, info.info.x11.window, &attrs) && attrs.screen
                           ? XScreenNumberOfScreen(attrs.screen)
                           : DefaultScreen(d);
    return x11_manager_present(d, screen);
  }
#else
  (void)window;
#endif
  return true;
}

FullscreenSwitch::FullscreenSwitch(SDL_Window& window)
    : window_(window),
      managed_(window_manager_running(window)),
      on_((SDL_GetWindowFlags(&window) & SDL_WINDOW_FULLSCREEN) != 0) {}

void FullscreenSwitch::set(bool on) {
  if (on == on_) return;
  if (managed_) {
    // The state follows only if SDL succeeds, so a failed switch can be tried again.
    if (SDL_SetWindowFullscreen(&window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) on_ = on;
    return;
  }
  on_ = on;
  if (on) {
    // Has to come before the window is changed, or the fullscreen place and size would be saved as
    // the windowed ones.
    SDL_GetWindowPosition(&window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(&window_, &windowed_.w, &windowed_.h);
    const int index = SDL_GetWindowDisplayIndex(&window_);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &screen) != 0) {
      // Nothing on the window has changed yet, so resetting the flag undoes the attempt.
      on_ = false;
      return;
    }
    SDL_SetWindowBordered(&window_, SDL_FALSE);
    SDL_SetWindowPosition(&window_, screen.x, screen.y);
    SDL_SetWindowSize(&window_, screen.w, screen.h);
  } else {
    SDL_SetWindowSize(&window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(&window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(&window_, SDL_TRUE);
  }
}

}  // namespace engine::sdl
