/*
 * Starts a new run by resetting the shared state.
 */
#include "shared/run_state.h"

// Assigns into the same object, so references bound to its fields stay valid.
void reset_run_state() { run_state = RunState{}; }
