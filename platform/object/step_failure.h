#pragma once
// A step of a handler that cannot be done: a missing list element, an empty
// required reference, a value that does not parse. Thrown by checked access and
// caught at the callback boundary, which logs it and lets the game carry on.

#include <stdexcept>
#include <string>

namespace engine {

class StepFailure : public std::runtime_error {
 public:
  explicit StepFailure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
