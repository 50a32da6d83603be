/*
 * Turns one set of five generic parts into the chosen car as soon as the component is created.
 * on_created takes the car number from SelectionScene, steps the customer index in run_state and
 * begins the trip, then uses the car number as the index into the per-car lists of pictures,
 * places and scales. Colliders, masses and wheel anchors follow, after which the parts are
 * switched on and a routine hides loadingObj after a wait. describe registers the lists and checks
 * their sizes, and that a GetMotorValue is created earlier.
 */
#include "scenes/racing_scene.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_body.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/customer_cast.h"
#include "scenes/get_motor_value.h"
#include "scenes/scene_access.h"
#include "scenes/selection_scene.h"

namespace {

// Indices into listofCarparts, so the scene data must list its parts in this order. kFrame has to
// stay the highest, because on_created loops from kBody up to it.
enum Part : std::size_t { kBody = 0, kTyre0 = 1, kTyre1 = 2, kLogo = 3, kFrame = 4 };
constexpr double kCoverSeconds = 3.0;

engine::Vec3 flat(const engine::Vec2& v) { return {v.x, v.y, 0.0f}; }

// The physical values the code holds per car; everything else is scene data.
struct PhysicalRow {
  float frame_mass;
  // False leaves the frame body's gravity scale as the scene set it; frame_gravity is then not
  // read.
  bool set_gravity;
  float frame_gravity;
  bool set_tyres;
  float tyre0_mass;
  float tyre1_mass;
  bool turn;
  float frame_angle;
};

// Car 7, for example, gets a frame mass of 10 and an angle of 0 but keeps the scene's gravity and
// tyre masses. A number without its own case takes the default row, so a new car needs a case here
// only if it differs.
PhysicalRow physical_row(int car) {
  switch (car) {
    case 3: return {1, true, 1, true, 1, 1, true, -90};
    case 5:
    case 6: return {10, true, 2, true, 11, 12, true, -90};
    case 7: return {10, false, 0, false, 0, 0, true, 0};
    default: return {1, true, 1, true, 1, 1, false, 0};  // 0, 1, 2, 4, 8
  }
}

}  // namespace

void RacingScene::describe(engine::TypeBuilder<RacingScene>& t) {
  t.field("listofCarparts", &RacingScene::listofCarparts);
  t.field("listofbody", &RacingScene::listofbody);
  t.field("listoftyre0", &RacingScene::listoftyre0);
  t.field("listoftyre1", &RacingScene::listoftyre1);
  t.field("listofposbody", &RacingScene::listofposbody);
  t.field("listofpostyre0", &RacingScene::listofpostyre0);
  t.field("listofpostyre1", &RacingScene::listofpostyre1);
  t.field("listofpostaxilogo", &RacingScene::listofpostaxilogo);
  t.field("listoflogoscale", &RacingScene::listoflogoscale);
  t.field("listoftaxiscale", &RacingScene::listoftaxiscale);
  t.field("listofshadowpos", &RacingScene::listofshadowpos);
  t.field("listofshadowscale", &RacingScene::listofshadowscale);
  t.field("shadow", &RacingScene::shadow);
  t.field("loadingObj", &RacingScene::loadingObj);

  t.require_min_size(&RacingScene::listofCarparts, 5);
  t.require_element_has<engine::SpriteRenderer>(&RacingScene::listofCarparts, kBody);
  t.require_element_has<engine::SpriteRenderer>(&RacingScene::listofCarparts, kTyre0);
  t.require_element_has<engine::PhysicsBody>(&RacingScene::listofCarparts, kTyre0);
  t.require_element_has<engine::SpriteRenderer>(&RacingScene::listofCarparts, kTyre1);
  t.require_element_has<engine::PhysicsBody>(&RacingScene::listofCarparts, kTyre1);
  t.require_element_has<engine::PhysicsBody>(&RacingScene::listofCarparts, kFrame);
  const auto nine = static_cast<std::size_t>(SelectionScene::kCars);
  for (auto list : {&RacingScene::listofposbody, &RacingScene::listofpostyre0, &RacingScene::listofpostyre1,
                    &RacingScene::listofpostaxilogo, &RacingScene::listoflogoscale, &RacingScene::listoftaxiscale}) {
    t.require_min_size(list, nine);
  }
  t.require([nine](const RacingScene& s, engine::CheckReport& r) {
    // Sprites are swapped only when every sprite list is filled; then each needs all cars.
    const bool dressing = !s.listofbody.empty() && !s.listoftyre0.empty() && !s.listoftyre1.empty();
    const std::pair<const char*, std::size_t> sprites[] = {
        {"listofbody", s.listofbody.size()}, {"listoftyre0", s.listoftyre0.size()}, {"listoftyre1", s.listoftyre1.size()}};
    // Sizes of 9, 9 and 4 fail on the third list, while 9, 9 and 0 pass, because one empty list
    // turns the swapping off for all three.
    for (const auto& [name, size] : sprites) {
      if (dressing && size < nine) r.fail(name, "needs a sprite per car (9), has " + std::to_string(size));
    }
    if (s.shadow) {
      const std::pair<const char*, std::size_t> places[] = {{"listofshadowpos", s.listofshadowpos.size()},
                                                            {"listofshadowscale", s.listofshadowscale.size()}};
      for (const auto& [name, size] : places) {
        if (size < nine) r.fail(name, "needs an entry per car (9) with a shadow set, has " + std::to_string(size));
      }
    }
    // The wheel anchors are moved through the scene's GetMotorValue, which must
    // already have been created: earlier in file order, or earlier on this object.
    bool motor_first = false;
    // The inner break leaves only the component loop; the test after it ends the walk at this
    // object. A GetMotorValue placed after this component on the same object therefore does not
    // count.
    for (const engine::SceneObject* o : r.objects()) {
      for (const auto& c : o->components()) {
        if (c.get() == &s) break;
        if (dynamic_cast<const GetMotorValue*>(c.get())) motor_first = true;
      }
      if (motor_first || o == &s.object()) break;
    }
    if (!motor_first) r.fail("listofpostyre0", "the scene needs a GetMotorValue created before this RacingScene");
  });
}

