/*
 * Turns the non-state fields of a component into numbers and compares two such lists to find a
 * field that moved. field_prints walks the type's field list and print_of hashes each value by its
 * kind; moved_field walks the same list in the same order, so slot i means the same field in both
 * vectors. References are hashed by address, so prints compare only within one run.
 */
#include "platform/physics/setter_check.h"

#include <cstring>
#include <functional>

#include "platform/object/component.h"
#include "platform/object/component_type.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"

namespace engine {

namespace {

// FNV-1a over the field's bytes.
std::uint64_t bytes_print(const void* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

template <class T>
std::uint64_t list_print(void* field) {
  // The element count goes into the seed: three items start from the plain start value plus 3, and
  // an empty list yields the start value itself.
  const auto& items = static_cast<ValueList<T>*>(field)->values();
  return bytes_print(items.data(), items.size() * sizeof(T), bytes_print(&items, 0) + items.size());
}

std::uint64_t print_of(const FieldInfo& f, void* field) {
  switch (f.kind) {
    case FieldKind::Bool: return bytes_print(field, sizeof(bool));
    case FieldKind::Int:
    case FieldKind::Enum: return bytes_print(field, sizeof(std::int32_t));
    case FieldKind::Float: return bytes_print(field, sizeof(float));
    case FieldKind::Vec2: return bytes_print(field, sizeof(Vec2));
    case FieldKind::Vec3: return bytes_print(field, sizeof(Vec3));
    case FieldKind::Color: return bytes_print(field, sizeof(Color));
    case FieldKind::String: return std::hash<std::string>{}(*static_cast<const std::string*>(field));
    case FieldKind::Ref: {
      // Only the target's address counts, so changes inside the target leave the print alone.
      const Entity* target = static_cast<const RefBase*>(field)->entity();
      return bytes_print(&target, sizeof(target));
    }
    case FieldKind::IntList: return list_print<std::int32_t>(field);
    case FieldKind::FloatList: return list_print<float>(field);
    case FieldKind::Vec2List: return list_print<Vec2>(field);
    default: return 0;  // kinds the physics components do not have
  }
}

}  // namespace

std::vector<std::uint64_t> field_prints(Component& c) {
  std::vector<std::uint64_t> out;
  for (const FieldInfo& f : c.type().fields) {
    if (!f.is_state) out.push_back(print_of(f, f.address(c)));
  }
  return out;
}

std::string moved_field(const Component& c, const std::vector<std::uint64_t>& before,
                        const std::vector<std::uint64_t>& now) {
  const Entity* nothing = nullptr;
  // Equals what print_of gives for a reference without an entity.
  const std::uint64_t emptied = bytes_print(&nothing, sizeof(nothing));
  std::size_t i = 0;
  for (const FieldInfo& f : c.type().fields) {
    // State fields have no slot, so i must not advance here.
    if (f.is_state) continue;
    if (i >= before.size() || i >= now.size()) break;
    // A reference whose target went away was not written.
    const bool target_gone = f.kind == FieldKind::Ref && now[i] == emptied;
    if (before[i] != now[i] && !target_gone) return f.name;
    ++i;
  }
  return {};
}

}  // namespace engine
