/*
 * Asks the components of a named kind in turn and stops at the first that holds the car; an
 * unregistered kind, or one that is not a CarHold, answers no.
 */
#include "scenes/car_hold.h"

#include <string>

#include "platform/object/component.h"
#include "platform/object/type_registry.h"

bool any_holds_car(const engine::Engine& e, std::string_view kind) {
  const engine::ComponentType* type = e.registry().find(std::string(kind));
  if (!type) return false;
  for (const auto& entry : e.components_of_kind(type->key)) {
    const auto* hold = dynamic_cast<const CarHold*>(entry.component);
    if (hold && hold->holds_car()) return true;
  }
  return false;
}
