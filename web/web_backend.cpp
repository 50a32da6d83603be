// The page's side of the SDL back end (platform/sdl/platform_pieces.h): the
// rest of platform/sdl is the desktop's. A page without cross-origin
// isolation has no threads, so the rasters run on the main thread between
// frames (FrameJobs); the game's font is packed with the assets; a web
// address opens in a new tab (behind the same adult check, which the scenes
// run before they ask), and the game's shipped pages (file:///assets/docs/...)
// open from beside the page, where the service worker keeps them for offline
// play; there is no other local file to open and no process to start.

#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/compat/jobs.h"
#include "platform/object/log.h"
#include "platform/sdl/device_system_service.h"
#include "platform/sdl/platform_pieces.h"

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

// A page opens no process of its own: nothing to reap at the end of a frame.
class PageSystemService final : public SdlSystemService {
 public:
  explicit PageSystemService(Log& log) : log_(log) { set_log(&log); }

  void open_url(const std::string& url) override {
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

 private:
  Log& log_;
};

}  // namespace

// The page has no fontconfig: the build packs the game's font at this path.
const char* default_font_file() { return TAXI_FONT_FILE; }

std::unique_ptr<JobRunner> platform_job_runner() { return std::make_unique<FrameJobs>(); }

std::unique_ptr<SystemService> platform_system_service(Log& log) { return std::make_unique<PageSystemService>(log); }

}  // namespace engine::sdl
