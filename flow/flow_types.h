#pragma once
// Registers the component kinds of flow/ and their shared values' resets.

namespace engine {
class TypeRegistry;
}

void register_flow_types(engine::TypeRegistry& registry);
