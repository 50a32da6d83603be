#pragma once
// The physics of a scene on Box2D: two worlds, one for the box colliders of
// tools and targets (no gravity) and one for the 2D family (the car, the road
// and its stops), so the families never touch. Every physics step it brings
// bodies, colliders and joints in line with the components (created, enabled,
// disabled, added and removed at run time, also while hidden), steps both
// worlds, lets dynamic bodies drive their objects, and reports trigger entries
// and exits by comparing touching pairs with the previous step's.
//
// A step looks only at what changed since the last one: the engine lists the
// physics components that were added, removed, enabled, disabled, switched
// with their objects, moved with any parent, or whose fields were set
// through their setters. Colliders sized by a sprite are looked at every step.

#include <memory>
#include <optional>
#include <vector>

#include "platform/object/math.h"
#include "platform/object/service.h"

namespace engine {

class Component;
class Engine;
class PhysicsBody;
class WheelJoint;

// What a wheel joint looks like inside Box2D, for tests and tools.
struct WheelJointState {
  bool motor_enabled = false;
  float motor_speed = 0.0f;  // radians per second
  float max_motor_torque = 0.0f;
  float stiffness = 0.0f;
  float damping = 0.0f;
  Vec2 local_anchor_a;
  Vec2 local_axis_a;
  int generation = 0;  // counts how often the joint was made
};

class PhysicsService : public Service {
 public:
  static constexpr float kDefaultGravity = -9.81f;

  PhysicsService();
  ~PhysicsService() override;

  void physics_step(Engine& engine, double step) override;
  void scene_unloading(Engine& engine) override;
  void scene_loaded(Engine& engine) override;

  // Brings Box2D in line with the components without stepping.
  void sync(Engine& engine);

  void set_gravity(const Vec2& g);
  Vec2 gravity() const;

  // Box2D's view of a body or joint; empty while it takes no part.
  std::optional<float> mass_of(const PhysicsBody& body) const;
  std::optional<float> rotational_inertia_of(const PhysicsBody& body) const;  // about the centre of mass
  std::optional<Vec2> center_of_mass_of(const PhysicsBody& body) const;       // in the body's frame
  std::optional<WheelJointState> joint_state(const WheelJoint& joint) const;
  std::size_t touching_pairs() const;

  // Looks at every physics component and record every step instead of at
  // the changes: the reference the change-driven sync is checked against.
  void set_full_sync(bool every_step);
  // Reports (as a log error naming the component, object and field) and then
  // takes up a field written directly instead of through its setter; on in
  // Debug builds, and for the tests that ask.
  void check_setters(bool on);
  // Measures the time Box2D's own steps take, for the benchmarks.
  void time_box2d(bool on);
  double box2d_seconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The engine's physics, or null.
PhysicsService* physics(Engine& engine);

}  // namespace engine
