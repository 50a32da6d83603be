#pragma once
// What may keep the taxi waiting at a stop, as the driving asks it. The stop
// kinds answer; they reach the driving controller, so it asks them through
// their kind's name rather than their headers.

#include <string_view>

#include "platform/object/engine.h"

class CarHold {
 public:
  // The car has arrived here and is held while someone gets in or out.
  virtual bool holds_car() const = 0;

 protected:
  ~CarHold() = default;
};

// Whether a component of the kind registered as `kind` holds the car now.
bool any_holds_car(const engine::Engine& e, std::string_view kind);
