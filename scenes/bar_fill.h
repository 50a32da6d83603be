#pragma once
// How much a bar that takes `seconds` from empty to full moves in a frame of
// `dt` seconds. A bar with no time to fill (0, negative or not a number) fills
// at once, even in a frame that lasted 0 s, where 1 / 0 × 0 would give a NaN
// and freeze the bar. The step is never negative and never NaN.

#include <limits>

namespace scenes {

inline float bar_step(float seconds, float dt) {
  if (!(seconds > 0.0f)) return std::numeric_limits<float>::infinity();
  const float step = (1.0f / seconds) * dt;
  return step >= 0.0f ? step : 0.0f;
}

}  // namespace scenes
