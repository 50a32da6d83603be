#pragma once
// Registers the component kinds of scenes/ and their shared values' resets.

namespace engine {
class TypeRegistry;
}

void register_scenes_types(engine::TypeRegistry& registry);
