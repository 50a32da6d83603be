#include "platform/physics/physics_service.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/setter_check.h"
#include "platform/physics/trigger_pairs.h"
#include "platform/physics/wheel_joint.h"
#include "platform/view/sprite_assets.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

struct Pose {
  Vec3 position;
  float angle = 0.0f;  // degrees about z
  friend bool operator==(const Pose&, const Pose&) = default;
};

Pose pose_of(const SceneObject& o) { return {o.world_position(), o.world_euler().z}; }

b2Transform transform_of(const Pose& p) {
  return b2Transform(b2Vec2(p.position.x, p.position.y), b2Rot(p.angle * kDegToRad));
}

bool near_vec(const Vec2& a, const Vec2& b) {
  return std::abs(a.x - b.x) <= 1e-6f * (1.0f + std::abs(a.x)) && std::abs(a.y - b.y) <= 1e-6f * (1.0f + std::abs(a.y));
}

b2BodyType b2_type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

struct PhysicsService::Impl {
  enum class BodyKind { Rigid, Fixed2D, Box };

  // A component's fields as the setter check last saw them, with the count
  // of its setter calls then.
  struct Prints {
    std::vector<std::uint64_t> fields;
    std::uint64_t writes = 0;
  };

  struct ShapeRec;

  struct BodyRec {
    BodyKind kind = BodyKind::Rigid;
    const Entity* key = nullptr;
    std::weak_ptr<Entity> owner;  // the PhysicsBody, or the object of a made-up body
    SceneObject* object = nullptr;
    PhysicsBody* rigid = nullptr;
    b2Body* body = nullptr;
    std::uint64_t seq = 0;  // creation order of the records
    int depth = 0;
    Pose pose;  // what the body and its object agreed on last
    Pose now;   // the object's pose in this sync
    b2Transform frame;  // `now` for Box2D, made when a shape needs it
    bool frame_of_now = false;
    unsigned now_of = 0;
    std::uint64_t chain = 0;  // the object's chain version `now` was computed from
    bool shapes_changed = true;
    float applied_mass = -1.0f;
    bool fixed_rotation = false;
    std::vector<ShapeRec*> shapes;  // the colliders that belong to it
    Prints prints;  // its component's fields when last looked at (setter check)
    unsigned dirty_at = 0;  // the sync that lists it for update_body
    bool doomed = false;    // to be destroyed at the end of this sync
  };

  struct ShapeRec {
    std::uint64_t id = 0;
    std::uint64_t seq = 0;
    std::weak_ptr<Entity> owner;
    Component* collider = nullptr;
    bool flat = false;
    bool sensor = true;
    float friction = 0.0f;
    float restitution = 0.0f;
    BodyRec* body = nullptr;  // the body it belongs to; its fixtures are on it
    std::vector<b2Fixture*> fixtures;
    std::vector<ShapePart> parts;
    bool problem_told = false;
    bool sprite_sized = false;  // its size comes from a sprite, which feeds no changes
    bool doomed = false;
    std::vector<float> inputs;  // what the parts were made from, with the chain below
    std::uint64_t chain = 0;    // the collider's object's chain version (below its body's object when riding)
    bool rides = false;         // keyed by its place on its body (rides_body)
    Prints prints;  // its component's fields when last looked at (setter check)
  };

  struct JointRec {
    std::weak_ptr<Entity> owner;
    WheelJoint* component = nullptr;
    b2WheelJoint* joint = nullptr;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    Vec2 anchor;
    Vec2 frame_scale;
    float frequency = 0.0f, damping_ratio = 0.0f, mass_a = 0.0f, mass_b = 0.0f;
    int generation = 0;
    unsigned dirty_at = 0;  // the sync that has to look at it in full
    std::uint64_t field_writes = 0;  // the component's when last looked at in full
    Prints prints;  // its component's fields when last looked at (setter check)
  };

  using BodyKey = std::pair<const Entity*, BodyKind>;
  struct BodyKeyHash {
    std::size_t operator()(const BodyKey& k) const {
      return std::hash<const Entity*>{}(k.first) ^ static_cast<std::size_t>(k.second);
    }
  };

  b2World world_2d{b2Vec2(0.0f, kDefaultGravity)};
  b2World world_box{b2Vec2(0.0f, 0.0f)};

  // Records by what they stand for. The addresses stay put (shapes and joints
  // point at their bodies, fixtures at their shapes).
  std::unordered_map<BodyKey, std::unique_ptr<BodyRec>, BodyKeyHash> body_index;
  std::vector<BodyRec*> rigid_bodies;  // creation order, for the write-back
  std::unordered_map<const Component*, std::unique_ptr<ShapeRec>> shape_index;
  std::vector<ShapeRec*> sprite_sized;
  std::unordered_map<const Component*, JointRec> joints;
  TriggerPairs pairs;
  std::uint64_t next_shape_id = 1;
  std::uint64_t next_seq = 1;
  unsigned sync_count = 0;
  const SpriteAssets* sprites = nullptr;
  std::vector<float> scratch;
  bool unloading = false;
  bool full_sync_every_step = false;
#ifdef NDEBUG
  bool check_setters = false;
#else
  bool check_setters = true;
#endif
  bool timing_box2d = false;
  double box2d_seconds = 0.0;

