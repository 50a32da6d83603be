#pragma once
// The game's options, read by one set of rules from the `taxi` command line
// (docs/command-line.md) and from the page's address (`?autoplay=1&car=4`).

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/settings/settings_store.h"

namespace taxi {

// The longest run any mode takes: 24 hours of game time.
inline constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
inline constexpr double kMaxSeconds = 24.0 * 60 * 60;

struct Options {
  enum class Mode { Window, Headless, Screenshot, Check, Help } mode = Mode::Window;
  std::string scene;  // empty: the project's first scene
  // How long the run lasts, headless or in the window (at most the limits above).
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::string input_file;
  std::string settings_file;  // empty: the per-user data folder
  engine::StoreKeeping store_keeping;  // how that file is kept (the page's differs)
  std::string assets_dir;     // empty: found next to the executable
  std::uint64_t seed = 1;
  std::string surprise;  // --surprise: the trip's surprise as the map would draw it; empty: none
  std::string screenshot_file;  // the PNG of the screenshot mode
  // --screen WxH: the screen's size in pixels for the runs without a window
  // (the screenshot's size; headless, the canvases' layout). None: 1920x1080.
  std::optional<std::pair<int, int>> screen;
  bool fullscreen = false;
  // The window's fixed steps (WindowOptions::fixed_frames); the page sets it.
  long long fixed_frames = 0;
  // --autoplay: the game plays itself (in the window, or with --headless).
  bool autoplay = false;
  int car = 0;  // --car: the taxi the autoplay chooses
  bool taps = false;  // --taps: the autoplay plays by taps alone, switched on as a grown-up would
  // Calm motion where the store has no "calmmotion" (the page sets it from the
  // browser's prefers-reduced-motion).
  bool calm_by_default = false;
};

// Parses the arguments; on a mistake returns nothing and sets `error`.
std::optional<Options> parse_command_line(const std::vector<std::string>& args, std::string& error);

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// "?a=1&b=Scene%203" as {a, 1}, {b, Scene 3}: names and values decoded as a
// browser encodes them ('+' is a space), in their order.
QueryPairs query_pairs(const std::string& query);

// The page's address: scene, seed, car, autoplay=1, taps=1 and frames=N under
// the command line's rules (frames=N steps 1/60 s a frame and holds the picture
// after N). Other names are left to the page; on a mistake returns nothing
// and sets `error`.
std::optional<Options> parse_address(const QueryPairs& pairs, std::string& error);

const char* usage_text();

}  // namespace taxi
