#pragma once
// The game in its window, and a scene drawn offscreen to a PNG.

#include <iosfwd>

#include "app/command_line.h"

namespace taxi {

// 0 when the window was closed or the game quit; 2 when there is no display
// (the message names --screenshot and --headless) or the scene is bad.
int run_window(const Options& options, std::ostream& out, std::ostream& err);
// Runs the scene for --seconds (headless frames, with --input) and writes
// the frame as a 1920x1080 PNG; 0 when written, else 2.
int run_screenshot(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace taxi