  // Reused every sync: what it looks at.
  std::vector<ChangeNote> notes;
  std::vector<Component*> body_changes, shape_changes, joint_changes;
  std::vector<BodyRec*> dirty_bodies, doomed_bodies;
  std::vector<ShapeRec*> doomed_shapes;
  std::vector<BodyRec*> dynamic_bodies;
  std::vector<std::uint64_t> versions_before;  // of the dynamic bodies' objects, at the write-back
  bool all_joints_dirty = false;

  ~Impl() {
    // The worlds free their own bodies, fixtures and joints.
  }

  static bool owner_alive(const std::weak_ptr<Entity>& w) {
    const auto e = w.lock();
    return e && !e->is_gone();
  }

  // The order of a walk over the objects and their components: bodies, shapes
  // and joints are made in it, as a full look at the scene would make them.
  static bool walk_before(const Component* x, const Component* y) {
    const std::uint64_t ox = x->object().serial(), oy = y->object().serial();
    return ox != oy ? ox < oy : x->serial() < y->serial();
  }
  static void walk_order(std::vector<Component*>& list) {
    // Changes mostly come in that order already.
    if (!std::is_sorted(list.begin(), list.end(), walk_before)) std::sort(list.begin(), list.end(), walk_before);
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }

  // Creation order, each record once.
  template <class R>
  static void by_seq(std::vector<R*>& list) {
    std::sort(list.begin(), list.end(), [](const R* x, const R* y) { return x->seq < y->seq; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }

  void mark_dirty(BodyRec& b) {
    if (b.dirty_at == sync_count) return;
    b.dirty_at = sync_count;
    dirty_bodies.push_back(&b);
  }

  void doom(BodyRec& b) {
    if (b.doomed) return;
    b.doomed = true;
    doomed_bodies.push_back(&b);
  }

  void doom(ShapeRec& s) {
    if (s.doomed) return;
    s.doomed = true;
    doomed_shapes.push_back(&s);
  }

  // The colliders that belong to a body look again at where they belong.
  void rehome_shapes_of(const BodyRec& b) {
    for (ShapeRec* s : b.shapes) {
      if (!s->doomed) shape_changes.push_back(s->collider);
    }
  }

  // Every live 2D collider on the object and below it.
  void queue_flat_colliders_below(SceneObject& o) {
    static const void* const kBox = type_key<BoxCollider>();
    if (!o.is_active_in_hierarchy()) return;
    for (const auto& c : o.components()) {
      if (c->type().feeds_changes && c->type().key != kBox && is_collider(*c) && wanted(*c)) {
        shape_changes.push_back(c.get());
      }
    }
    for (SceneObject* k : o.children()) queue_flat_colliders_below(*k);
  }

  BodyRec& body_for(BodyKind kind, const Entity* key, SceneObject& object, PhysicsBody* rigid) {
    std::unique_ptr<BodyRec>& slot = body_index[BodyKey{key, kind}];
    bool fresh = slot == nullptr;
    if (fresh) slot = std::make_unique<BodyRec>();
    BodyRec& b = *slot;
    if (!fresh && b.owner.expired()) {
      destroy_body(b);  // a new thing at the address of a freed one
      if (b.kind == BodyKind::Rigid) std::erase(rigid_bodies, &b);
      b = BodyRec{};
      fresh = true;
    }
    if (fresh) {
      b.kind = kind;
      b.key = key;
      b.seq = next_seq++;
      b.owner = const_cast<Entity*>(key)->weak_from_this();
      b.object = &object;
      b.rigid = rigid;
      b.pose = pose_now(b);
      b2BodyDef def;
      def.position.Set(b.pose.position.x, b.pose.position.y);
      def.angle = b.pose.angle * kDegToRad;
      def.allowSleep = false;  // a sleeping body stops reporting contacts
      switch (kind) {
        case BodyKind::Rigid:
          def.type = b2_type(rigid->body_type);
          b.fixed_rotation = rigid->fixed_rotation;
          def.fixedRotation = b.fixed_rotation;
          break;
        case BodyKind::Fixed2D: def.type = b2_staticBody; break;
        case BodyKind::Box:
          // Dynamic so that any two trigger volumes are reported; they follow
          // their objects. They may sleep while nothing about them changes
          // (150 always-awake bodies cost Box2D an island each step): every
          // move and every new shape wakes them, and a pair with one awake
          // body is always brought up to date.
          def.type = b2_dynamicBody;
          def.gravityScale = 0.0f;
          def.fixedRotation = true;
          def.allowSleep = true;
          break;
      }
      b.body = (kind == BodyKind::Box ? world_box : world_2d).CreateBody(&def);
      if (kind == BodyKind::Rigid) {
        rigid_bodies.push_back(&b);
        all_joints_dirty = true;
      }
    }
    b.doomed = false;  // wanted again in the sync that was to end it
    if (kind == BodyKind::Rigid) {
      int depth = 0;
      for (const SceneObject* p = object.parent(); p; p = p->parent()) ++depth;
      b.depth = depth;
    }
    mark_dirty(b);
    return b;
  }

  // Made-up bodies take their frame from the world matrix (cheaper than the
  // Euler angles); rigid bodies from the Euler angles they write back.
  const Pose& pose_now(BodyRec& b) {
    if (b.now_of != sync_count) {
      b.now_of = sync_count;
      const std::uint64_t chain = b.object->chain_version();
      if (chain == b.chain) return b.now;
      b.chain = chain;
      if (b.kind == BodyKind::Rigid) {
        b.now = pose_of(*b.object);
      } else {
        const Affine m = b.object->world_matrix();
        b.now = {{m.m[0][3], m.m[1][3], m.m[2][3]}, std::atan2(m.m[1][0], m.m[0][0]) / kDegToRad};
      }
      b.frame_of_now = false;
    }
    return b.now;
  }

  const b2Transform& frame_now(BodyRec& b) {
    pose_now(b);
    if (!b.frame_of_now) {
      b.frame = transform_of(b.now);
      b.frame_of_now = true;
    }
    return b.frame;
  }

  // Whether the collider's shapes in its body's frame depend only on its
  // transform below the body's object and that object's scale, not on where
  // the body is: true when the body's object has no parent and turns about z
  // alone. The body's own motion then leaves them as they are.
  static bool rides_body(const SceneObject& collider_object, const SceneObject& body_object) {
    if (body_object.parent() || body_object.local_euler().x != 0.0f || body_object.local_euler().y != 0.0f) {
      return false;
    }
    for (const SceneObject* p = &collider_object; p; p = p->parent()) {
      if (p == &body_object) return true;
    }
    return false;
  }

  // The newest transform version from the collider's object up to the body's
  // object, that one left out.
  static std::uint64_t version_below(const SceneObject& collider_object, const SceneObject& body_object) {
    std::uint64_t v = 0;
    for (const SceneObject* p = &collider_object; p != &body_object; p = p->parent()) {
      v = std::max(v, p->transform_version());
    }
    return v;
  }

  void destroy_joint(JointRec& j) {
    if (j.joint) world_2d.DestroyJoint(j.joint);
    j.joint = nullptr;
    j.a = j.b = nullptr;
  }

  void destroy_body(BodyRec& b) {
    if (!b.body) return;
    for (auto& [c, j] : joints) {
      if (j.a == &b || j.b == &b) {
        destroy_joint(j);
        j.dirty_at = sync_count;
      }
    }
    if (b.kind == BodyKind::Rigid) all_joints_dirty = true;
    // Its colliders are gone or already listed to find their new body.
    for (ShapeRec* s : b.shapes) {
      s->fixtures.clear();
      s->parts.clear();
      s->body = nullptr;
      s->inputs.clear();
    }
    b.shapes.clear();
    b.body->GetWorld()->DestroyBody(b.body);
    b.body = nullptr;
  }

  void destroy_fixtures(ShapeRec& s) {
    if (s.body && s.body->body) {
      for (b2Fixture* f : s.fixtures) s.body->body->DestroyFixture(f);
      s.body->shapes_changed = true;
      mark_dirty(*s.body);
    }
    s.fixtures.clear();
    s.parts.clear();
  }

  // The shape belongs to `b` from now on (or to nothing).
  void move_shape(ShapeRec& s, BodyRec* b) {
    if (s.body == b) return;
    if (s.body) {
      std::erase(s.body->shapes, &s);
      if (s.body->shapes.empty() && s.body->kind != BodyKind::Rigid) doom(*s.body);
    }
    s.body = b;
    if (b) b->shapes.push_back(&s);
  }

  BodyRec& owner_body_2d(Component& c) {
    static const void* const kRigid = type_key<PhysicsBody>();
    for (SceneObject* p = &c.object(); p; p = p->parent()) {
      for (const auto& k : p->components()) {
        if (k->type().key == kRigid && k->is_live()) {
          auto* rb = static_cast<PhysicsBody*>(k.get());
          return body_for(BodyKind::Rigid, rb, *p, rb);
        }
      }
    }
    return body_for(BodyKind::Fixed2D, &c.object(), c.object(), nullptr);
  }

  ShapeRec& shape_for(Component& c, bool& fresh) {
    std::unique_ptr<ShapeRec>& slot = shape_index[&c];
    fresh = slot == nullptr;
    if (fresh) slot = std::make_unique<ShapeRec>();
    ShapeRec& s = *slot;
    if (!fresh && s.owner.expired()) {
      // A new collider at the address of a freed one.
      destroy_fixtures(s);
      move_shape(s, nullptr);
      if (s.sprite_sized) std::erase(sprite_sized, &s);
      s = ShapeRec{};
      fresh = true;
    }
    if (fresh) {
      s.id = next_shape_id++;
      s.seq = next_seq++;
      s.owner = c.weak_from_this();
      s.collider = &c;
    }
    s.doomed = false;
    return s;
  }

  void update_shape(Engine& engine, Component& c, bool flat) {
    BodyRec& b = flat ? owner_body_2d(c) : body_for(BodyKind::Box, &c.object(), c.object(), nullptr);
    bool fresh = false;
    ShapeRec& s = shape_for(c, fresh);
    if (fresh) s.flat = flat;
    if (check_setters) s.prints = {field_prints(c), c.field_writes()};
    mark_dirty(b);

    bool sensor = true;
    float friction = 0.0f, restitution = 0.0f;
    if (flat) {
      const auto& c2 = static_cast<const PhysicsShape&>(c);
      sensor = c2.is_trigger;
      friction = std::max(0.0f, finite_or(c2.friction, 0.0f));
      restitution = std::max(0.0f, finite_or(c2.bounciness, 0.0f));
    }
    // A collider riding its body is keyed by its place on the body; any
    // other by the body's pose and its whole chain.
    const bool rides = rides_body(c.object(), *b.object);
    std::uint64_t chain = 0;
    scratch.clear();
    bool plain = false;
    if (rides) {
      const Vec3& scale = b.object->local_scale();
      chain = version_below(c.object(), *b.object);
      plain = shape_inputs(c, {scale.x, scale.y, scale.z, 0.0f}, scratch);
    } else {
      const b2Transform& f = frame_now(b);
      chain = c.object().chain_version();
      plain = shape_inputs(c, {f.p.x, f.p.y, f.q.s, f.q.c}, scratch);
    }
    if (plain == s.sprite_sized) {
      s.sprite_sized = !plain;
      if (plain) {
        std::erase(sprite_sized, &s);
      } else {
        sprite_sized.push_back(&s);
      }
    }
    if (plain && s.body == &b && s.sensor == sensor && s.friction == friction && s.restitution == restitution &&
        s.rides == rides && chain == s.chain && scratch == s.inputs) {
      return;
    }
    const b2Transform& frame = frame_now(b);
    s.rides = rides;
    s.inputs.swap(scratch);
    s.chain = chain;
    const Affine world = c.object().world_matrix();
    std::string problem;
    std::vector<ShapePart> parts = collider_parts(c, world, frame, sprites, problem);
    if (!problem.empty() && !s.problem_told) {
      s.problem_told = true;
      engine.log().error(c.type_name() + " on '" + c.object().name() + "' in scene '" + engine.scene_name() +
                         "': " + problem);
    }
    if (s.body == &b && s.sensor == sensor && same_parts(s.parts, parts)) {
      if (s.friction != friction || s.restitution != restitution) {
        for (b2Fixture* f : s.fixtures) {
          f->SetFriction(friction);
          f->SetRestitution(restitution);
        }
        s.friction = friction;
        s.restitution = restitution;
      }
      return;
    }
    // Resizing makes new fixtures under the same record, so a pair that still
    // overlaps stays one pair and reports nothing.
    destroy_fixtures(s);
    move_shape(s, &b);
    s.sensor = sensor;
    s.friction = friction;
    s.restitution = restitution;
    s.parts = std::move(parts);
    for (const ShapePart& part : s.parts) {
      b2FixtureDef def;
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (part.circle) {
        circle.m_p = part.center;
        circle.m_radius = part.radius;
        def.shape = &circle;
      } else {
        polygon.Set(part.points.data(), static_cast<int32>(part.points.size()));
        def.shape = &polygon;
      }
      def.isSensor = sensor;
      // Masses are set by apply_mass alone: Box2D's own sum over densities
      // asserts when a shape lies so far from its body's origin that the
      // inertia about the centre cancels out in floats, and stops the game.
      def.density = 0.0f;
      def.friction = friction;
      def.restitution = restitution;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
      s.fixtures.push_back(b.body->CreateFixture(&def));
    }
    b.body->SetAwake(true);
    b.shapes_changed = true;
  }

  // The set mass is kept; the solid shapes give the centre of mass, and the
  // inertia about it is scaled with the mass.
  static void apply_mass(BodyRec& b, float mass) {
    b2Body* body = b.body;
    float area_mass = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    float inertia = 0.0f;  // about the body origin
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;  // a trigger adds no mass
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1.0f);
      area_mass += md.mass;
      weighted += md.mass * md.center;
      inertia += md.I;
    }
    b2MassData out;
    out.mass = mass;
    if (area_mass > 0.0f) {
      out.center = (1.0f / area_mass) * weighted;
      const float about_center = inertia - area_mass * b2Dot(out.center, out.center);
      out.I = about_center * (mass / area_mass) + mass * b2Dot(out.center, out.center);
      // Box2D takes the centre's share off again and asserts that some is
      // left: shapes far from the body's origin lose it in floats. Such a
      // body keeps its mass and does not turn.
      if (!(about_center > 0.0f) || !(out.I - mass * b2Dot(out.center, out.center) > 0.0f)) out.I = 0.0f;
    } else {
      out.center.SetZero();
      out.I = 0.0f;
    }
    body->SetMassData(&out);
    b.applied_mass = mass;
    b.shapes_changed = false;
  }

