#pragma once
// The values the whole run shares between the touch components and the scene
// controllers, below both: the step counter, the praise rotation and the wash
// bar's state. The components named in scene data carry them as their own
// statics by deriving from these (`TriggerScript::val` is
// `TriggerScriptValues::val`), so a file that only reads or sets a value needs
// no component header.

#include <cstdint>

struct TriggerScriptValues {
  static inline std::int32_t val = 0;         // the step counter
  static inline std::int32_t audiovalue = 7;  // index of the next praise sound
};

struct TriggerScriptExtraValues {
  static inline bool barflaghandle = false;  // the first entry of the current bar step has been counted
};

// The wash bar's, written by the targets and animation events that drive it.
struct barObjValues {
  static inline float waittime = 0.0f;  // seconds of contact for a full bar
  static inline float count = 0.0f;     // fill limit
  static inline bool barflag = false;   // the bar may grow
};

// Every value above back at its start value, as at the start of a run.
void reset_run_values();
