#pragma once
// `--frames N` and `--seconds S` in the window: once N frames (or S seconds
// of game time) have run, the run ends as it does when the game quits, so a
// window run can be timed and tested and still end by itself.

#include <optional>

#include "app/command_line.h"
#include "platform/object/service.h"

namespace taxi {

class WindowBound : public engine::Service {
 public:
  explicit WindowBound(const Options& options) : frames_(options.frames), seconds_(options.seconds) {}
  // Checked as the next frame begins, so the last frame within the bound was
  // drawn and shown; the window's loop stops before drawing this one.
  void input_phase(engine::Engine& engine) override;
  void end_of_frame(engine::Engine& engine) override;

 private:
  std::optional<long long> frames_;
  std::optional<double> seconds_;
  long long frames_run_ = 0;
  double seconds_run_ = 0.0;
};

}  // namespace taxi