  void update_body(BodyRec& b) {
    const Pose now = pose_now(b);
    if (b.kind == BodyKind::Rigid) {
      PhysicsBody& rb = *b.rigid;
      if (check_setters) b.prints = {field_prints(rb), rb.field_writes()};
      const float mass_before = b.body->GetMass();
      const b2BodyType type = b2_type(rb.body_type);
      if (b.body->GetType() != type) {
        b.body->SetType(type);
        b.shapes_changed = true;
      }
      if (rb.fixed_rotation != b.fixed_rotation) {
        b.fixed_rotation = rb.fixed_rotation;
        b.body->SetFixedRotation(b.fixed_rotation);
        b.shapes_changed = true;
      }
      b.body->SetGravityScale(finite_or(rb.gravity_scale, 1.0f));
      b.body->SetLinearDamping(std::max(0.0f, finite_or(rb.linear_damping, 0.0f)));
      b.body->SetAngularDamping(std::max(0.0f, finite_or(rb.angular_damping, 0.0f)));
      const float mass = (std::isfinite(rb.mass) && rb.mass > 0.0f) ? rb.mass : 1.0f;
      if (type == b2_dynamicBody && (b.shapes_changed || mass != b.applied_mass)) apply_mass(b, mass);
      if (type != b2_dynamicBody) b.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      // The suspension of a joint follows the masses of its bodies.
      if (b.body->GetMass() != mass_before) {
        for (auto& [c, j] : joints) {
          if (j.a == &b || j.b == &b) j.dirty_at = sync_count;
        }
      }
    }
    // Objects moved by code (or by a parent) drive their bodies.
    if (!(now == b.pose)) {
      b.body->SetTransform(b2Vec2(now.position.x, now.position.y), now.angle * kDegToRad);
      b.body->SetAwake(true);
      b.pose = now;
    }
  }

