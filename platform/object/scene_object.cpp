/*
 * Keeps an object's place in the tree, its local transform and its components. World values are
 * computed on demand by walking up to the root, so a moved parent needs no update of its
 * children's values. Setters work on local values and call transform_changed when something
 * differs; changes of activity and components are passed on to the engine.
 */
#include "platform/object/scene_object.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/object/engine.h"

namespace engine {

namespace {
// Bit for bit (the types are plain floats), so that even a zero changing sign
// counts as a change.
template <class T>
bool same_bits(const T& a, const T& b) {
  // T must have no padding, whose bytes could differ between equal values. A NaN with the same
  // bits counts as unchanged.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name)
    : transform_version_(engine.next_transform_version()),
      engine_(&engine),
      versions_(engine.transform_versions()),
      name_(std::move(name)) {}

void SceneObject::moved_with_watchers() { engine_->note_moved(*this); }

void SceneObject::count_fed(std::int32_t n) {
  // Includes this object, so fed_below_ covers the whole subtree with its root.
  for (SceneObject* p = this; p; p = p->parent_) p->fed_below_ += n;
}

SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
  if (destroyed_ || active_self_ == active) return;
  active_self_ = active;
  engine_->on_activity_changed(*this);
}

void SceneObject::refresh_hierarchy_activity() {
  // Reads the parent's stored state, so a refresh must start at the topmost object that changed
  // and work down.
  active_in_hierarchy_ = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
  for (SceneObject* c : children_) c->refresh_hierarchy_activity();
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Taken before the links change, as both depend on the old parents.
  const Vec3 wp = world_position();
  const Quat wr = world_rotation();
  if (parent_) {
    // The whole subtree's count moves: with fed_below_ at 2, the old ancestors lose 2 and the new
    // ones gain 2.
    if (fed_below_) parent_->count_fed(-fed_below_);
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (fed_below_) parent_->count_fed(fed_below_);
  }
  // Keeps world position and rotation; the local scale stays as it is, so the world scale may
  // change. Without keep_world the local values stay and the object moves with its new parent.
  if (keep_world) {
    set_world_position(wp);
    const Quat pr = parent_ ? parent_->world_rotation() : Quat{};
    local_rotation_ = pr.inverse() * wr;
    local_euler_ = local_rotation_.to_euler();
  }
  transform_changed();  // a new chain, whatever the local values
  engine_->on_activity_changed(*this);
}

void SceneObject::set_local_position(const Vec3& p) {
  if (same_bits(p, local_position_)) return;
  local_position_ = p;
  transform_changed();
}

void SceneObject::set_local_euler(const Vec3& degrees) {
  set_local_rotation(degrees, Quat::from_euler(degrees));
}

// Keeps the degrees as given beside the rotation, since different angles can mean the same turn:
// 370 stays 370.
void SceneObject::set_local_rotation(const Vec3& degrees, const Quat& r) {
  if (same_bits(degrees, local_euler_) && same_bits(r, local_rotation_)) return;
  local_euler_ = degrees;
  local_rotation_ = r;
  transform_changed();
}

Affine SceneObject::world_matrix() const {
  const Affine local = Affine::trs(local_position_, local_rotation_, local_scale_);
  return parent_ ? parent_->world_matrix() * local : local;
}

Vec3 SceneObject::world_position() const {
  return parent_ ? parent_->world_matrix().apply(local_position_) : local_position_;
}

Vec3 SceneObject::inverse_transform_point(const Vec3& world) const {
  // Undo each level from the top down: translation, rotation, then scale.
  const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
  // With a parent at (10, 0, 0) of scale 2 and no rotation, world (14, 0, 0) becomes (4, 0, 0) and
  // then (2, 0, 0). safe_reciprocal is used because a scale of 0 has no reciprocal.
  const Vec3 r = local_rotation_.inverse().rotate(in_parent - local_position_);
  return {r.x * safe_reciprocal(local_scale_.x), r.y * safe_reciprocal(local_scale_.y),
          r.z * safe_reciprocal(local_scale_.z)};
}

void SceneObject::set_world_position(const Vec3& p) { set_local_position(parent_ ? parent_->inverse_transform_point(p) : p); }

Quat SceneObject::world_rotation() const {
  return parent_ ? parent_->world_rotation() * local_rotation_ : local_rotation_;
}

Vec3 SceneObject::world_euler() const {
  if (!parent_) return local_euler_;
  return world_rotation().to_euler();
}

void SceneObject::set_world_euler(const Vec3& degrees) {
  if (!parent_) {
    set_local_euler(degrees);
    return;
  }
  const Quat r = parent_->world_rotation().inverse() * Quat::from_euler(degrees);
  set_local_rotation(r.to_euler(), r);
}

Vec3 SceneObject::world_scale() const {
  // Multiplied axis by axis, without regard to rotations between the levels.
  const Vec3 p = parent_ ? parent_->world_scale() : Vec3{1, 1, 1};
  return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

// Does not tell the engine; callers follow it with on_component_added. `type` is kept by address
// and must outlive the component.
void SceneObject::attach(std::shared_ptr<Component> c, const ComponentType& type) {
  c->object_ = this;
  c->type_ = &type;
  components_.push_back(std::move(c));
  if (type.feeds_changes) count_fed(1);
}

Component& SceneObject::add_component(const void* kind) {
  const ComponentType* type = engine_->registry().find(kind);
  if (!type) throw std::logic_error("component kind not registered");
  std::shared_ptr<Component> c = engine_->registry().create(*type);
  // Taken before the move below, which leaves `c` empty.
  Component& ref = *c;
  attach(std::move(c), *type);
  engine_->on_component_added(ref);
  return ref;
}

Component* SceneObject::get_kind(std::string_view kind) const {
  for (const auto& c : components_) {
    // A removed component can still be in the list, so it is skipped.
    if (!c->removed_ && c->type_name() == kind) return c.get();
  }
  return nullptr;
}

Component& SceneObject::need_kind(std::string_view kind) const {
  if (Component* c = get_kind(kind)) return *c;
  throw StepFailure("object '" + name_ + "' has no " + std::string(kind));
}

void SceneObject::remove(Component& c) {
  // A second removal, or a component of another object, is ignored. The list is not changed here;
  // the engine takes over.
  if (c.removed_ || c.object_ != this) return;
  engine_->on_component_removed(c);
}

}  // namespace engine
