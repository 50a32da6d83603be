#pragma once
// The one registration of a component kind. Each kind writes
//
//   static void describe(engine::TypeBuilder<Drag>& t) {
//     t.field("box_center", &Drag::box_center);
//     t.state("offset", &Drag::offset);
//     t.action("trigger_fun", &TriggerScript::trigger_fun);
//     t.require_min_size(&Drag::listofthings, 12);
//   }
//
// and the same table fills components from scene data, calls actions by name
// and checks scenes.

#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/check_report.h"
#include "platform/object/component.h"
#include "platform/object/component_type.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/signal.h"

namespace engine {

// Whether the project that the component's engine plays lists this scene.
bool is_project_scene(const Component& c, const std::string& scene);

template <class T>
struct is_ref : std::false_type {};
template <class C>
struct is_ref<Ref<C>> : std::true_type {
  using target = C;
};
template <class T>
struct is_ref_list : std::false_type {};
template <class C>
struct is_ref_list<RefList<C>> : std::true_type {
  using target = C;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // Members of a base class of T are fields of T too.
  template <class F, class B>
  TypeBuilder& field(const char* name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    add_field(name, member, false);
    return *this;
  }
  // A number field (or a vector, or a list of them) whose values scene data
  // must give within `range`; others are refused where the scene is loaded.
  template <class F, class B>
  TypeBuilder& field(const char* name, F B::*member, FieldRange range) {
    static_assert(std::is_same_v<F, float> || std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> ||
                  std::is_same_v<F, ValueList<float>> || std::is_same_v<F, ValueList<Vec2>>);
    field(name, member);
    type_.fields.back().range = range;
    return *this;
  }
  // Fields the component keeps for itself: listed, never set from data.
  template <class F, class B>
  TypeBuilder& state(const char* name, F B::*member) {
    add_field(name, member, true);
    return *this;
  }
  template <class E>
  TypeBuilder& enum_field(const char* name, E T::*member, EnumNames names) {
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(std::int32_t));
    FieldInfo f = base(name, member, false);
    f.kind = FieldKind::Enum;
    f.enum_names = std::move(names);
    type_.fields.push_back(std::move(f));
    return *this;
  }
  // A field with a reader of its own (animation clips, say).
  template <class F>
  TypeBuilder& custom_field(const char* name, F T::*member, CustomReader reader) {
    FieldInfo f = base(name, member, false);
    f.kind = FieldKind::Custom;
    f.custom = std::move(reader);
    type_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& action(const char* name, void (T::*fn)()) {
    type_.actions.push_back({name, false, [fn](Component& c, std::optional<int>) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& action(const char* name, void (T::*fn)(int)) {
    type_.actions.push_back(
        {name, true, [fn](Component& c, std::optional<int> v) { (static_cast<T&>(c).*fn)(v.value_or(0)); }});
    return *this;
  }

  // Requirements on scene data, applied by the checker.
  TypeBuilder& require(std::function<void(const T&, CheckReport&)> check) {
    type_.checks.push_back([check](const Component& c, CheckReport& r) { check(static_cast<const T&>(c), r); });
    return *this;
  }
  template <class L>
  TypeBuilder& require_min_size(L T::*list, std::size_t n) {
    const std::string name = field_name(list);
    return require([list, n, name](const T& c, CheckReport& r) {
      if ((c.*list).size() < n) {
        r.fail(name, "needs at least " + std::to_string(n) + " entries, has " + std::to_string((c.*list).size()));
      }
    });
  }
  // The list's element at `index` must carry a component of kind C.
  template <class C, class L>
  TypeBuilder& require_element_has(L T::*list, std::size_t index) {
    const std::string name = field_name(list);
    return require([list, index, name](const T& c, CheckReport& r) {
      auto* e = (c.*list).get(index);
      if (e && !e->template has<C>()) {
        r.fail(name, "entry " + std::to_string(index) + " ('" + e->data_id() + "') needs a " + kind_name_of<C>());
      }
    });
  }
  // Every element of the list must carry a component of kind C.
  template <class C, class L>
  TypeBuilder& require_each_has(L T::*list) {
    const std::string name = field_name(list);
    return require([list, name](const T& c, CheckReport& r) {
      for (std::size_t i = 0; i < (c.*list).size(); ++i) {
        auto* e = (c.*list).get(i);
        if (e && !e->template has<C>()) {
          r.fail(name, "entry " + std::to_string(i) + " ('" + e->data_id() + "') needs a " + kind_name_of<C>());
        }
      }
    });
  }
  // The same by the name a kind is registered under, for a kind of a higher layer.
  template <class L>
  TypeBuilder& require_each_has_kind(L T::*list, std::string kind) {
    const std::string name = field_name(list);
    return require([list, name, kind](const T& c, CheckReport& r) {
      for (std::size_t i = 0; i < (c.*list).size(); ++i) {
        auto* e = (c.*list).get(i);
        if (e && !e->get_kind(kind)) {
          r.fail(name, "entry " + std::to_string(i) + " ('" + e->data_id() + "') needs a " + kind);
        }
      }
    });
  }
  // The component's own object must carry a C; `who` says what the object is
  // to the person fixing the scene ("a target").
  template <class C>
  TypeBuilder& require_on_own_object(std::string who) {
    return require([who](const T& c, CheckReport& r) {
      if (!c.object().template has<C>()) r.fail("object", who + " needs a " + kind_name_of<C>() + " on its own object");
    });
  }
  // The string field must name a scene of the project, in the cases `when`
  // says (always without it).
  TypeBuilder& require_scene(std::string T::*field, std::function<bool(const T&)> when = {}) {
    const std::string name = field_name(field);
    return require([field, name, when](const T& c, CheckReport& r) {
      if (when && !when(c)) return;
      if (!is_project_scene(c, c.*field)) r.fail(name, "'" + c.*field + "' is not a scene of the project");
    });
  }
  // The kind's own code loads `scene` (through `call`, the action that does).
  TypeBuilder& require_loaded_scene(std::string call, std::string scene) {
    return require([call, scene](const T& c, CheckReport& r) {
      if (!is_project_scene(c, scene)) r.fail(call, "loads '" + scene + "', which is not a scene of the project");
    });
  }
  template <class R>
  TypeBuilder& require_set(Ref<R> T::*ref) {
    const std::string name = field_name(ref);
    return require([ref, name](const T& c, CheckReport& r) {
      if (!(c.*ref).is_set()) r.fail(name, "must be set");
    });
  }
  TypeBuilder& one_per_scene() {
    type_.one_per_scene = true;
    return *this;
  }

 private:
  template <class M>
  std::string field_name(M T::*member) const {
    for (const auto& entry : member_names_) {
      if (entry.first == member_id(member)) return entry.second;
    }
    return "?";
  }
  template <class M, class B>
  static std::string member_id(M B::*member) {
    std::string id(sizeof(member), '\0');
    std::memcpy(id.data(), &member, sizeof(member));
    return id + typeid(M).name();
  }

  template <class F, class B>
  FieldInfo base(const char* name, F B::*member, bool is_state) {
    FieldInfo f;
    f.name = name;
    f.is_state = is_state;
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    member_names_.emplace_back(member_id(member), name);
    return f;
  }

  template <class F, class B>
  void add_field(const char* name, F B::*member, bool is_state) {
    FieldInfo f = base(name, member, is_state);
    if constexpr (std::is_same_v<F, bool>) {
      f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
      f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<F, float>) {
      f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<F, std::string>) {
      f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<F, Vec2>) {
      f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<F, Vec3>) {
      f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<F, Color>) {
      f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<F, Signal>) {
      f.kind = FieldKind::Signal;
      f.is_state = true;
    } else if constexpr (std::is_same_v<F, ValueList<std::int32_t>>) {
      f.kind = FieldKind::IntList;
    } else if constexpr (std::is_same_v<F, ValueList<float>>) {
      f.kind = FieldKind::FloatList;
    } else if constexpr (std::is_same_v<F, ValueList<std::string>>) {
      f.kind = FieldKind::StringList;
    } else if constexpr (std::is_same_v<F, ValueList<Vec2>>) {
      f.kind = FieldKind::Vec2List;
    } else if constexpr (std::is_same_v<F, std::vector<ActionCall>>) {
      f.kind = FieldKind::ActionList;
    } else if constexpr (is_ref<F>::value) {
      using C = typename is_ref<F>::target;
      f.kind = FieldKind::Ref;
      set_target<C>(f);
    } else if constexpr (is_ref_list<F>::value) {
      using C = typename is_ref_list<F>::target;
      f.kind = FieldKind::RefList;
      set_target<C>(f);
    } else {
      static_assert(sizeof(F) == 0, "field type has no scene-data form; use custom_field or enum_field");
    }
    type_.fields.push_back(std::move(f));
  }

  template <class C>
  static void set_target(FieldInfo& f) {
    if constexpr (std::is_same_v<C, SceneObject>) {
      f.target_of = [](SceneObject& o) -> Entity* { return &o; };
    } else {
      f.target_of = [](SceneObject& o) -> Entity* { return o.get<C>(); };
      f.target_key = type_key<C>();
    }
  }

  ComponentType& type_;
  std::vector<std::pair<std::string, std::string>> member_names_;
};

}  // namespace engine
