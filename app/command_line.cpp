#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace taxi {

namespace {

template <class T>
bool parse_number(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

const char* usage_text() {
  return "usage: taxi [--scene NAME] [--fullscreen] [--seconds S | --frames N] [--settings PATH] [--seed N]\n"
         "            [--assets DIR]\n"
         "       taxi --headless [--scene NAME] [--seconds S | --frames N] [--input FILE]\n"
         "                       [--settings PATH] [--seed N] [--screen WxH]\n"
         "       taxi --screenshot OUT.png [--scene NAME] [--seconds S | --frames N] [--input FILE]\n"
         "                                 [--settings PATH] [--seed N] [--screen WxH]\n"
         "       taxi --check\n"
         "       taxi --autoplay [--car N] [--taps] [--headless] [--seed N] [--scene NAME] [--seconds S | --frames N]\n"
         "                       [--settings PATH]\n"
         "--seconds is at most 86400 and --frames at most 5184000: 24 hours of game time.\n";
}

std::optional<Options> parse_command_line(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool car_given = false;
  const char* mode_flag = nullptr;  // the option that chose the mode, if any
  Options::Mode chosen = Options::Mode::Window;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      // An option is never a value: `--screenshot --headless` is a mistake, not a file name.
      if (args[i + 1].rfind("--", 0) == 0) {
        error = std::string(flag) + " needs a value, not the option '" + args[i + 1] + "'";
        return std::nullopt;
      }
      // An empty value would quietly mean the default (the first scene, the player's own store).
      if (args[i + 1].empty()) {
        error = std::string(flag) + " needs a value, not an empty one";
        return std::nullopt;
      }
      return args[++i];
    };
    // One way of running: `--check --headless` would otherwise run whichever came last.
    auto set_mode = [&](Options::Mode m, const char* flag) {
      if (mode_flag && chosen != m) {
        error = "give one of --headless, --screenshot and --check, not " + std::string(mode_flag) + " and " + flag;
        return false;
      }
      if (o.mode != Options::Mode::Help) o.mode = m;  // --help wins wherever it stands
      chosen = m;
      mode_flag = flag;
      return true;
    };
    if (a == "--headless") {
      if (!set_mode(Options::Mode::Headless, "--headless")) return std::nullopt;
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) return std::nullopt;
      if (!set_mode(Options::Mode::Screenshot, "--screenshot")) return std::nullopt;
      o.screenshot_file = *v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--check") {
      if (!set_mode(Options::Mode::Check, "--check")) return std::nullopt;
    } else if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
    } else if (a == "--scene") {
      auto v = value("--scene");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--seconds") {
      auto v = value("--seconds");
      double s = 0;
      if (!v || !parse_number(*v, s) || !(s >= 0) || s > kMaxSeconds) {
        if (error.empty()) {
          error = "--seconds needs a number of seconds from 0 to " + std::to_string(std::llround(kMaxSeconds)) +
                  " (24 hours)";
        }
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      auto v = value("--frames");
      long long n = 0;
      if (!v || !parse_number(*v, n) || n < 0 || n > kMaxFrames) {
        if (error.empty()) {
          error =
              "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + " (24 hours of 1/60 s frames)";
        }
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--input") {
      auto v = value("--input");
      if (!v) return std::nullopt;
      o.input_file = *v;
    } else if (a == "--settings") {
      auto v = value("--settings");
      if (!v) return std::nullopt;
      o.settings_file = *v;
    } else if (a == "--assets") {
      auto v = value("--assets");
      if (!v) return std::nullopt;
      o.assets_dir = *v;
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v || !parse_number(*v, o.seed)) {
        if (error.empty()) error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--screen") {
      auto v = value("--screen");
      const auto x = v ? v->find('x') : std::string::npos;
      int w = 0, h = 0;
      if (x == std::string::npos || !parse_number(v->substr(0, x), w) || !parse_number(v->substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192) {
        if (error.empty()) error = "--screen needs a size WxH, each from 16 to 8192 pixels (--screen 1440x1080)";
        return std::nullopt;
      }
      o.screen = std::pair{w, h};
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--taps") {
      o.taps = true;
    } else if (a == "--car") {
      auto v = value("--car");
      if (!v || !parse_number(*v, o.car) || o.car < 0 || o.car > 8) {
        if (error.empty()) error = "--car needs a car number from 0 to 8";
        return std::nullopt;
      }
      car_given = true;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.taps && !o.autoplay) {
    error = "--taps plays the autoplay by taps alone: give it with --autoplay";
    return std::nullopt;
  }
  if (car_given && !o.autoplay) {
    error = "--car chooses the autoplay's taxi: give it with --autoplay";
    return std::nullopt;
  }
  if (o.autoplay && (o.mode == Options::Mode::Screenshot || o.mode == Options::Mode::Check)) {
    error = "--autoplay plays in the window or with --headless, not with --screenshot or --check";
    return std::nullopt;
  }
  if (o.screen && o.mode != Options::Mode::Screenshot && o.mode != Options::Mode::Headless) {
    error = "--screen sizes the runs without a window: give it with --screenshot or --headless";
    return std::nullopt;
  }
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return std::nullopt;
  }
  return o;
}

}  // namespace taxi
