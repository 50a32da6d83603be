// The physics step looks only at the components the engine says changed. Any
// change it fails to hear of shows as a different entry or exit: random
// scenes with random moves, hides, re-parentings, resizes, additions and
// removals run side by side with a world that looks at everything every step,
// and both must report the same entries and exits in the same order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_shape.h"
#include "platform/time/random.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using taxi_test::TestWorld;

constexpr int kObjects = 28;

std::string num(float v) { return std::to_string(v); }

// Objects in a random hierarchy (a parent is always an earlier object), with
// box colliders, 2D trigger boxes and circles, and dynamic 2D bodies that
// carry the colliders below them (falling when `gravity_scale` is not 0, so
// that the physics itself moves them every step).
std::string random_scene(engine::Random& r, float gravity_scale) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < kObjects; ++i) {
    const std::string id = "o" + std::to_string(i);
    s += (i ? ", " : "") + std::string(R"({"id": ")") + id + R"(", "position": [)" + num(r.range(-3.0f, 3.0f)) +
         ", " + num(r.range(-3.0f, 3.0f)) + "]";
    if (i > 0 && r.range(0, 9) < 4) s += R"(, "parent": "o)" + std::to_string(r.range(0, i - 1)) + "\"";
    s += R"(, "components": [{"type": "TouchLog"})";
    switch (r.range(0, 4)) {
      case 0: s += R"(, {"type": "BoxCollider", "size": [)" + num(r.range(0.4f, 2.0f)) + ", 1, 1]}"; break;
      case 1: s += R"(, {"type": "PhysicsBox", "is_trigger": true, "size": [)" + num(r.range(0.4f, 2.0f)) + ", 0.8]}"; break;
      case 2: s += R"(, {"type": "PhysicsCircle", "is_trigger": true, "radius": )" + num(r.range(0.2f, 1.0f)) + "}"; break;
      case 3:
        s += R"(, {"type": "PhysicsBody", "gravity_scale": )" + num(gravity_scale) +
             R"(}, {"type": "PhysicsBox", "is_trigger": true, "size": [0.8, 0.8]})";
        break;
      default: break;  // a plain parent
    }
    s += "]}";
  }
  return s + "]}";
}

// One world of the pair and its objects by index.
struct Side {
  std::unique_ptr<TestWorld> world = taxi_test::touch_world();
  std::vector<std::weak_ptr<engine::Entity>> objects;  // destroyed ones are freed

  engine::SceneObject* at(int i) const {
    const auto o = objects[static_cast<std::size_t>(i)].lock();
    return o && !o->is_gone() ? static_cast<engine::SceneObject*>(o.get()) : nullptr;
  }
};

// One random change, made the same way on both sides.
void change(Side& side, int what, int i, int j, float x, float y) {
  engine::SceneObject* o = side.at(i);
  if (!o) return;
  engine::SceneObject* other = side.at(j);
  switch (what) {
    case 0:
    case 1:
    case 2: o->set_local_position({x, y, 0}); break;
    case 3: o->set_active(!o->is_active_self()); break;
    case 4: o->set_parent(other == o ? nullptr : other, x > 0); break;
    case 5: o->set_parent(nullptr, y > 0); break;
    case 6: o->set_local_scale({1.0f + x * 0.2f, 1.0f + y * 0.2f, 1}); break;
    case 7: o->set_local_euler({0, 0, x * 30.0f}); break;
    case 8:
      if (auto* box = o->get<engine::BoxCollider>()) box->set_enabled(!box->is_enabled());
      if (auto* box = o->get<engine::PhysicsBox>()) box->set_enabled(!box->is_enabled());
      break;
    case 9:
      if (auto* box = o->get<engine::BoxCollider>()) box->set_size({1.0f + x * 0.3f, 1.0f + y * 0.3f, 1});
      if (auto* box = o->get<engine::PhysicsBox>()) box->set_size({1.0f + x * 0.3f, 1.0f + y * 0.3f});
      if (auto* circle = o->get<engine::PhysicsCircle>()) circle->set_radius(0.6f + x * 0.15f);
      break;
    case 10:
      if (auto* box = o->get<engine::BoxCollider>()) box->set_center({x * 0.3f, y * 0.3f, 0});
      if (auto* box = o->get<engine::PhysicsBox>()) box->set_offset({x * 0.3f, y * 0.3f});
      break;
    case 11:
      if (x > 0) {
        o->add<engine::BoxCollider>().set_size({0.8f, 0.8f, 1});
      } else {
        auto& circle = o->add<engine::PhysicsCircle>();
        circle.set_radius(0.5f);
        circle.set_trigger(true);
      }
      break;
    case 12:
      if (auto* box = o->get<engine::BoxCollider>()) {
        o->remove(*box);
      } else if (auto* shape = o->get<engine::PhysicsShape>()) {
        o->remove(*shape);
      }
      break;
    case 13:
      if (auto* body = o->get<engine::PhysicsBody>()) body->set_enabled(!body->is_enabled());
      break;
    case 14:
      if (auto* body = o->get<engine::PhysicsBody>()) {
        o->remove(*body);
      } else if (x > 1.5f) {
        o->add<engine::PhysicsBody>().set_gravity_scale(0);
      }
      break;
    case 15:
      if (x > 2.0f) side.world->engine().destroy(*o);
      break;
    default: break;
  }
}

