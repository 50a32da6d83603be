#pragma once
// The run values the touch components and the scene controllers both use,
// under their components' names: the components named in scene data derive
// from these (`TriggerScript::val` is `TriggerScriptValues::val`), so a file
// that only reads or sets a value needs no component header.

#include <cstdint>

#include "shared/run_state.h"

struct TriggerScriptValues {
  static inline std::int32_t& val = run_state.trigger_script.val;
  static inline std::int32_t& audiovalue = run_state.trigger_script.audiovalue;
};

struct TriggerScriptExtraValues {
  static inline bool& barflaghandle = run_state.trigger_script_extra.barflaghandle;
};

// The wash bar's, written by the targets and animation events that drive it.
struct barObjValues {
  static inline float& waittime = run_state.bar_obj.waittime;
  static inline float& count = run_state.bar_obj.count;
  static inline bool& barflag = run_state.bar_obj.barflag;
};
