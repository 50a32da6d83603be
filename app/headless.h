#pragma once
// Runs a scene without a window, printing the engine log one line per message.

#include <iosfwd>

#include "app/command_line.h"

namespace taxi {

// 0 on success; 1 when the run logged an engine error; 2 when the scene, the
// project, the input or a scene file is bad.
int run_headless(const Options& options, std::ostream& out, std::ostream& err);
// Frames for --frames, else --seconds (or `default_seconds`) of 1/60 s frames.
long long frames_to_run(const Options& options, double default_seconds);
// Checks every scene of the project; 0 when all are sound, else 2.
int run_check(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace taxi
