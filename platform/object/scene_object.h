#pragma once
// A scene object: active flag, name, tag, transform through the parent chain,
// and its components.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/component_type.h"
#include "platform/object/entity.h"
#include "platform/object/math.h"
#include "platform/object/object_handle.h"
#include "platform/object/step_failure.h"

namespace engine {

class Engine;

class SceneObject : public Entity {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  // The id it has in scene data (empty for objects made at run time).
  const std::string& data_id() const { return data_id_; }

  bool is_active_self() const { return active_self_; }
  bool is_active_in_hierarchy() const { return active_in_hierarchy_ && !destroyed_; }
  void set_active(bool active);
  bool is_gone() const final { return destroyed_; }
  bool survives_loads() const { return survives_loads_; }
  // Creation order among the engine's objects.
  std::uint64_t serial() const { return serial_; }
  // Stands for the object until it is freed (Engine::resolve).
  ObjectHandle handle() const { return handle_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Reparents; keeps the world pose when `keep_world`, else the local one.
  void set_parent(SceneObject* parent, bool keep_world = true);

  // Transform.
  // Every setter below (and set_parent) that changes the transform takes a
  // fresh transform version.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p);
  const Vec3& local_euler() const { return local_euler_; }
  void set_local_euler(const Vec3& degrees);
  const Vec3& local_scale() const { return local_scale_; }
  // Written by tweens for thousands of objects a frame: inline.
  void set_local_scale(const Vec3& s) {
    if (s.x == local_scale_.x && s.y == local_scale_.y && s.z == local_scale_.z && same_signs(s, local_scale_)) return;
    local_scale_ = s;
    transform_changed();
  }
  // The tweens' pulse over many objects: x and y (finite, so equal means
  // bit for bit) with z kept, the new version taken from `next`, the caller's
  // copy of the engine's counter, which it stores back before anything else
  // reads or takes a version. True when the engine was told of the move (its
  // watchers ran), so the caller reads again what it keeps of the engine.
  bool set_local_scale_xy(const Vec2& s, std::uint64_t& next) {
    if (same_bits_xy(s, local_scale_)) return false;
    local_scale_.x = s.x;
    local_scale_.y = s.y;
    transform_version_ = ++next;
    if (!fed_below_) return false;
    *versions_ = next;
    moved_with_watchers();
    next = *versions_;
    return true;
  }
  Quat local_rotation() const { return local_rotation_; }
  // The first and the last of the fields set_local_scale_xy reads and
  // writes, for prefetching.
  const void* pulse_fields_first() const { return &transform_version_; }
  const void* pulse_fields_last() const { return &local_scale_.y; }

  // A number that changes whenever the local transform or the parent does;
  // no two states of any object of the engine share one.
  std::uint64_t transform_version() const { return transform_version_; }
  // The newest transform version up the parent chain. Versions only grow, so
  // while this stays the same, so do the world matrix and everything derived
  // from it.
  std::uint64_t chain_version() const {
    std::uint64_t v = transform_version_;
    for (const SceneObject* p = parent_; p; p = p->parent_) v = p->transform_version_ > v ? p->transform_version_ : v;
    return v;
  }

  Vec3 world_position() const;
  void set_world_position(const Vec3& p);
  Quat world_rotation() const;
  Vec3 world_euler() const;
  void set_world_euler(const Vec3& degrees);
  // Product of the scales up the chain, ignoring rotation.
  Vec3 world_scale() const;
  Affine world_matrix() const;
  // World point to this object's local space; a zero scale maps to 0.
  Vec3 inverse_transform_point(const Vec3& world) const;

  // Components.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // The first component of kind T (or of a kind derived from T), or null.
  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if (!c->removed_ && is_kind<T>(*c)) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  // The first component of kind T that the scene data promised; without one the
  // step cannot be done (a StepFailure naming the object and the kind).
  template <class T>
  T& need() const {
    if (T* c = get<T>()) return *c;
    throw StepFailure("object '" + name_ + "' has no " + kind_name_of<T>());
  }
  // The same by the name a kind is registered under, for code below the
  // layer that defines the kind.
  Component* get_kind(std::string_view kind) const;
  Component& need_kind(std::string_view kind) const;
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (!c->removed_ && is_kind<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    }
    return out;
  }
  // Lookups run every frame; the kind's registration answers without a cast.
  template <class T>
  static bool is_kind(const Component& c) {
    return c.type().is_a(type_key<T>(), [&] { return dynamic_cast<const T*>(&c) != nullptr; });
  }
  template <class T>
  bool has() const {
    return get<T>() != nullptr;
  }
  // Adds a component at run time; it gets its creation moment at once when the
  // object is active.
  template <class T>
  T& add() {
    return static_cast<T&>(add_component(type_key<T>()));
  }
  // Removes a component; it reads as gone at once and is freed at frame end.
  void remove(Component& c);

 private:
  friend class Engine;
  friend class SceneLoader;
  Component& add_component(const void* kind);
  void attach(std::shared_ptr<Component> c, const ComponentType& type);
  void refresh_hierarchy_activity();
  void transform_changed() {
    transform_version_ = ++*versions_;
    if (fed_below_) moved_with_watchers();
  }
  void moved_with_watchers();
  // Equal floats whose zeros carry the same sign: bit for bit the same
  // (a zero changing sign counts as a change).
  static bool same_signs(const Vec3& a, const Vec3& b) {
    return std::signbit(a.x) == std::signbit(b.x) && std::signbit(a.y) == std::signbit(b.y) &&
           std::signbit(a.z) == std::signbit(b.z);
  }
  static bool same_bits_xy(const Vec2& a, const Vec3& b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &a.x, sizeof(float) * 2);
    std::memcpy(&y, &b.x, sizeof(float) * 2);
    return x == y;
  }
  void set_local_rotation(const Vec3& degrees, const Quat& r);
  // Adds `n` (possibly negative) to the count of change-feeding components
  // here and up the parent chain.
  void count_fed(std::int32_t n);

  // What a tween's pulse reads and writes every frame comes first, in 24
  // bytes: for most of the 16-byte placements the allocator gives an object,
  // one cache line.
  std::uint64_t transform_version_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  bool survives_loads_ = false;
  // Components of kinds that feed changes, on this object and below it: a
  // move of an object with none costs nothing more.
  std::int32_t fed_below_ = 0;
  Vec3 local_scale_{1, 1, 1};
  Engine* engine_;
  std::uint64_t* versions_;  // the engine's transform version counter
  SceneObject* parent_ = nullptr;
  Vec3 local_position_;
  Vec3 local_euler_;
  Quat local_rotation_;
  std::uint64_t serial_ = 0;  // creation order among the engine's objects
  ObjectHandle handle_;
  std::string name_;
  std::string tag_;
  std::string data_id_;
  std::vector<SceneObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
