#pragma once
// Shared helpers of the physics and pointer tests.

#include <memory>
#include <string>
#include <string_view>

#include "platform/input/input_queue.h"
#include "platform/input/input_script.h"
#include "tests/platform/physics/touch_log.h"
#include "tests/support/test_world.h"

namespace taxi_test {

inline std::unique_ptr<TestWorld> touch_world() { return std::make_unique<TestWorld>(register_touch_log); }

// Feeds a scripted pointer as the --input option does.
inline void script(TestWorld& w, std::string_view events) {
  w.engine().service<engine::InputQueue>()->set_script(
      std::make_unique<engine::InputScript>(engine::InputScript::from_text(events)));
}

}  // namespace taxi_test