  void update_joint(WheelJoint& wj) {
    auto [it, fresh] = joints.try_emplace(&wj);
    JointRec& j = it->second;
    if (!fresh && j.owner.expired()) {
      destroy_joint(j);
      j = JointRec{};
      fresh = true;
    }
    if (fresh) {
      j.owner = wj.weak_from_this();
      j.component = &wj;
    }
    if (check_setters) j.prints = {field_prints(wj), wj.field_writes()};
    // Listed only because its object moved (the car drives): its own
    // numbers, its bodies and their masses are what they were, and only the
    // frame's scale could make a new joint.
    if (j.joint && j.dirty_at != sync_count && j.field_writes == wj.field_writes() &&
        j.a->body->GetMass() == j.mass_a && j.b->body->GetMass() == j.mass_b) {
      const Vec3 ws = wj.object().world_scale();
      if (near_vec({ws.x, ws.y}, j.frame_scale)) return;
    }
    j.field_writes = wj.field_writes();

    PhysicsBody* frame = wj.object().get<PhysicsBody>();
    PhysicsBody* wheel = wj.connected_body.get();
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    if (frame && frame->is_live()) a = rigid_rec(*frame);
    if (wheel && wheel->is_live()) b = rigid_rec(*wheel);
    if (!a || !b || a == b) {
      destroy_joint(j);
      return;
    }
    const Vec3 ws = wj.object().world_scale();
    const Vec2 frame_scale{ws.x, ws.y};
    const Vec2 anchor{finite_or(wj.anchor.x, 0.0f), finite_or(wj.anchor.y, 0.0f)};
    if (!j.joint || j.a != a || j.b != b || !near_vec(anchor, j.anchor) || !near_vec(frame_scale, j.frame_scale)) {
      destroy_joint(j);
      const Vec3 w = wj.object().world_matrix().apply({anchor.x, anchor.y, 0.0f});
      const b2Vec2 world_anchor(w.x, w.y);
      const float axis_angle = finite_or(wj.suspension_angle, 90.0f) * kDegToRad;
      b2WheelJointDef def;
      def.bodyA = a->body;
      def.bodyB = b->body;
      def.localAnchorA = a->body->GetLocalPoint(world_anchor);
      // The wheel keeps where it sits against the anchor.
      def.localAnchorB = b->body->GetLocalPoint(world_anchor);
      def.localAxisA = a->body->GetLocalVector(b2Vec2(std::cos(axis_angle), std::sin(axis_angle)));
      def.collideConnected = false;
      j.joint = static_cast<b2WheelJoint*>(world_2d.CreateJoint(&def));
      j.a = a;
      j.b = b;
      j.anchor = anchor;
      j.frame_scale = frame_scale;
      j.mass_a = j.mass_b = -1.0f;  // forces the suspension below
      ++j.generation;
    }
    j.joint->EnableMotor(wj.use_motor);
    j.joint->SetMotorSpeed(finite_or(wj.motor_speed, 0.0f) * kDegToRad);
    j.joint->SetMaxMotorTorque(std::max(0.0f, finite_or(wj.max_motor_torque, 0.0f)));
    const float frequency = std::max(0.0f, finite_or(wj.frequency, 0.0f));
    const float ratio = std::max(0.0f, finite_or(wj.damping_ratio, 0.0f));
    const float ma = a->body->GetMass();
    const float mb = b->body->GetMass();
    if (frequency != j.frequency || ratio != j.damping_ratio || ma != j.mass_a || mb != j.mass_b) {
      float stiffness = 0.0f, damping = 0.0f;
      b2LinearStiffness(stiffness, damping, frequency, ratio, a->body, b->body);
      j.joint->SetStiffness(stiffness);
      j.joint->SetDamping(damping);
      j.frequency = frequency;
      j.damping_ratio = ratio;
      j.mass_a = ma;
      j.mass_b = mb;
    }
  }

