#pragma once
// The 2D colliders of the physical car, the road and its stops: a box, a
// circle or a polygon, solid or a trigger. A collider without a rigid body on
// its object belongs to the nearest 2D rigid body up its parent chain, else to
// a static body. A trigger collider is not solid and adds no mass.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

namespace engine {

class PhysicsShape : public Component {
 public:
  Vec2 offset;
  bool is_trigger = false;
  float friction = 0.6f;
  float bounciness = 0.0f;

 protected:
  template <class T>
  static void describe_common(TypeBuilder<T>& t) {
    t.field("offset", &T::offset);
    t.field("is_trigger", &T::is_trigger);
    t.field("friction", &T::friction);
    t.field("bounciness", &T::bounciness);
  }
};

class PhysicsBox : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsBox>& t);
  Vec2 size{1, 1};
};

class PhysicsCircle : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsCircle>& t);
  // 0: half the smaller side of the sprite's bounds on the same object.
  float radius = 0.0f;
};

class PhysicsPolygon : public PhysicsShape {
 public:
  static void describe(TypeBuilder<PhysicsPolygon>& t);
  // Empty: the rectangle of the sprite's bounds on the same object.
  ValueList<Vec2> points;
};

}  // namespace engine