struct Tally {
  int entries_box = 0;
  int entries_2d = 0;
  int frames_compared = 0;
};

Tally compare_runs(std::uint64_t seed, float gravity_scale = 0.0f) {
  engine::Random scene_random(seed);
  const std::string scene = random_scene(scene_random, gravity_scale);
  Side changes, full;
  engine::physics(full.world->engine())->set_full_sync(true);
  for (Side* s : {&changes, &full}) {
    s->world->load(scene);
    for (int i = 0; i < kObjects; ++i) s->objects.push_back(s->world->object("o" + std::to_string(i)).weak_from_this());
  }
  engine::Random moves(seed * 7919 + 1);
  Tally run;
  for (int frame = 0; frame < 240; ++frame) {
    const int n = moves.range(0, 3);
    for (int k = 0; k < n; ++k) {
      const int what = moves.range(0, 15);
      const int i = moves.range(0, kObjects - 1);
      const int j = moves.range(0, kObjects - 1);
      const float x = moves.range(-3.0f, 3.0f);
      const float y = moves.range(-3.0f, 3.0f);
      change(changes, what, i, j, x, y);
      change(full, what, i, j, x, y);
    }
    changes.world->frames(1);
    full.world->frames(1);
    const auto seen = changes.world->take_log();
    const auto expected = full.world->take_log();
    EXPECT_EQ(seen, expected) << "seed " << seed << ", frame " << frame;
    if (seen != expected) break;
    for (const auto& line : seen) {
      if (line.find(" entered 2d ") != std::string::npos) {
        ++run.entries_2d;
      } else if (line.find(" entered ") != std::string::npos) {
        ++run.entries_box;
      }
    }
    ++run.frames_compared;
  }
  EXPECT_TRUE(changes.world->errors().empty()) << changes.world->errors().front();
  return run;
}

TEST(ChangeDrivenSync, ReportsWhatAFullLookEveryStepReports) {
  int box = 0, flat = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const Tally run = compare_runs(seed);
    EXPECT_EQ(run.frames_compared, 240) << "seed " << seed;
    box += run.entries_box;
    flat += run.entries_2d;
  }
  // The runs must have something to compare: many entries of both families.
  EXPECT_GT(box, 100);
  EXPECT_GT(flat, 100);
}

// Bodies the physics moves (falling, put back by the random moves) carry the
// colliders and trigger volumes below them; the write-back notes only what
// their moves carry beyond their own records.
TEST(ChangeDrivenSync, BodiesMovedByThePhysicsCarryWhatIsBelowThem) {
  int box = 0, flat = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const Tally run = compare_runs(seed, 0.3f);
    EXPECT_EQ(run.frames_compared, 240) << "seed " << seed;
    box += run.entries_box;
    flat += run.entries_2d;
  }
  EXPECT_GT(box, 50);
  EXPECT_GT(flat, 50);
}

// Objects count the physics components below them, so that moving an object
// with none costs nothing; a collider removed from an object already
// destroyed must not be taken off its parents' count a second time, or the
// parent's later moves would go unseen by the collider still below it.
TEST(ChangeDrivenSync, RemovingAColliderOfADestroyedObjectKeepsItsParentsMovesSeen) {
  auto w = taxi_test::touch_world();
  w->load(R"({"objects": [
    {"id": "holder", "name": "Holder", "children": [
      {"id": "kept", "name": "Kept", "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]},
      {"id": "gone", "name": "Gone", "position": [0, -20, 0], "components": [{"type": "BoxCollider"}]}]},
    {"id": "target", "name": "Target", "position": [10, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]}
  ]})");
  w->frames(2);
  engine::SceneObject& gone = w->object("gone");
  w->engine().destroy(gone);
  gone.remove(*gone.get<engine::BoxCollider>());
  w->frames(2);
  w->object("holder").set_local_position({10, 0, 0});
  w->frames(2);
  EXPECT_EQ(w->take_log(), (std::vector<std::string>{"Kept entered Target", "Target entered Kept"}));
}

}  // namespace