  static bool wanted(const Component& c) { return c.is_live() && c.object().is_active_in_hierarchy(); }

  // What to look at: the engine's changes, or (at the first sync, and every
  // step when asked) every component of the physics kinds and every record.
  void gather(Engine& engine) {
    const bool everything = full_sync_every_step || !engine.feeds_changes();
    engine.take_changes(notes);
    static const void* const kRigid = type_key<PhysicsBody>();
    static const void* const kJoint = type_key<WheelJoint>();
    // The freed first, colliders before bodies: a body that goes lists its
    // colliders, and only those still there.
    for (const ChangeNote& n : notes) {
      if (n.gone) forget_shape_or_joint(n.component);
    }
    for (const ChangeNote& n : notes) {
      if (n.gone) forget_body(n.component);
    }
    for (const ChangeNote& n : notes) {
      if (n.gone) continue;
      const void* k = n.component->type().key;
      if (k == kRigid) {
        body_changes.push_back(n.component);
      } else if (k == kJoint) {
        joint_changes.push_back(n.component);
      } else if (is_collider(*n.component)) {
        shape_changes.push_back(n.component);
      }
    }
    if (check_setters && !everything) catch_direct_writes(engine);
    notes.clear();
    for (ShapeRec* s : sprite_sized) {
      if (!s->doomed) shape_changes.push_back(s->collider);
    }
    if (!everything) return;
    // Records of components no longer there or no longer wanted.
    for (const auto& [key, b] : body_index) {
      if (b->kind == BodyKind::Rigid && (!owner_alive(b->owner) || !wanted(*b->rigid))) doom(*b);
    }
    for (const auto& [key, s] : shape_index) {
      if (!owner_alive(s->owner)) doom(*s);
    }
    for (auto& [key, j] : joints) j.dirty_at = sync_count;
    for (PhysicsBody* rb : engine.components_of<PhysicsBody>()) body_changes.push_back(rb);
    for (const void* kind : collider_kinds()) {
      for (const ComponentIndex::Entry& e : engine.components_of_kind(kind)) shape_changes.push_back(e.component);
    }
    for (WheelJoint* wj : engine.components_of<WheelJoint>()) joint_changes.push_back(wj);
  }

