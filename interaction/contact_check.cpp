/*
 * Reports a contact rule that the scene's objects cannot meet, by comparing the target's own name
 * or tag and then searching for a partner. The two sides are tested independently, so one call can
 * report both.
 */
#include "interaction/contact_check.h"

namespace interaction {

namespace {

const std::string& side_of(const engine::SceneObject& o, ContactSide side) {
  return side == ContactSide::tag ? o.tag() : o.name();
}

const char* word(ContactSide side) { return side == ContactSide::tag ? "tag" : "name"; }

}  // namespace

void require_contact_sides(const engine::SceneObject& own, ContactSide own_side, const std::string& parent_name,
                           ContactSide other_side, const std::string& child_name, engine::CheckReport& report) {
  if (side_of(own, own_side) != parent_name) {
    report.fail("parent_name", "'" + parent_name + "' is not the " + word(own_side) + " of the target's own object ('" +
                                   side_of(own, own_side) + "'): it never takes a contact");
  }
  for (const engine::SceneObject* o : report.objects()) {
    // The target cannot be its own partner, so it is skipped; one other match settles the search.
    if (o != &own && side_of(*o, other_side) == child_name) return;
  }
  report.fail("child_name", "no other object of the scene has the " + std::string(word(other_side)) + " '" +
                                child_name + "': the target never takes a contact");
}

}  // namespace interaction
