/*
 * Stores component kinds in two maps, one that owns them by name and one that points to them by
 * key, and builds components from a stored kind. TypeRegistry::add fills in a kind's description
 * before insert stores it. Both lookups return null for a kind that was not added.
 */
#include "platform/object/type_registry.h"

#include <stdexcept>

namespace engine {

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
  // Throws before either map changes, so a duplicate name leaves the registry as it was.
  if (by_name_.count(type->name)) throw std::logic_error("component kind registered twice: " + type->name);
  ComponentType& ref = *type;
  // The pointer is taken before the move below; the heap object stays put, so it and the returned
  // reference remain valid.
  by_key_[type->key] = type.get();
  by_name_[type->name] = std::move(type);
  return ref;
}

const ComponentType* TypeRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(const void* key) const {
  auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : it->second;
}

std::string TypeRegistry::target_name(const FieldInfo& f) const {
  // TypeBuilder sets no key for a reference to a SceneObject.
  if (!f.target_key) return "object";
  const ComponentType* t = find(f.target_key);
  return t ? t->name : "component";
}

std::vector<const ComponentType*> TypeRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (const auto& [name, t] : by_name_) out.push_back(t.get());
  return out;
}

std::shared_ptr<Component> TypeRegistry::create(const ComponentType& type) const {
  std::shared_ptr<Component> c = type.make();
  for (const FieldInfo& f : type.fields) {
    // The address is untyped, so each cast must match the member type that TypeBuilder::add_field
    // maps to that kind.
    void* p = f.address(*c);
    switch (f.kind) {
      case FieldKind::Ref:
        static_cast<RefBase*>(p)->set_label(f.name);
        break;
      case FieldKind::RefList:
        static_cast<RefListBase*>(p)->set_label(f.name);
        break;
      case FieldKind::IntList:
        static_cast<ValueList<std::int32_t>*>(p)->set_label(f.name);
        break;
      case FieldKind::FloatList:
        static_cast<ValueList<float>*>(p)->set_label(f.name);
        break;
      case FieldKind::StringList:
        static_cast<ValueList<std::string>*>(p)->set_label(f.name);
        break;
      case FieldKind::Vec2List:
        static_cast<ValueList<Vec2>*>(p)->set_label(f.name);
        break;
      default:
        break;
    }
  }
  return c;
}

void TypeRegistry::reset_shared_state() const {
  for (const auto& r : resets_) r();
}

}  // namespace engine
