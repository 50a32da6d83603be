#include "interaction/interaction_types.h"

#include "platform/object/type_registry.h"

void register_interaction_types(engine::TypeRegistry& /*registry*/) {}
