/*
 * Once per input phase, hands the queue to the script it owns, if any, so that due events join it.
 */
#include "platform/input/input_queue.h"

#include "platform/input/input_script.h"

namespace engine {

// Defined here because destroying the script needs the complete InputScript, which the header only
// declares.
InputQueue::InputQueue() = default;
InputQueue::~InputQueue() = default;

void InputQueue::set_script(std::unique_ptr<InputScript> script) { script_ = std::move(script); }

void InputQueue::input_phase(Engine& engine) {
  if (script_) script_->feed(engine, *this);
}

}  // namespace engine
