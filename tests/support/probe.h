#pragma once
// A component kind for engine tests: it logs its moments and holds one field
// of every kind scene data can fill.

#include <string>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/signal.h"
#include "platform/object/type_builder.h"

namespace engine {
class TypeRegistry;
}

namespace taxi_test {

enum class ProbeMode : std::int32_t { Calm = 0, Busy = 1 };

class Probe : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Probe>& t);

  void on_created() override;
  void on_first_frame() override;
  void on_enabled() override;
  void on_disabled() override;
  void on_frame() override;

  void ping();
  void count_to(int n);
  // Logs "step 1", then reads others[2], then logs "step 2".
  void walk_others();
  // Waits `amount` seconds `number` times, then logs the frame.
  void begin_waits();
  // Calls ping after `amount` seconds.
  void ping_later();
  engine::Routine waits();

  bool flag = false;
  std::int32_t number = 0;
  float amount = 0;
  std::string label;
  engine::Vec2 point;
  engine::Vec3 where;
  engine::Color tint;
  ProbeMode mode = ProbeMode::Calm;
  engine::Ref<engine::SceneObject> target;
  engine::RefList<engine::SceneObject> others;
  engine::RefList<Probe> probes;
  engine::ValueList<engine::Vec2> points;
  std::vector<engine::ActionCall> calls;
  bool log_frames = false;
  std::int32_t secret = 0;  // state
  engine::Signal changed;
};

// Counts its physics steps; declares requirements for the checker's tests:
// `needs` must hold at least 2 objects, the first carrying a Probe, and a
// scene may hold only one Stepper.
class Stepper : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Stepper>& t);
  void on_physics_step() override { ++steps; }
  engine::RefList<engine::SceneObject> needs;
  int steps = 0;
  static inline int runs = 0;  // a shared value, restored by a new run
};

void register_probe(engine::TypeRegistry& r);

}  // namespace taxi_test
