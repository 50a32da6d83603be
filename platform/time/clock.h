#pragma once
// The frame clock. Time is passed in by the loop: headless runs advance a fixed
// 1/60 s per frame, so waits and tests are exact; the window feeds real time.

#include <cstdint>

namespace engine {

class Clock {
 public:
  // Comparisons of due times allow for rounding in sums of frame durations.
  static constexpr double kEpsilon = 1e-7;

  void begin_frame(double dt) {
    ++frame_;
    delta_ = dt;
    time_ += dt;
  }
  // Headless frames: the time is the frame count times the step, never a sum
  // of rounded steps, so 90 frames are exactly 1.5 s.
  void begin_fixed_frame(double step) {
    ++frame_;
    delta_ = step;
    time_ = static_cast<double>(frame_) * step;
  }

  std::int64_t frame() const { return frame_; }
  double time() const { return time_; }
  // Duration of the last frame in seconds, as components read it.
  float delta() const { return static_cast<float>(delta_); }
  bool reached(double due) const { return time_ + kEpsilon >= due; }

 private:
  std::int64_t frame_ = 0;
  double time_ = 0.0;
  double delta_ = 0.0;
};

}  // namespace engine
