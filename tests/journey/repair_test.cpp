// The repair of each of the nine taxis as the child plays it: every part is
// dragged from the scroller onto its place on the car, each place counts once
// and only its own part, the repair ends exactly once at the car's value, and
// the customer's goodbye follows.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "interaction/trigger_script.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/scene2.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/fixtures/guiding_hand.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

constexpr int kSlots = 11;

std::string part(int i) { return "Part" + std::to_string(i); }
std::string slot(int car, int i) { return "Car" + std::to_string(car) + "Slot" + std::to_string(i); }

int count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void start_repair(MenusRun& run, int car) {
  SelectionScene::carvalue = car;
  TriggerScript::val = 5;  // whatever the scene before left
  run.start("Scene2");
  run.frames(2);
}

TEST(RepairJourney, EachCarsPartsAreFittedOneByOneAndTheRepairEndsOnceBeforeTheCustomer) {
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    start_repair(run, car);
    const int parts = *Scene2::end_value(car);
    EXPECT_EQ(TriggerScript::val, 0);
    // Exactly one part in the scroller per counted value; the first place alone is lit.
    for (int i = 0; i < kSlots; ++i) {
      EXPECT_EQ(run.shows(part(i)), i < parts) << part(i);
      EXPECT_EQ(run.shows(slot(car, i)), i == 0) << slot(car, i);
    }
    for (int other = 0; other < SelectionScene::kCars; ++other) {
      if (other != car) {
        EXPECT_FALSE(run.shows(slot(other, 0)));
      }
    }
    for (int i = 0; i < parts; ++i) {
      SCOPED_TRACE(part(i));
      ASSERT_TRUE(run.shows(part(i)));
      run.drag_onto(part(i), slot(car, i));
      EXPECT_FALSE(run.shows(part(i))) << "a fitted part leaves the scroller";
      EXPECT_TRUE(run.shows(slot(car, i))) << "a fitted part stays on the car";
      if (i + 1 < parts) {
        EXPECT_EQ(TriggerScript::val, i + 1);
        EXPECT_TRUE(run.shows(slot(car, i + 1))) << "the next place lights up";
      }
    }
    EXPECT_EQ(TriggerScript::val, 0) << "the repair ended and set the counter back";
    EXPECT_EQ(count_lines(run.engine().log().lines(), "Next Step "), 1);
    EXPECT_EQ(run.shows("Scroller"), car == 6 || car == 8);
    const double took = run.seconds_until_scene("Customer", 5);
    EXPECT_EQ(run.scene(), "Customer");
    EXPECT_NEAR(took, 3.0, 0.15) << "the closing animation's event at 2 s, then one second";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST(RepairJourney, APlaceTakesOnlyItsOwnPartAndCountsItOnce) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  start_repair(run, 4);
  // Straight onto the front wheel's place, without passing the rear wheel's.
  auto jump = [&](const std::string& tool, const std::string& target) {
    run.pointer(engine::PointerEvent::Kind::Down, run.where(tool));
    run.pointer(engine::PointerEvent::Kind::Move, run.where(target));
    run.frames(2);
    run.pointer(engine::PointerEvent::Kind::Up, run.where(target));
  };
  jump(part(2), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_TRUE(run.shows(part(2))) << "the wrong part goes home";
  run.drag_onto(part(0), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 1);
  // Other parts dropped on the fitted place, the twin wheel too: nothing counts again.
  for (int i = 1; i < 4; ++i) jump(part(i), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_TRUE(run.shows(part(1)));
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(RepairJourney, APartScrolledOutOfSightIsReachedByScrollingTheList) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  start_repair(run, 6);
  // Eleven parts do not fit the view: the last one lies below it until the list scrolls.
  const float bottom_before = run.where(part(10)).y;
  const engine::Vec2 grip{run.where("PartsView").x + 1.2f, run.where("PartsView").y};
  auto push = [&](float dy) {
    run.pointer(engine::PointerEvent::Kind::Down, grip);
    run.pointer(engine::PointerEvent::Kind::Move, {grip.x, grip.y + dy});
    run.pointer(engine::PointerEvent::Kind::Up, {grip.x, grip.y + dy});
  };
  push(8);
  EXPECT_GT(run.where(part(10)).y, bottom_before);
  // From the scrolled list the child takes each lit place's part, pulling the
  // list back down (960 px tall view) when that part went out of sight above.
  const float view_top = grip.y + 4.8f;
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(part(i));
    for (int tries = 0; run.where(part(i)).y > view_top - 0.5f && tries < 8; ++tries) {
      const float before = run.where(part(i)).y;
      push(-1.5f);
      ASSERT_LT(run.where(part(i)).y, before) << "the list moves down";
    }
    run.drag_onto(part(i), slot(6, i));
    EXPECT_FALSE(run.shows(part(i))) << "fitted";
  }
  EXPECT_EQ(count_lines(run.engine().log().lines(), "Next Step "), 1);
}

struct Box {
  float left, right, bottom, top;
  bool holds(const engine::Vec2& p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box box_of(engine::SceneObject& o) {
  const auto* bc = o.get<engine::BoxCollider>();
  const engine::Vec3 p = o.world_position();
  const engine::Vec3 s = o.world_scale();
  const float cx = p.x + bc->center.x * s.x, cy = p.y + bc->center.y * s.y;
  const float hw = bc->size.x * std::abs(s.x) / 2, hh = bc->size.y * std::abs(s.y) / 2;
  return {cx - hw, cx + hw, cy - hh, cy + hh};
}

std::string picture(MenusRun& run, const std::string& name) {
  return run.named(name).get<engine::SpriteRenderer>()->sprite;
}

// The part's fly-home sound (on a child of the part).
const engine::AudioSource& home_sound(MenusRun& run, const std::string& part_name) {
  for (const auto* child : run.named(part_name).children()) {
    if (const auto* a = child->get<engine::AudioSource>()) return *a;
  }
  throw std::runtime_error(part_name + " has no fly-home sound");
}

// A child follows the lit place and the hand, first offers a part that does
// not belong there, then takes the twin lowest in the tray when two look alike.
// Nothing in the tray moves before a touch: the wiggle answers a refused part only.
TEST(RepairJourney, TheTrayPartsRestUprightUntilTouched) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  SelectionScene::carvalue = 2;
  TriggerScript::val = 5;
  run.start("Scene2");
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < kSlots; ++i) {
      if (!run.shows(part(i))) continue;
      ASSERT_EQ(run.named(part(i)).local_euler().z, 0.0f) << part(i) << " turns at frame " << frame;
    }
    run.frames(1);
  }
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(RepairJourney, EveryCarIsRepairedFollowingTheLitPlaceWithWrongTriesAndTwinParts) {
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    start_repair(run, car);
    const int parts = *Scene2::end_value(car);
    const std::string hand = "RepairHand" + std::to_string(car);
    // The car comes in lacking its parts: nothing on show but the tray and the lit place draws them.
    const std::string place_prefix = "Car" + std::to_string(car) + "Slot";
    std::set<std::string> pictures;
    for (engine::SpriteRenderer* r : run.engine().components_of<engine::SpriteRenderer>()) {
      if (r->object().name().starts_with(place_prefix)) pictures.insert(r->sprite);
    }
    EXPECT_EQ(pictures.count("cars/tyre_" + std::to_string(car)), 1u) << "the car's own wheels are fitted";
    for (engine::SpriteRenderer* r : run.engine().components_of<engine::SpriteRenderer>()) {
      const std::string& name = r->object().name();
      if (r->object().is_active_in_hierarchy() && pictures.count(r->sprite) && !name.starts_with("Part") &&
          name != slot(car, 0)) {
        ADD_FAILURE() << name << " already shows " << r->sprite;
      }
    }
    std::vector<bool> fitted(parts, false);
    int twins_taken = 0;
    for (int i = 0; i < parts; ++i) {
      SCOPED_TRACE(slot(car, i));
      for (int j = i + 1; j < parts; ++j) EXPECT_FALSE(run.shows(slot(car, j))) << "one place lit at a time";
      ASSERT_TRUE(run.shows(slot(car, i)));
      ASSERT_TRUE(run.shows(hand));
      EXPECT_TRUE(box_of(run.named(slot(car, i))).holds(fingertip(run.named(hand)))) << "the hand points at the lit place";
      const std::string wanted = picture(run, slot(car, i));
      int wrong = -1, take = -1;
      for (int j = 0; j < parts; ++j) {
        if (fitted[j]) continue;
        if (picture(run, part(j)) == wanted) {
          take = j;  // the last look-alike in the tray
        } else if (wrong < 0) {
          wrong = j;
        }
      }
      ASSERT_GE(take, 0) << "a part in the tray for the lit place";
      if (wrong >= 0) {
        const std::uint64_t whooshes = home_sound(run, part(wrong)).play_count();
        run.drag_onto(part(wrong), slot(car, i));
        EXPECT_EQ(TriggerScript::val, i) << part(wrong) << " does not fit";
        EXPECT_TRUE(run.shows(part(wrong))) << "a refused part goes back to the tray";
        EXPECT_EQ(home_sound(run, part(wrong)).play_count(), whooshes + 1) << "it flies home with a soft sound";
        run.frames(6);
        EXPECT_GT(std::abs(run.named(part(wrong)).local_euler().z), 2.0f) << "and a wiggle";
        run.seconds(0.5);
        EXPECT_NEAR(run.named(part(wrong)).local_euler().z, 0.0f, 0.01f) << "then it rests upright";
      }
      const engine::AudioSource& take_sound = home_sound(run, part(take));
      const std::uint64_t fitted_sounds = take_sound.play_count();
      if (take != i) ++twins_taken;
      EXPECT_EQ(picture(run, part(take)), wanted) << "the tray shows what the car gets";
      run.drag_onto(part(take), slot(car, i));
      EXPECT_EQ(run.named(slot(car, i)).get<engine::SpriteRenderer>()->color, (engine::Color{1, 1, 1, 1}))
          << "the fitted part is drawn in full on the car";
      fitted[take] = true;
      EXPECT_EQ(take_sound.play_count(), fitted_sounds) << "a fitted part does not fly home";
      EXPECT_FALSE(run.shows(part(take))) << part(take) << " fits";
      if (i + 1 < parts) {
        EXPECT_EQ(TriggerScript::val, i + 1);
      }
    }
    EXPECT_EQ(TriggerScript::val, 0) << "the repair ended";
    EXPECT_EQ(count_lines(run.engine().log().lines(), "Next Step "), 1);
    EXPECT_FALSE(run.shows(hand)) << "no hand once every part is on";
    EXPECT_GT(twins_taken, 0) << "every car has two wheels that look alike";
    // Every place is on show now: their volumes never overlap.
    for (int a = 0; a < parts; ++a) {
      for (int b = a + 1; b < parts; ++b) {
        EXPECT_FALSE(box_of(run.named(slot(car, a))).overlaps(box_of(run.named(slot(car, b)))))
            << slot(car, a) << " and " << slot(car, b);
      }
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

// The guiding hands drawn now (a hand picture on show, not see-through).
std::vector<std::string> hands_drawn(engine::Engine& e) {
  std::vector<std::string> out;
  for (engine::SpriteRenderer* r : e.components_of<engine::SpriteRenderer>()) {
    if (r->is_live() && r->object().is_active_in_hierarchy() && r->sprite.starts_with("ui/hand") && r->color.a > 0.0f) {
      out.push_back(r->object().name());
    }
  }
  return out;
}

// The tray's hand shows which part to take; while one is held, the car's hand
// shows where it goes; a part that flies home brings the tray's hand back.
TEST(RepairJourney, TheTraysHandThenTheCarsHandOneAtATime) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  start_repair(run, 0);
  using Names = std::vector<std::string>;
  EXPECT_EQ(hands_drawn(run.engine()), Names{"Hand"});
  const engine::Vec2 from = run.where(part(1)), to{from.x + 3.0f, from.y};
  run.pointer(engine::PointerEvent::Kind::Down, from);
  run.pointer(engine::PointerEvent::Kind::Move, to);
  EXPECT_EQ(hands_drawn(run.engine()), Names{"RepairHand0"}) << "while a part is held";
  run.pointer(engine::PointerEvent::Kind::Up, to);
  EXPECT_EQ(hands_drawn(run.engine()), Names{"Hand"}) << "a part let go off its place";
  run.drag_onto(part(0), slot(0, 0));
  EXPECT_EQ(hands_drawn(run.engine()), Names{"RepairHand0"}) << "at the next place once a part is on";
}

// The tray at rest shows whole entries: every part on show lies inside the
// list's view, and the child sees each one, on its card, at least 140 px on
// both sides of the 1920 x 1080 picture (its collider is as big).
TEST(RepairJourney, TheTrayShowsWholePartsAsBigAsAChildsTouch) {
  CoverCheck pictures;
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    start_repair(run, car);
    int whole = 0;
    for (const TouchTarget& t : touch_targets(run.engine())) {
      if (!t.object->name().starts_with("Part") || !t.in_sight) continue;
      const std::string who = t.object->name();
      EXPECT_NEAR(t.in_view.height, t.rect.height, 0.5f) << who << " is cut by the edge of the list";
      EXPECT_NEAR(t.in_view.width, t.rect.width, 0.5f) << who;
      const PixelRect seen = pictures.seen_rect(run.engine(), *t.object);
      EXPECT_GE(std::min(seen.width, seen.height), 139.5f) << who << " shows " << seen.width << " x " << seen.height << " px";
      EXPECT_GE(std::min(t.rect.width, t.rect.height), 139.5f) << who;
      ++whole;
    }
    EXPECT_EQ(whole, std::min(6, *Scene2::end_value(car))) << "six parts on show in the tray";
  }
}

// A hand points at its part or place from beside it: the child sees what to
// take and where it goes. (A place's collider is its hub, smaller than its
// picture, so the car's hand's finger may lie on the picture's edge.)
TEST(RepairJourney, EachHandLeavesWhatItPointsAtInSight) {
  CoverCheck pictures;
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    start_repair(run, car);
    const float tray = pictures.picture_covered(run.engine(), run.named(part(0)), run.named("Hand"));
    EXPECT_LE(tray, 0.02f) << "the tray's hand over the part it shows";
    const engine::Vec2 from = run.where(part(0));
    run.pointer(engine::PointerEvent::Kind::Down, from);
    run.pointer(engine::PointerEvent::Kind::Move, {from.x + 1.0f, from.y});
    const std::string hand = "RepairHand" + std::to_string(car);
    EXPECT_LE(pictures.picture_covered(run.engine(), run.named(slot(car, 0)), run.named(hand)), 0.1f)
        << "the car's hand over the place it shows";
  }
}

TEST(RepairJourney, NoTwoGuidingHandsShowAtOnceWhileEveryCarIsRepaired) {
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::one_scene("Scene2", car);
    int frame = 0;
    std::string first_two;
    w->play(60.0, [&] { return w->engine().scene_name() != "Scene2"; }, [&] {
      const std::vector<std::string> hands = hands_drawn(w->engine());
      if (hands.size() > 1 && first_two.empty()) {
        first_two = "frame " + std::to_string(frame) + ": " + hands[0] + " and " + hands[1];
      }
      ++frame;
    });
    EXPECT_EQ(w->engine().scene_name(), "Customer") << "the repair was played to its end";
    EXPECT_EQ(first_two, "");
  }
}

}  // namespace
}  // namespace taxi_test