  // A record's component whose fields changed with no setter called since
  // they were last seen was written directly: it is named and looked at now.
  void catch_direct_writes(Engine& engine) {
    auto moved = [&](Component& c, const Prints& seen) {
      if (seen.fields.empty() || c.field_writes() != seen.writes) return false;
      const std::string field = moved_field(c, seen.fields, field_prints(c));
      if (field.empty()) return false;
      engine.log().error(c.type_name() + " on '" + c.object().name() + "' in scene '" + engine.scene_name() +
                         "': field '" + field + "' was written directly; set it through its setter");
      return true;
    };
    for (const auto& [key, s] : shape_index) {
      if (!s->doomed && owner_alive(s->owner) && moved(*s->collider, s->prints)) shape_changes.push_back(s->collider);
    }
    for (const auto& [key, b] : body_index) {
      if (b->kind == BodyKind::Rigid && !b->doomed && owner_alive(b->owner) && moved(*b->rigid, b->prints)) {
        body_changes.push_back(b->rigid);
      }
    }
    for (auto& [key, j] : joints) {
      if (owner_alive(j.owner) && moved(*j.component, j.prints)) {
        j.dirty_at = sync_count;  // looked at in full
        joint_changes.push_back(j.component);
      }
    }
  }

  // A component of the physics kinds was freed: `key` is only its address.
  void forget_shape_or_joint(const Component* key) {
    if (auto it = shape_index.find(key); it != shape_index.end() && !owner_alive(it->second->owner)) doom(*it->second);
    if (auto it = joints.find(key); it != joints.end() && !owner_alive(it->second.owner)) {
      destroy_joint(it->second);
      joints.erase(it);
    }
  }
  void forget_body(const Component* key) {
    if (auto it = body_index.find(BodyKey{key, BodyKind::Rigid});
        it != body_index.end() && !owner_alive(it->second->owner)) {
      doom(*it->second);
      rehome_shapes_of(*it->second);
    }
  }

