#pragma once
// Registers the component kinds of interaction/ and their shared values' resets.

namespace engine {
class TypeRegistry;
}

void register_interaction_types(engine::TypeRegistry& registry);
