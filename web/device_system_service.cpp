// The browser's side of platform/sdl/device_system_service.h, built in place
// of the desktop's: a web address opens in a new tab (behind the same adult
// check, which the scenes run before they ask); the game's shipped pages
// (file:///assets/docs/...) open from beside the page, where the service worker
// keeps them for offline play; there is no other local file to open and no
// process to start.

#include "platform/sdl/device_system_service.h"

#include <emscripten.h>

#include <string_view>

#include "platform/object/log.h"
#include "platform/sdl/sdl_handles.h"

// The address is handed over as a string, never pasted into script text.
// 1 when the tab opened; a blocked pop-up gives 0. With 'noopener' the browser
// answers null either way, so the tab opens blank, loses its way back to the
// game, and only then goes to the address.
EM_JS(int, page_open_tab, (const char* url), {
  var tab = window.open("about:blank", "_blank");
  if (!tab) return 0;
  tab.opener = null;
  tab.location.href = UTF8ToString(url);
  return 1;
});

namespace engine::sdl {

namespace {

// The packed assets are at /assets in the page's file system; their pages
// are copied beside the page, under the same relative path.
constexpr std::string_view kShippedPages = "file:///assets/docs/";

}  // namespace

// Nothing local can be opened from a page.
bool is_file_address(std::string_view) { return false; }

DeviceSystemService::DeviceSystemService(Log& log, std::vector<std::string> opener)
    : log_(log), opener_(std::move(opener)) {
  set_log(&log);
}

DeviceSystemService::~DeviceSystemService() = default;

void DeviceSystemService::keep_screen_awake(bool on) {
  SystemService::keep_screen_awake(on);
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void DeviceSystemService::open_url(const std::string& url) {
  // Records a web address, or logs and counts the refusal.
  SystemService::open_url(url);
  if (!is_web_address(url)) return;
  std::string address = url;
  if (address.rfind(kShippedPages, 0) == 0) {
    address.erase(0, std::string_view("file:///").size());  // "assets/docs/NAME", same origin
  } else if (address.rfind("file:", 0) == 0) {
    log_.message("a page cannot open a file of this device: " + url);
    return;
  }
  log_.message(page_open_tab(address.c_str()) ? "a new tab opened: " + address
                                               : std::string("the browser kept a new tab from opening"));
}

void DeviceSystemService::reap() {}

// A page opens no process of its own: nothing to reap.
void DeviceSystemService::end_of_frame(Engine&) {}

std::size_t DeviceSystemService::running_openers() { return 0; }

}  // namespace engine::sdl
