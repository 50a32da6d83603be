#include "platform/physics/physics_service.h"

#include <box2d/box2d.h>

#include <algorithm>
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
#include "platform/physics/physics_shape.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/trigger_pairs.h"
#include "platform/physics/wheel_joint.h"
#include "platform/render/sprite_assets.h"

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

  struct BodyRec {
    BodyKind kind = BodyKind::Rigid;
    const Entity* key = nullptr;
    std::weak_ptr<Entity> owner;  // the PhysicsBody, or the object of a made-up body
    SceneObject* object = nullptr;
    PhysicsBody* rigid = nullptr;
    b2Body* body = nullptr;
    unsigned seen_at = 0;  // the sync that last found it wanted
    int depth = 0;
    Pose pose;  // what the body and its object agreed on last
    Pose now;   // the object's pose in this sync
    b2Transform frame;  // `now` for Box2D
    unsigned now_of = 0;
    std::uint64_t chain = 0;  // the object's chain version `now` was computed from
    bool shapes_changed = true;
    float applied_mass = -1.0f;
    bool fixed_rotation = false;
  };

  struct ShapeRec {
    std::uint64_t id = 0;
    std::weak_ptr<Entity> owner;
    Component* collider = nullptr;
    bool flat = false;
    bool sensor = true;
    float friction = 0.0f;
    float restitution = 0.0f;
    BodyRec* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<ShapePart> parts;
    unsigned seen_at = 0;
    bool problem_told = false;
    std::vector<float> inputs;  // what the parts were made from, with the chain below
    std::uint64_t chain = 0;    // the collider's object's chain version
  };

  struct JointRec {
    std::weak_ptr<Entity> owner;
    b2WheelJoint* joint = nullptr;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    Vec2 anchor;
    Vec2 frame_scale;
    float frequency = 0.0f, damping_ratio = 0.0f, mass_a = 0.0f, mass_b = 0.0f;
    int generation = 0;
    bool seen = false;
  };

  using BodyKey = std::pair<const Entity*, BodyKind>;
  struct BodyKeyHash {
    std::size_t operator()(const BodyKey& k) const {
      return std::hash<const Entity*>{}(k.first) ^ static_cast<std::size_t>(k.second);
    }
  };

  b2World world_2d{b2Vec2(0.0f, kDefaultGravity)};
  b2World world_box{b2Vec2(0.0f, 0.0f)};
  // Records in the order they were made, walked every step; the maps find
  // them. The addresses stay put (shapes and joints point at their bodies,
  // fixtures at their shapes).
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<BodyKey, BodyRec*, BodyKeyHash> body_index;
  std::vector<std::unique_ptr<ShapeRec>> shapes;
  std::unordered_map<const Component*, ShapeRec*> shape_index;
  std::size_t bodies_seen = 0, shapes_seen = 0;  // distinct records found this sync
  std::unordered_map<const Component*, JointRec> joints;
  TriggerPairs pairs;
  std::uint64_t next_shape_id = 1;
  unsigned sync_count = 0;
  const SpriteAssets* sprites = nullptr;
  std::vector<float> scratch;
  bool unloading = false;

  // Reused every sync.
  std::vector<Component*> colliders;
  // The previous sync's colliders and their records, position by position:
  // while the scene keeps its colliders, they are found without a look-up.
  std::vector<Component*> last_colliders;
  std::vector<ShapeRec*> last_shapes, shapes_now;
  std::vector<WheelJoint*> wheel_joints;
  std::vector<BodyRec*> dynamic_bodies;

  ~Impl() {
    // The worlds free their own bodies, fixtures and joints.
  }

  // Records are keyed by address: while the owner lives, nothing else can have it.
  static bool owner_is(const std::weak_ptr<Entity>& w, const Entity*) { return !w.expired(); }

  BodyRec& body_for(BodyKind kind, const Entity* key, SceneObject& object, PhysicsBody* rigid) {
    BodyRec*& slot = body_index[BodyKey{key, kind}];
    bool fresh = slot == nullptr;
    if (fresh) {
      bodies.push_back(std::make_unique<BodyRec>());
      slot = bodies.back().get();
    }
    BodyRec& b = *slot;
    if (!fresh && !owner_is(b.owner, key)) {
      destroy_body(b);  // a new thing at the address of a freed one
      b = BodyRec{};
      fresh = true;
    }
    if (fresh) {
      b.kind = kind;
      b.key = key;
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
    }
    mark_seen(b, object);
    return b;
  }

  void mark_seen(BodyRec& b, const SceneObject& object) {
    if (b.seen_at != sync_count) {
      b.seen_at = sync_count;
      ++bodies_seen;
    }
    int depth = 0;
    for (const SceneObject* p = object.parent(); p; p = p->parent()) ++depth;
    b.depth = depth;
  }

  // The made-up body of a box collider's object; `last` is the collider's
  // record from the previous sync, if it had one, which saves the look-up.
  BodyRec& box_body(Component& c, const ShapeRec* last) {
    if (last && last->body && last->body->kind == BodyKind::Box && last->body->key == &c.object() &&
        owner_is(last->body->owner, &c.object())) {
      mark_seen(*last->body, c.object());
      return *last->body;
    }
    return body_for(BodyKind::Box, &c.object(), c.object(), nullptr);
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
      b.frame = transform_of(b.now);
    }
    return b.now;
  }

  const b2Transform& frame_now(BodyRec& b) {
    pose_now(b);
    return b.frame;
  }

  void destroy_joint(JointRec& j) {
    if (j.joint) world_2d.DestroyJoint(j.joint);
    j.joint = nullptr;
    j.a = j.b = nullptr;
  }

  void destroy_body(BodyRec& b) {
    if (!b.body) return;
    for (auto& [c, j] : joints) {
      if (j.a == &b || j.b == &b) destroy_joint(j);
    }
    for (const auto& s : shapes) {
      if (s->body == &b) {
        s->fixtures.clear();
        s->parts.clear();
        s->body = nullptr;
      }
    }
    b.body->GetWorld()->DestroyBody(b.body);
    b.body = nullptr;
  }

  void destroy_fixtures(ShapeRec& s) {
    if (s.body && s.body->body) {
      for (b2Fixture* f : s.fixtures) s.body->body->DestroyFixture(f);
      s.body->shapes_changed = true;
    }
    s.fixtures.clear();
    s.parts.clear();
    s.body = nullptr;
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

  ShapeRec& shape_for(Component& c, ShapeRec* last, bool& fresh) {
    fresh = false;
    if (last && owner_is(last->owner, &c)) return *last;
    ShapeRec*& slot = shape_index[&c];
    fresh = slot == nullptr;
    if (fresh) {
      shapes.push_back(std::make_unique<ShapeRec>());
      slot = shapes.back().get();
    }
    ShapeRec& s = *slot;
    if (!fresh && !owner_is(s.owner, &c)) {
      destroy_fixtures(s);
      s = ShapeRec{};
      fresh = true;
    }
    return s;
  }

  // `last` is the collider's record from the previous sync, or null.
  ShapeRec& update_shape(Engine& engine, Component& c, bool flat, ShapeRec* last) {
    if (last && last->collider != &c) last = nullptr;
    BodyRec& b = flat ? owner_body_2d(c) : box_body(c, last);
    bool fresh = false;
    ShapeRec& s = shape_for(c, last, fresh);
    if (fresh) {
      s.id = next_shape_id++;
      s.owner = c.weak_from_this();
      s.collider = &c;
      s.flat = flat;
    }
    if (s.seen_at != sync_count) {
      s.seen_at = sync_count;
      ++shapes_seen;
    }

    bool sensor = true;
    float friction = 0.0f, restitution = 0.0f;
    if (flat) {
      const auto& c2 = static_cast<const PhysicsShape&>(c);
      sensor = c2.is_trigger;
      friction = std::max(0.0f, finite_or(c2.friction, 0.0f));
      restitution = std::max(0.0f, finite_or(c2.bounciness, 0.0f));
    }
    const b2Transform& frame = frame_now(b);
    const std::uint64_t chain = c.object().chain_version();
    scratch.clear();
    const bool plain = shape_inputs(c, frame, scratch);
    if (plain && s.body == &b && s.sensor == sensor && s.friction == friction && s.restitution == restitution &&
        chain == s.chain && scratch == s.inputs) {
      return s;
    }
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
      return s;
    }
    // Resizing makes new fixtures under the same record, so a pair that still
    // overlaps stays one pair and reports nothing.
    destroy_fixtures(s);
    s.body = &b;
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
      def.density = sensor ? 0.0f : 1.0f;  // a trigger adds no mass
      def.friction = friction;
      def.restitution = restitution;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
      s.fixtures.push_back(b.body->CreateFixture(&def));
    }
    b.body->SetAwake(true);
    b.shapes_changed = true;
    return s;
  }

  // The set mass is kept; the solid shapes give the centre of mass, and the
  // inertia about it is scaled with the mass.
  static void apply_mass(BodyRec& b, float mass) {
    b2Body* body = b.body;
    float area_mass = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    float inertia = 0.0f;  // about the body origin
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor() || f->GetDensity() <= 0.0f) continue;
      b2MassData md;
      f->GetMassData(&md);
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
    if (!fresh && !owner_is(j.owner, &wj)) {
      destroy_joint(j);
      j = JointRec{};
      fresh = true;
    }
    if (fresh) j.owner = wj.weak_from_this();
    j.seen = true;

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

  // The live colliders of all four kinds, in the order of a walk over the
  // objects and their components (shape ids, and so report order, follow it).
  void gather_colliders(const Engine& engine) {
    const ComponentIndex::List* lists[] = {
        &engine.components_of_kind(type_key<BoxCollider>()), &engine.components_of_kind(type_key<PhysicsBox>()),
        &engine.components_of_kind(type_key<PhysicsCircle>()),
        &engine.components_of_kind(type_key<PhysicsPolygon>())};
    colliders.clear();
    const ComponentIndex::List* only = nullptr;
    int kinds = 0;
    for (const auto* l : lists) {
      if (!l->empty()) {
        only = l;
        ++kinds;
      }
    }
    if (kinds == 1) {
      for (const ComponentIndex::Entry& e : *only) {
        if (wanted(*e.component)) colliders.push_back(e.component);
      }
      return;
    }
    std::size_t at[std::size(lists)] = {};
    for (;;) {
      const ComponentIndex::Entry* next = nullptr;
      std::size_t from = 0;
      for (std::size_t k = 0; k < std::size(lists); ++k) {
        if (at[k] == lists[k]->size()) continue;
        const ComponentIndex::Entry& e = (*lists[k])[at[k]];
        if (!next || ComponentIndex::before(e, *next)) {
          next = &e;
          from = k;
        }
      }
      if (!next) break;
      ++at[from];
      if (wanted(*next->component)) colliders.push_back(next->component);
    }
  }

  void sync(Engine& engine) {
    ++sync_count;
    bodies_seen = shapes_seen = 0;
    sprites = sprite_assets(engine);
    for (auto& [k, j] : joints) j.seen = false;

    for (PhysicsBody* rb : engine.components_of<PhysicsBody>()) {
      if (wanted(*rb)) body_for(BodyKind::Rigid, rb, rb->object(), rb);
    }
    gather_colliders(engine);
    wheel_joints.clear();
    for (WheelJoint* wj : engine.components_of<WheelJoint>()) {
      if (wanted(*wj)) wheel_joints.push_back(wj);
    }
    static const void* const kBox = type_key<BoxCollider>();
    shapes_now.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Component* c = colliders[i];
      ShapeRec* last = i < last_colliders.size() && last_colliders[i] == c ? last_shapes[i] : nullptr;
      shapes_now.push_back(&update_shape(engine, *c, c->type().key != kBox, last));
    }

    if (shapes_seen != shapes.size()) {
      for (const auto& s : shapes) {
        if (s->seen_at == sync_count) continue;
        destroy_fixtures(*s);
        shape_index.erase(s->collider);
      }
      std::erase_if(shapes, [this](const auto& s) { return s->seen_at != sync_count; });
    }
    if (bodies_seen != bodies.size()) {
      for (const auto& b : bodies) {
        if (b->seen_at == sync_count) continue;
        destroy_body(*b);
        body_index.erase(BodyKey{b->key, b->kind});
      }
      std::erase_if(bodies, [this](const auto& b) { return b->seen_at != sync_count; });
    }
    // Every record kept here was seen in this sync, so none was freed above.
    last_colliders.swap(colliders);
    last_shapes.swap(shapes_now);
    for (const auto& b : bodies) update_body(*b);
    for (WheelJoint* wj : wheel_joints) update_joint(*wj);
    for (auto it = joints.begin(); it != joints.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      destroy_joint(it->second);
      it = joints.erase(it);
    }
  }

  void write_back() {
    dynamic_bodies.clear();
    for (const auto& b : bodies) {
      if (b->kind == BodyKind::Rigid && b->body->GetType() == b2_dynamicBody) dynamic_bodies.push_back(b.get());
    }
    // Parents first, so a child body's object is placed against its parent's new pose.
    std::stable_sort(dynamic_bodies.begin(), dynamic_bodies.end(),
                     [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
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
    for (BodyRec* b : dynamic_bodies) b->pose = pose_of(*b->object);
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
    return (it == body_index.end() || !it->second->body) ? nullptr : it->second;
  }
};

PhysicsService::PhysicsService() : impl_(std::make_unique<Impl>()) {}
PhysicsService::~PhysicsService() = default;

void PhysicsService::sync(Engine& engine) { impl_->sync(engine); }

void PhysicsService::physics_step(Engine& engine, double step) {
  if (impl_->unloading) return;
  impl_->sync(engine);
  const float dt = static_cast<float>(step);
  impl_->world_2d.Step(dt, kVelocityIterations, kPositionIterations);
  impl_->world_box.Step(dt, 1, 1);  // sensors only: no solving to speak of
  impl_->write_back();
  impl_->pairs.begin_step();
  impl_->collect_pairs(impl_->world_box);
  impl_->collect_pairs(impl_->world_2d);
  impl_->pairs.dispatch(engine);
}

void PhysicsService::scene_unloading(Engine&) { impl_->unloading = true; }

void PhysicsService::scene_loaded(Engine& engine) {
  impl_->unloading = false;
  impl_->pairs.forget_gone();
  impl_->sync(engine);  // frees the old scene's bodies now
}

std::vector<Component*> PhysicsService::colliders_at(Engine& engine, const Vec2& point) {
  impl_->sync(engine);
  struct Query : b2QueryCallback {
    b2Vec2 p;
    std::vector<Component*> found;
    bool ReportFixture(b2Fixture* f) override {
      auto* s = reinterpret_cast<Impl::ShapeRec*>(f->GetUserData().pointer);
      if (s && f->TestPoint(p) && std::find(found.begin(), found.end(), s->collider) == found.end()) {
        found.push_back(s->collider);
      }
      return true;
    }
  } q;
  q.p.Set(point.x, point.y);
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
  impl_->world_box.QueryAABB(&q, box);
  impl_->world_2d.QueryAABB(&q, box);
  return q.found;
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
