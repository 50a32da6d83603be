// The game in the browser page. The page's address gives the options the
// desktop takes on its command line, read by the same rules (parse_address):
// ?autoplay=1&car=4 plays the journey by itself and prints its closing line to
// the console; ?scene=NAME starts there; ?frames=N steps exactly 1/60 s a frame
// and holds the picture after N frames (what `taxi --screenshot --frames N` draws).
// Settings live in the desktop's data folder, which settings_storage.js keeps
// in the browser's IndexedDB.

#include <SDL_events.h>
#include <SDL_hints.h>
#include <emscripten.h>

#include <iostream>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/window_runner.h"
#include "platform/object/log.h"

namespace {

// The page's picture over the game (the phone held upright) stops the game
// as a hidden tab does: while it is up, the tab being shown again does not
// let the game go on under it.
bool covered = false;

int keep_covered_paused(void*, SDL_Event* e) {
  return !(covered && e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN);
}

void push_window_event(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

}  // namespace

// Called by the page (shell.html) when its picture covers the game or leaves it.
extern "C" EMSCRIPTEN_KEEPALIVE void taxi_page_covered(int on, int tab_hidden) {
  // Set at the first call, when the game's window is open and SDL's events run.
  static bool filtering = false;
  if (!filtering) SDL_SetEventFilter(keep_covered_paused, nullptr);
  filtering = true;
  covered = on != 0;
  if (covered) push_window_event(SDL_WINDOWEVENT_HIDDEN);
  else if (!tab_hidden) push_window_event(SDL_WINDOWEVENT_SHOWN);
}

// The game's window measured in the device's pixels, so that it draws as sharp
// as the screen shows them (a picture of CSS pixels is stretched 2x on a tablet,
// 3x on a phone). SDL sizes the window to the canvas's CSS box whenever the page
// resizes; the page then calls this, after SDL's own handler.
extern "C" EMSCRIPTEN_KEEPALIVE void taxi_page_resized(int width, int height) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 8 && !window; ++id) window = SDL_GetWindowFromID(id);
  if (!window || width < 1 || height < 1) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window, width, height);
}

// The browser's back button and a phone's back gesture, as the device's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void taxi_page_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  }
}

// The page copies the settings' folder to lasting storage (settings_storage.js).
EM_JS(void, page_settings_written, (), { Module['taxiSettingsWritten'](); });

int run_page() {
  const std::string address = emscripten_run_script_string("location.search");
  std::string error;
  std::optional<taxi::Options> given = taxi::parse_address(taxi::query_pairs(address), error);
  if (!given) {
    // A child opening a mistyped link still gets the game.
    std::cerr << "taxi: " << engine::escape_controls(error) << " (in the address "
              << engine::escape_controls(address) << "); the game starts without its options\n";
    given.emplace();
  }
  taxi::Options& o = *given;
  // The page draws with SDL's software renderer, whose picture is the window's
  // size: with SDL's high-DPI canvas it filled only the top left corner of the
  // device's pixels. The window itself is made that big (taxi_page_resized).
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  o.assets_dir = "/assets";
  // A rollback journal leaves each write's whole store in the one file (WAL
  // would keep it in a log beside it until a checkpoint), which is copied
  // out to IndexedDB once the write reached it.
  o.store_keeping.journal = engine::StoreKeeping::Journal::rollback;
  // Here a file sync copies the whole folder to IndexedDB mid-write (a hot
  // journal beside a half-written store) and holds the frame until it is done.
  o.store_keeping.file_syncs = false;
  o.store_keeping.after_write = [] { page_settings_written(); };
  // The calm-motion switch's default, where the grown-ups have not set it.
  o.calm_by_default = emscripten_run_script_int("matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0") != 0;
  if (o.autoplay) return taxi::run_autoplay(o, std::cout, std::cerr);
  return taxi::run_window(o, std::cout, std::cerr);
}

int main() {
  // What escapes the runners is reported on the console, not left to the page as a bare number.
  try {
    return run_page();
  } catch (const std::exception& e) {
    std::cerr << "taxi: " << e.what() << "\n";
  }
  return 2;
}
