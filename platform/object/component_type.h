#pragma once
// What the engine knows of a component kind: its fields, its actions and what
// it requires of scene data. Filled once per kind by its describe function.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Entity;
class SceneObject;
class CheckReport;
struct FieldReadContext;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  Enum,
  Ref,
  RefList,
  IntList,
  FloatList,
  StringList,
  Vec2List,
  ActionList,
  Custom,
  Signal,
};

using EnumNames = std::vector<std::pair<std::string, int>>;

// The numbers scene data may give a number field: each entry of a list and
// the x and y of a vector lie from `min` to `max`, or are exactly 0 where 0
// means "worked out" (a circle's radius from its sprite).
struct FieldRange {
  float min = 0.0f;
  float max = 0.0f;
  bool zero_too = false;
};
using CustomReader = std::function<void(void* field, const nlohmann::json& value, FieldReadContext& ctx)>;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  // State fields belong to the component; scene data may not set them.
  bool is_state = false;
  std::function<void*(Component&)> address;
  // References: what an object id stands for (the object, or its first
  // component of the referenced kind), and that kind's name for messages.
  std::function<Entity*(SceneObject&)> target_of;
  const void* target_key = nullptr;  // null: the object itself
  EnumNames enum_names;
  CustomReader custom;
  std::optional<FieldRange> range;  // numbers, vectors and their lists
};

using ActionFn = std::function<void(Component&, std::optional<int>)>;

struct ActionInfo {
  std::string name;
  bool takes_int = false;
  ActionFn call;
};

using CheckFn = std::function<void(const Component&, CheckReport&)>;

struct ComponentType {
  std::string name;
  const void* key = nullptr;
  std::function<std::shared_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<ActionInfo> actions;
  std::vector<CheckFn> checks;
  bool one_per_scene = false;
  bool ticks_frame = false;
  bool ticks_physics = false;
  // The engine lists its components' changes (see Component).
  bool feeds_changes = false;
  mutable std::vector<std::pair<const void*, bool>> is_a_cache;

  const FieldInfo* field(const std::string& n) const {
    for (const auto& f : fields) {
      if (f.name == n) return &f;
    }
    return nullptr;
  }
  // Whether a component of this kind is also of the kind `key`; `compute`
  // answers once (a dynamic_cast), the answer is kept for the next asks.
  template <class F>
  bool is_a(const void* other_key, F&& compute) const {
    if (other_key == key) return true;
    for (const auto& [k, yes] : is_a_cache) {
      if (k == other_key) return yes;
    }
    const bool yes = compute();
    is_a_cache.emplace_back(other_key, yes);
    return yes;
  }
  const ActionInfo* action(const std::string& n) const {
    for (const auto& a : actions) {
      if (a.name == n) return &a;
    }
    return nullptr;
  }
};

// A unique address per C++ type, to find a kind's description from its type.
template <class T>
const void* type_key() {
  static const char key = 0;
  return &key;
}

// The registered name of a component kind, for messages.
template <class C>
struct KindName {
  static inline std::string value = "component";
};
template <class C>
const std::string& kind_name_of() {
  return KindName<C>::value;
}

}  // namespace engine
