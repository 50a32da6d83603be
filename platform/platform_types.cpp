#include "platform/platform_types.h"

#include "platform/object/type_registry.h"

namespace engine {

void register_platform_types(TypeRegistry& /*registry*/) {
  // The engine's component kinds register here as they are built.
}

}  // namespace engine
