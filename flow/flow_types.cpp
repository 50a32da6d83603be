#include "flow/flow_types.h"

#include "platform/object/type_registry.h"

void register_flow_types(engine::TypeRegistry& /*registry*/) {}
