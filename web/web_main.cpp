// The game in the browser page. The page's address gives the options the
// desktop takes on its command line: ?autoplay=1&car=4 plays the journey by
// itself and prints its closing line to the console; ?scene=NAME starts there.

#include <emscripten.h>

#include <charconv>
#include <iostream>
#include <map>
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/window_runner.h"

namespace {

// "?a=1&b=two" as {a: 1, b: two}; the browser has already decoded nothing,
// so only plain names and numbers are understood.
std::map<std::string, std::string> query_values(const std::string& query) {
  std::map<std::string, std::string> out;
  std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
  while (at < query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) out[pair] = "";
    else out[pair.substr(0, eq)] = pair.substr(eq + 1);
    at = end + 1;
  }
  return out;
}

bool read_int(const std::string& text, int& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

int run_page() {
  const auto query = query_values(emscripten_run_script_string("location.search"));
  taxi::Options o;
  o.assets_dir = "/assets";
  o.settings_file = "/home/web_user/tinytaxi/settings.db";
  if (auto it = query.find("scene"); it != query.end()) o.scene = it->second;
  if (auto it = query.find("car"); it != query.end() && !read_int(it->second, o.car)) {
    std::cerr << "taxi: car=" << it->second << " is not a number; car 0 drives\n";
    o.car = 0;
  }
  if (auto it = query.find("autoplay"); it != query.end() && it->second == "1") {
    o.autoplay = true;
    return taxi::run_autoplay(o, std::cout, std::cerr);
  }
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
