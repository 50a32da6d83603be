/*
 * Sets the shared values back to the same numbers their declarations start with.
 */
#include "shared/run_values.h"

void reset_run_values() {
  TriggerScriptValues::val = 0;
  TriggerScriptValues::audiovalue = 7;
  TriggerScriptExtraValues::barflaghandle = false;
  barObjValues::waittime = 0.0f;
  barObjValues::count = 0.0f;
  barObjValues::barflag = false;
}
