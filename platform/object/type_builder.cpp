/*
 * Defined here so that the templates in type_builder.h need no engine.h.
 */
#include "platform/object/type_builder.h"

#include "platform/object/engine.h"

namespace engine {

bool is_project_scene(const Component& c, const std::string& scene) { return c.engine().project().has_scene(scene); }

}  // namespace engine