  void sync(Engine& engine) {
    ++sync_count;
    sprites = sprite_assets(engine);
    gather(engine);

    // Bodies first, in walk order; a body that comes or goes takes or hands
    // back the colliders below it.
    walk_order(body_changes);
    for (Component* c : body_changes) {
      auto* rb = static_cast<PhysicsBody*>(c);
      auto it = body_index.find(BodyKey{rb, BodyKind::Rigid});
      const bool had = it != body_index.end() && !it->second->doomed && owner_alive(it->second->owner);
      if (wanted(*rb)) {
        body_for(BodyKind::Rigid, rb, rb->object(), rb);
        if (!had) queue_flat_colliders_below(rb->object());
      } else if (it != body_index.end()) {
        doom(*it->second);
        rehome_shapes_of(*it->second);
      }
    }
    static const void* const kBox = type_key<BoxCollider>();
    walk_order(shape_changes);
    for (Component* c : shape_changes) {
      if (wanted(*c)) {
        update_shape(engine, *c, c->type().key != kBox);
      } else if (auto it = shape_index.find(c); it != shape_index.end()) {
        doom(*it->second);
      }
    }

    // Then what is no longer wanted, in the order the records were made.
    by_seq(doomed_shapes);
    for (ShapeRec* s : doomed_shapes) {
      if (!s->doomed) continue;
      destroy_fixtures(*s);
      move_shape(*s, nullptr);
      if (s->sprite_sized) std::erase(sprite_sized, s);
      shape_index.erase(s->collider);
    }
    doomed_shapes.clear();
    by_seq(doomed_bodies);
    for (BodyRec* b : doomed_bodies) {
      if (b->kind != BodyKind::Rigid && !b->shapes.empty()) b->doomed = false;  // a collider came back
    }
    std::erase_if(dirty_bodies, [](const BodyRec* b) { return b->doomed; });
    for (BodyRec* b : doomed_bodies) {
      if (!b->doomed) continue;
      destroy_body(*b);
      if (b->kind == BodyKind::Rigid) std::erase(rigid_bodies, b);
      body_index.erase(BodyKey{b->key, b->kind});
    }
    doomed_bodies.clear();

    by_seq(dirty_bodies);
    for (BodyRec* b : dirty_bodies) update_body(*b);
    dirty_bodies.clear();

    for (auto& [key, j] : joints) {
      if (all_joints_dirty) j.dirty_at = sync_count;
      if (j.dirty_at == sync_count) joint_changes.push_back(j.component);
    }
    all_joints_dirty = false;
    walk_order(joint_changes);
    for (Component* c : joint_changes) {
      auto* wj = static_cast<WheelJoint*>(c);
      if (wanted(*wj)) {
        update_joint(*wj);
      } else if (auto it = joints.find(wj); it != joints.end()) {
        destroy_joint(it->second);
        joints.erase(it);
      }
    }
    body_changes.clear();
    shape_changes.clear();
    joint_changes.clear();
  }