void RacingScene::on_created() {
  instance = this;
  count = SelectionScene::carvalue;
  log("car value here==" + engine::fmt(count));
  // Runs 0, 1, 2 and back to 0, one step per creation. RandomChar reads the result in its first
  // frame.
  charvalue = charvalue < 2 ? charvalue + 1 : 0;
  log("char value ==" + engine::fmt(charvalue));
  // A new trip: its customer stands at the place the map chose for it.
  scenes::begin_trip(run_state.place_choice.place);

  const std::size_t car = engine::list_index(count);
  // All or nothing: with one of the lists empty, the parts keep the pictures they already have.
  if (!listofCarparts.empty() && !listofbody.empty() && !listoftyre0.empty() && !listoftyre1.empty()) {
    listofCarparts.at(kBody).need<engine::SpriteRenderer>().sprite = listofbody.at(car);
    listofCarparts.at(kTyre0).need<engine::SpriteRenderer>().sprite = listoftyre0.at(car);
    listofCarparts.at(kTyre1).need<engine::SpriteRenderer>().sprite = listoftyre1.at(car);
  }

  listofCarparts.at(kBody).set_local_position(flat(listofposbody.at(car)));
  listofCarparts.at(kTyre0).set_local_position(flat(listofpostyre0.at(car)));
  listofCarparts.at(kTyre1).set_local_position(flat(listofpostyre1.at(car)));
  listofCarparts.at(kLogo).set_local_position(flat(listofpostaxilogo.at(car)));
  listofCarparts.at(kLogo).set_local_scale(flat(listoflogoscale.at(car)));
  listofCarparts.at(kFrame).set_local_scale(flat(listoftaxiscale.at(car)));

  if (shadow) {
    shadow->set_local_position(flat(listofshadowpos.at(car)));
    shadow->set_local_scale(flat(listofshadowscale.at(car)));
  }

  listofCarparts.at(kBody).add<engine::PhysicsPolygon>();
  listofCarparts.at(kTyre0).add<engine::PhysicsCircle>();
  listofCarparts.at(kTyre1).add<engine::PhysicsCircle>();
  listofCarparts.at(kLogo).add<engine::PhysicsPolygon>();
  engine::SceneObject& frame = listofCarparts.at(kFrame);
  frame.add<engine::PhysicsBox>();
  auto& box = frame.need<engine::PhysicsBox>();
  box.set_offset(kFrameBoxOffset);
  box.set_size(kFrameBoxSize);

  apply_physical_settings();

  // Car 2 drives without a shadow. Its entries in the two shadow lists must exist all the same, as
  // they were read above before this test.
  if (count == 2 && shadow) shadow->set_active(false);

  // Read while this component is still being created, which is why describe insists on an earlier
  // GetMotorValue. The anchors reuse the tyres' own positions, so changing a tyre's place moves
  // its joint too.
  GetMotorValue& wheels = *GetMotorValue::instance;
  wheels.frontwheel->set_anchor(listofpostyre0.at(car));
  wheels.backwheel->set_anchor(listofpostyre1.at(car));

  // Switched on only now, with pictures, places, colliders and masses already set. Both ends are
  // included, so i runs from 0 to 4.
  for (std::size_t i = kBody; i <= kFrame; ++i) listofCarparts.at(i).set_active(true);

  start_routine(uncover());
}

void RacingScene::apply_physical_settings() {
  // Relies on count, so on_created must have copied the chosen car into it first.
  const PhysicalRow row = physical_row(count);
  engine::SceneObject& frame = listofCarparts.at(kFrame);
  auto& frame_body = frame.need<engine::PhysicsBody>();
  frame_body.set_mass(row.frame_mass);
  if (row.set_gravity) frame_body.set_gravity_scale(row.frame_gravity);
  if (row.set_tyres) {
    listofCarparts.at(kTyre0).need<engine::PhysicsBody>().set_mass(row.tyre0_mass);
    listofCarparts.at(kTyre1).need<engine::PhysicsBody>().set_mass(row.tyre1_mass);
  }
  // A turn to 0 is not the same as no turn: car 7 is set to world angle 0, while car 0 keeps the
  // angle it has.
  if (row.turn) frame.set_world_euler({0.0f, 0.0f, row.frame_angle});
}

engine::Routine RacingScene::uncover() {
  // Only this routine waits; on_created goes on without it. loadingObj is optional, so it is
  // tested before use.
  co_await engine::wait_seconds(kCoverSeconds);
  if (loadingObj) loadingObj->set_active(false);
}
