#pragma once
// Every component kind the game knows, by name and by C++ type, and every
// shared value's way back to its start value.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/component_type.h"
#include "platform/object/type_builder.h"

namespace engine {

class TypeRegistry {
 public:
  template <class T>
  ComponentType& add(const std::string& name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->key = type_key<T>();
    type->make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    // Only kinds with an every-frame or every-step moment sit in those lists.
    type->ticks_frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
    type->ticks_physics = !std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>;
    type->feeds_changes = requires { requires T::kFeedsChanges; };
    KindName<T>::value = name;
    TypeBuilder<T> builder(*type);
    T::describe(builder);
    return insert(std::move(type));
  }

  const ComponentType* find(const std::string& name) const;
  const ComponentType* find(const void* key) const;
  template <class T>
  const ComponentType& type_of() const {
    const ComponentType* t = find(type_key<T>());
    if (!t) throw std::logic_error("component kind not registered: " + KindName<T>::value);
    return *t;
  }
  // The name a reference field's target kind is registered under.
  std::string target_name(const FieldInfo& f) const;
  std::vector<const ComponentType*> all() const;

  // A new component of this kind, its references and lists labelled with
  // their field names for failure messages.
  std::shared_ptr<Component> create(const ComponentType& type) const;

  // Shared values: each class registers how to restore its statics; one call
  // restores them all, as at the start of a run.
  void add_shared_reset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
  void reset_shared_state() const;

 private:
  ComponentType& insert(std::unique_ptr<ComponentType> type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> by_name_;
  std::map<const void*, const ComponentType*> by_key_;
  std::vector<std::function<void()>> resets_;
};

}  // namespace engine
