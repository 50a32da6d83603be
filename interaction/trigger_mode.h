#pragma once
// Which of name or tag a target compares on its own object and on the
// entering one.

#include <cstdint>

#include "platform/object/component_type.h"

// The scene data's names: ptp compares both names; ptt the target's name and
// the tool's tag; ttt both tags.
enum class TriggerMode : std::int32_t { ptp = 0, ptt = 1, ttt = 2 };

inline const engine::EnumNames& trigger_mode_names() {
  static const engine::EnumNames names = {{"ptp", 0}, {"ptt", 1}, {"ttt", 2}};
  return names;
}
