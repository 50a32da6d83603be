#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/compat/float_text.h"
#include "scenes/trip_surprise.h"

namespace taxi {

namespace {

// A whole number, all of the text.
template <class T>
bool parse_number(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Where the options come from: the errors name them as that side spells them
// (`--car` on the command line, `car` and `autoplay=1` in the address).
enum class Side { CommandLine, Address };

// One option of either side: what its value must be and where it goes.
struct Rule {
  const char* name;
  bool takes_value;
  bool in_address;  // the page's address gives it too
  // Reads the value into the options; false when it is not one the option takes.
  bool (*read)(Options& o, const std::string& value);
  std::string needs;  // what a refused value is told it needs
};

std::string surprise_names() {
  std::string out = "one of the trip's surprises:";
  for (std::size_t i = 0; i < kTripSurprises.size(); ++i) out += std::string(i ? ", " : " ") + kTripSurprises[i];
  return out;
}

const std::vector<Rule>& rules() {
  static const std::vector<Rule> all = {
      {"scene", true, true, [](Options& o, const std::string& v) { o.scene = v; return true; }, ""},
      {"seconds", true, false,
       [](Options& o, const std::string& v) {
         // The page's C++ library has no from_chars for doubles: the engine's reader reads as it does.
         const auto read = engine::read_double(v);
         if (!read || read->second != v.size() || !(read->first >= 0) || read->first > kMaxSeconds) return false;
         o.seconds = read->first;
         return true;
       },
       "a number of seconds from 0 to " + std::to_string(std::llround(kMaxSeconds)) + " (24 hours)"},
      {"frames", true, true,
       [](Options& o, const std::string& v) {
         long long n = 0;
         if (!parse_number(v, n) || n < 0 || n > kMaxFrames) return false;
         o.frames = n;
         return true;
       },
       "a whole number from 0 to " + std::to_string(kMaxFrames) + " (24 hours of 1/60 s frames)"},
      {"input", true, false, [](Options& o, const std::string& v) { o.input_file = v; return true; }, ""},
      {"settings", true, false, [](Options& o, const std::string& v) { o.settings_file = v; return true; }, ""},
      {"assets", true, false, [](Options& o, const std::string& v) { o.assets_dir = v; return true; }, ""},
      {"seed", true, true, [](Options& o, const std::string& v) { return parse_number(v, o.seed); },
       "a whole number"},
      {"screen", true, false,
       [](Options& o, const std::string& v) {
         const auto x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !parse_number(v.substr(0, x), w) || !parse_number(v.substr(x + 1), h) ||
             w < 16 || h < 16 || w > 8192 || h > 8192) {
           return false;
         }
         o.screen = std::pair{w, h};
         return true;
       },
       "a size WxH, each from 16 to 8192 pixels (--screen 1440x1080)"},
      // The trip's surprise as if the map had drawn it, for a look at it in its scene.
      {"surprise", true, false,
       [](Options& o, const std::string& v) {
         if (std::find(kTripSurprises.begin(), kTripSurprises.end(), v) == kTripSurprises.end()) return false;
         o.surprise = v;
         return true;
       },
       surprise_names()},
      {"car", true, true,
       [](Options& o, const std::string& v) { return parse_number(v, o.car) && o.car >= 0 && o.car <= 8; },
       "a car number from 0 to 8"},
      // A switch's value is the address's 1 or 0; the command line's is empty, for on.
      {"fullscreen", false, false,
       [](Options& o, const std::string&) {
         o.fullscreen = true;
         return true;
       },
       ""},
      {"autoplay", false, true,
       [](Options& o, const std::string& v) {
         o.autoplay = v != "0";
         return true;
       },
       ""},
      {"taps", false, true,
       [](Options& o, const std::string& v) {
         o.taps = v != "0";
         return true;
       },
       ""},
  };
  return all;
}

const Rule* find_rule(const std::string& name) {
  for (const Rule& r : rules()) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

std::string spell(Side side, const char* name) {
  if (side == Side::CommandLine) return std::string("--") + name;
  const Rule* r = find_rule(name);
  return r && !r->takes_value ? std::string(name) + "=1" : name;
}

// A value through its option's rule: the same check whichever side gave it.
// On the command line a switch has no value; in the address it is 1 or 0.
bool take(const Rule& r, Side side, const std::string& value, Options& o, std::string& error) {
  if (!r.takes_value && side == Side::Address && value != "1" && value != "0") {
    error = std::string(r.name) + " needs 1 (on) or 0 (off)";
    return false;
  }
  // An empty value would quietly mean the default (the first scene, the player's own store).
  if (r.takes_value && value.empty()) {
    error = spell(side, r.name) + " needs a value, not an empty one";
    return false;
  }
  if (!r.read(o, value)) {
    error = spell(side, r.name) + " needs " + r.needs;
    return false;
  }
  return true;
}

// The options that only go together, whichever side gave them.
bool check_combinations(const Options& o, const std::set<std::string>& given, Side side, std::string& error) {
  if (o.taps && !o.autoplay) {
    error = spell(side, "taps") + " plays the autoplay by taps alone: give it with " + spell(side, "autoplay");
    return false;
  }
  if (given.count("car") && !o.autoplay) {
    error = spell(side, "car") + " chooses the autoplay's taxi: give it with " + spell(side, "autoplay");
    return false;
  }
  if (o.autoplay && (o.mode == Options::Mode::Screenshot || o.mode == Options::Mode::Check)) {
    error = "--autoplay plays in the window or with --headless, not with --screenshot or --check";
    return false;
  }
  if (o.screen && o.mode != Options::Mode::Screenshot && o.mode != Options::Mode::Headless) {
    error = "--screen sizes the runs without a window: give it with --screenshot or --headless";
    return false;
  }
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX as its byte and '+' as a space; a '%' not followed by two hex digits stays itself.
std::string decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

const char* usage_text() {
  return "usage: taxi [--scene NAME] [--fullscreen] [--seconds S | --frames N] [--settings PATH] [--seed N]\n"
         "            [--assets DIR]\n"
         "       taxi --headless [--scene NAME] [--seconds S | --frames N] [--input FILE]\n"
         "                       [--settings PATH] [--seed N] [--screen WxH]\n"
         "       taxi --screenshot OUT.png [--scene NAME] [--seconds S | --frames N] [--input FILE]\n"
         "                                 [--settings PATH] [--seed N] [--screen WxH] [--surprise NAME]\n"
         "       taxi --check\n"
         "       taxi --autoplay [--car N] [--taps] [--headless] [--seed N] [--scene NAME] [--seconds S | --frames N]\n"
         "                       [--settings PATH]\n"
         "--seconds is at most 86400 and --frames at most 5184000: 24 hours of game time.\n";
}

std::optional<Options> parse_command_line(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::set<std::string> given;
  const char* mode_flag = nullptr;  // the option that chose the mode, if any
  Options::Mode chosen = Options::Mode::Window;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return std::nullopt;
      }
      // An option is never a value: `--screenshot --headless` is a mistake, not a file name.
      if (args[i + 1].rfind("--", 0) == 0) {
        error = flag + " needs a value, not the option '" + args[i + 1] + "'";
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
    const Rule* rule = a.rfind("--", 0) == 0 ? find_rule(a.substr(2)) : nullptr;
    if (a == "--headless") {
      if (!set_mode(Options::Mode::Headless, "--headless")) return std::nullopt;
    } else if (a == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot needs a value, not an empty one";
        return std::nullopt;
      }
      if (!set_mode(Options::Mode::Screenshot, "--screenshot")) return std::nullopt;
      o.screenshot_file = *v;
    } else if (a == "--check") {
      if (!set_mode(Options::Mode::Check, "--check")) return std::nullopt;
    } else if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
    } else if (rule) {
      std::optional<std::string> v = std::string();
      if (rule->takes_value) v = value(a);
      if (!v || !take(*rule, Side::CommandLine, *v, o, error)) return std::nullopt;
      given.insert(rule->name);
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (!check_combinations(o, given, Side::CommandLine, error)) return std::nullopt;
  return o;
}

QueryPairs query_pairs(const std::string& query) {
  QueryPairs out;
  std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
  while (at < query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    const std::size_t eq = pair.find('=');
    if (!pair.empty()) {
      if (eq == std::string::npos) out.emplace_back(decode(pair), "");
      else out.emplace_back(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
    }
    at = end + 1;
  }
  return out;
}

std::optional<Options> parse_address(const QueryPairs& pairs, std::string& error) {
  Options o;
  std::set<std::string> given;
  for (const auto& [name, value] : pairs) {
    const Rule* rule = find_rule(name);
    if (!rule || !rule->in_address) continue;  // the page's own names, or another site's
    if (!take(*rule, Side::Address, value, o, error)) return std::nullopt;
    given.insert(rule->name);
  }
  if (!check_combinations(o, given, Side::Address, error)) return std::nullopt;
  // The page's frames hold the picture after them (`--screenshot --frames N`), never close it.
  o.fixed_frames = o.frames.value_or(0);
  o.frames.reset();
  return o;
}

}  // namespace taxi
