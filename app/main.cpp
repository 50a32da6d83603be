// The `taxi` executable: the game in its window, a headless run of any scene,
// an offscreen screenshot, the checker.

#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/headless.h"
#include "app/quit_signals.h"
#include "app/window_runner.h"
#include "platform/object/log.h"

// A mistake in the arguments ends with status 2 and the usage on the error stream, while asking
// for help prints it on the standard output with status 0.
int main(int argc, char** argv) {
  taxi::treat_file_limit_as_full_disk();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = taxi::parse_command_line(args, error);
  if (!options) {
    std::cerr << "taxi: " << engine::escape_controls(error) << "\n" << taxi::usage_text();
    return 2;
  }
  // Tested ahead of the mode because autoplay combines with a window or a headless run; help still
  // wins, so its text is printed and no game starts.
  if (options->autoplay && options->mode != taxi::Options::Mode::Help) {
    return taxi::run_autoplay(*options, std::cout, std::cerr);
  }
  switch (options->mode) {
    case taxi::Options::Mode::Help:
      std::cout << taxi::usage_text();
      return 0;
    case taxi::Options::Mode::Check:
      return taxi::run_check(*options, std::cout, std::cerr);
    case taxi::Options::Mode::Headless:
      return taxi::run_headless(*options, std::cout, std::cerr);
    case taxi::Options::Mode::Screenshot:
      return taxi::run_screenshot(*options, std::cout, std::cerr);
    case taxi::Options::Mode::Window:
      return taxi::run_window(*options, std::cout, std::cerr);
  }
  // Reached only if the mode holds none of the values handled above.
  return 0;
}
