#pragma once
// The 2D colliders of the physical car, the road and its stops: a box, a
// circle or a polygon, solid or a trigger. A collider without a rigid body on
// its object belongs to the nearest 2D rigid body up its parent chain, else to
// a static body. A trigger collider is not solid and adds no mass.
// Set the fields through the setters at run time: the physics looks at a
// collider only when told it changed.

#include <vector>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/physics/physics_limits.h"

namespace engine {

class PhysicsShape : public Component {
 public:
  static constexpr bool kFeedsChanges = true;
  Vec2 offset;
  bool is_trigger = false;
  float friction = 0.6f;
  float bounciness = 0.0f;
  void set_offset(const Vec2& o) {
    offset = o;
    fields_changed();
  }
  void set_trigger(bool on) {
    is_trigger = on;
    fields_changed();
  }
  void set_friction(float f) {
    friction = f;
    fields_changed();
  }
  void set_bounciness(float b) {
    bounciness = b;
    fields_changed();
  }

 protected:
  template <class T>
  static void describe_common(TypeBuilder<T>& t) {
    t.field("offset", &T::offset, kPlace);
    t.field("is_trigger", &T::is_trigger);
    t.field("friction", &T::friction, kFriction);
    t.field("bounciness", &T::bounciness, kBounciness);
  }
};

class PhysicsBox : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsBox>& t);
  Vec2 size{1, 1};
  void set_size(const Vec2& s) {
    size = s;
    fields_changed();
  }
};

class PhysicsCircle : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsCircle>& t);
  // 0: half the smaller side of the sprite's bounds on the same object.
  float radius = 0.0f;
  void set_radius(float r) {
    radius = r;
    fields_changed();
  }
};

class PhysicsPolygon : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsPolygon>& t);
  // Empty: the rectangle of the sprite's bounds on the same object.
  ValueList<Vec2> points;
  void set_points(const std::vector<Vec2>& p) {
    points.clear();
    for (const Vec2& v : p) points.push_back(v);
    fields_changed();
  }
};

}  // namespace engine
