#pragma once
// The checker's view of a target's contact rule: a target takes a contact
// only when its own object's name (or tag) is `parent_name` and the entering
// object's is `child_name`. A rule that no object of the scene can meet
// leaves the step it counts for undone, and the scene can never be finished.

#include <string>

#include "platform/object/check_report.h"
#include "platform/object/scene_object.h"

namespace interaction {

enum class ContactSide { name, tag };

void require_contact_sides(const engine::SceneObject& own, ContactSide own_side, const std::string& parent_name,
                           ContactSide other_side, const std::string& child_name, engine::CheckReport& report);

}  // namespace interaction
