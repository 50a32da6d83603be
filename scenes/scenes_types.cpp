#include "scenes/scenes_types.h"

#include "platform/object/type_registry.h"

void register_scenes_types(engine::TypeRegistry& /*registry*/) {}