  void write_back(Engine& engine) {
    dynamic_bodies.clear();
    for (BodyRec* b : rigid_bodies) {
      if (b->body->GetType() == b2_dynamicBody) dynamic_bodies.push_back(b);
    }
    // Parents first, so a child body's object is placed against its parent's new pose.
    std::stable_sort(dynamic_bodies.begin(), dynamic_bodies.end(),
                     [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
    versions_before.clear();
    for (BodyRec* b : dynamic_bodies) versions_before.push_back(b->object->transform_version());
    // The bodies' records, the joints on them and the colliders riding them
    // agree with these poses already: what else the moves carry is noted below.
    engine.hold_notes(true);
    for (BodyRec* b : dynamic_bodies) {
      const b2Vec2 p = b->body->GetPosition();
      SceneObject& o = *b->object;
      const Vec3 wp = o.world_position();
      const Vec3 we = o.world_euler();
      o.set_world_position({p.x, p.y, wp.z});
      o.set_world_euler({we.x, we.y, b->body->GetAngle() / kDegToRad});
      const b2Vec2 v = b->body->GetLinearVelocity();
      b->rigid->velocity = {v.x, v.y};
      b->rigid->angular_velocity = b->body->GetAngularVelocity() / kDegToRad;
    }
    engine.hold_notes(false);
    for (BodyRec* b : dynamic_bodies) b->pose = pose_of(*b->object);
    for (std::size_t i = 0; i < dynamic_bodies.size(); ++i) {
      if (dynamic_bodies[i]->object->transform_version() != versions_before[i]) note_carried(engine, *dynamic_bodies[i]);
    }
  }

  // What a body's move carries: everything below its object, and on the
  // object itself all but the body, its joints and the colliders riding it.
  void note_carried(Engine& engine, const BodyRec& b) {
    static const void* const kJoint = type_key<WheelJoint>();
    SceneObject& o = *b.object;
    for (const auto& c : o.components()) {
      if (c->is_gone() || c.get() == b.rigid || c->type().key == kJoint) continue;
      const bool rides = std::any_of(b.shapes.begin(), b.shapes.end(), [&](const ShapeRec* s) {
        return s->collider == c.get() && s->rides && !s->doomed;
      });
      if (!rides) engine.note_change(*c);
    }
    for (SceneObject* k : o.children()) engine.note_moved(*k);
  }

  void collect_pairs(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      auto* a = reinterpret_cast<ShapeRec*>(c->GetFixtureA()->GetUserData().pointer);
      auto* b = reinterpret_cast<ShapeRec*>(c->GetFixtureB()->GetUserData().pointer);
      if (!a || !b || a == b) continue;
      // Two solid 2D shapes collide; only a trigger reports.
      if (a->flat && !a->sensor && !b->sensor) continue;
      pairs.add(a->id, b->id, a->flat, a->collider->object(), b->collider->object());
    }
  }

  BodyRec* rigid_rec(const PhysicsBody& rb) const {
    auto it = body_index.find({static_cast<const Entity*>(&rb), BodyKind::Rigid});
    return (it == body_index.end() || !it->second->body || it->second->doomed) ? nullptr : it->second.get();
  }
};

PhysicsService::PhysicsService() : impl_(std::make_unique<Impl>()) {
  // Nothing in the game applies forces, so Box2D need not walk every body to
  // clear them after each step (code that applies one must clear it).
  impl_->world_2d.SetAutoClearForces(false);
  impl_->world_box.SetAutoClearForces(false);
}
PhysicsService::~PhysicsService() = default;

void PhysicsService::sync(Engine& engine) { impl_->sync(engine); }

void PhysicsService::physics_step(Engine& engine, double step) {
  if (impl_->unloading) return;
  impl_->sync(engine);
  const float dt = static_cast<float>(step);
  const auto began = impl_->timing_box2d ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  if (impl_->world_2d.GetBodyCount() > 0) impl_->world_2d.Step(dt, kVelocityIterations, kPositionIterations);
  // Sensors only: no solving to speak of.
  if (impl_->world_box.GetBodyCount() > 0) impl_->world_box.Step(dt, 1, 1);
  if (impl_->timing_box2d) {
    impl_->box2d_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  impl_->write_back(engine);
  impl_->pairs.begin_step();
  impl_->collect_pairs(impl_->world_box);
  impl_->collect_pairs(impl_->world_2d);
  impl_->pairs.dispatch(engine);
}

void PhysicsService::set_full_sync(bool every_step) { impl_->full_sync_every_step = every_step; }

void PhysicsService::check_setters(bool on) { impl_->check_setters = on; }

void PhysicsService::time_box2d(bool on) {
  impl_->timing_box2d = on;
  impl_->box2d_seconds = 0.0;
}

double PhysicsService::box2d_seconds() const { return impl_->box2d_seconds; }

void PhysicsService::scene_unloading(Engine&) { impl_->unloading = true; }

void PhysicsService::scene_loaded(Engine& engine) {
  impl_->unloading = false;
  impl_->pairs.forget_gone();
  impl_->sync(engine);  // frees the old scene's bodies now
}

void PhysicsService::set_gravity(const Vec2& g) { impl_->world_2d.SetGravity(b2Vec2(g.x, g.y)); }

Vec2 PhysicsService::gravity() const {
  const b2Vec2 g = impl_->world_2d.GetGravity();
  return {g.x, g.y};
}

std::optional<float> PhysicsService::mass_of(const PhysicsBody& body) const {
  const auto* b = impl_->rigid_rec(body);
  if (!b) return std::nullopt;
  return b->body->GetMass();
}

std::optional<float> PhysicsService::rotational_inertia_of(const PhysicsBody& body) const {
  const auto* b = impl_->rigid_rec(body);
  if (!b) return std::nullopt;
  const b2Vec2 c = b->body->GetLocalCenter();
  return b->body->GetInertia() - b->body->GetMass() * b2Dot(c, c);
}

std::optional<Vec2> PhysicsService::center_of_mass_of(const PhysicsBody& body) const {
  const auto* b = impl_->rigid_rec(body);
  if (!b) return std::nullopt;
  const b2Vec2 c = b->body->GetLocalCenter();
  return Vec2{c.x, c.y};
}

std::optional<WheelJointState> PhysicsService::joint_state(const WheelJoint& joint) const {
  auto it = impl_->joints.find(&joint);
  if (it == impl_->joints.end() || !it->second.joint) return std::nullopt;
  const b2WheelJoint& j = *it->second.joint;
  WheelJointState s;
  s.motor_enabled = j.IsMotorEnabled();
  s.motor_speed = j.GetMotorSpeed();
  s.max_motor_torque = j.GetMaxMotorTorque();
  s.stiffness = j.GetStiffness();
  s.damping = j.GetDamping();
  s.local_anchor_a = {j.GetLocalAnchorA().x, j.GetLocalAnchorA().y};
  s.local_axis_a = {j.GetLocalAxisA().x, j.GetLocalAxisA().y};
  s.generation = it->second.generation;
  return s;
}

std::size_t PhysicsService::touching_pairs() const { return impl_->pairs.touching(); }

PhysicsService* physics(Engine& engine) { return engine.service<PhysicsService>(); }

}  // namespace engine
