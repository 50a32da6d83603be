// Tweens through the frame loop: a tween started during a frame takes its
// first step in the next one, so after n further frames it has run n/60 s.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::Axes;
using engine::Ease;
using engine::LoopMode;
using engine::Space;
using engine::TweenSettings;

// For values in mid-tween, which carry rounding; a finished tween is mostly checked with
// EXPECT_EQ, since it must land exactly on its target.
constexpr float kTol = 1e-4f;

// With the linear default, a value after n frames is start + (target - start) x n / (60 x
// duration), so expected numbers can be worked out by hand.
TweenSettings settings(float duration, LoopMode loop = LoopMode::None, Ease ease = Ease::Linear) {
  TweenSettings s;
  s.duration = duration;
  s.loop = loop;
  s.ease = ease;
  return s;
}

constexpr const char* kOneObject = R"({"objects": [
  {"id": "car", "position": [1, 2, 3], "children": [{"id": "part", "position": [0, 1, 0]}]}
]})";

// The idle pulse of Scale_script: 0.4 s each way, so a period of 0.8 s.
TEST(Tween, PingPongScaleAtQuarterHalfAndWholePeriod) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "soap", "scale": [1, 1, 1], "components": [{"type": "Scale_script", "scale_pos": [1.4, 0.6]}]}
  ]})");
  w.frames(1);  // first frame: the pulse starts
  const engine::SceneObject& soap = w.object("soap");
  struct Case {
    int frames;
    float x, y;
  };
  // The frame counts add up: frame 12 is halfway up, 24 the peak, 48 back at the start, and 60
  // halfway up again in the second period.
  for (const Case c : {Case{12, 1.2f, 0.8f}, Case{12, 1.4f, 0.6f}, Case{24, 1.0f, 1.0f}, Case{12, 1.2f, 0.8f}}) {
    w.frames(c.frames);
    EXPECT_NEAR(soap.local_scale().x, c.x, kTol) << "frame " << w.engine().clock().frame();
    EXPECT_NEAR(soap.local_scale().y, c.y, kTol);
    EXPECT_EQ(soap.local_scale().z, 1.0f);
  }
}

TEST(Tween, PausedTweenHoldsAndResumesWhereItWas) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& car = w.object("car");
  auto& tw = engine::tweens(w.engine());
  // Scale 1 to 3 in 60 frames: 2 after 30. The pause of 45 frames is longer than the 30 left, so a
  // tween that kept running would already be finished.
  tw.scale_to(car, {3, 3}, settings(1.0f));
  w.frames(30);
  EXPECT_NEAR(car.local_scale().x, 2.0f, kTol);
  tw.pause_all(car);
  w.frames(45);
  EXPECT_NEAR(car.local_scale().x, 2.0f, kTol);
  // A paused tween still counts as tweening; only its end or removal clears this.
  EXPECT_TRUE(tw.is_tweening(car));
  tw.resume_all(car);
  // Frame 45 of 60 in running time: 1 + 2 x 0.75 = 2.5.
  w.frames(15);
  EXPECT_NEAR(car.local_scale().x, 2.5f, kTol);
  w.frames(15);
  EXPECT_EQ(car.local_scale().x, 3.0f);
  EXPECT_FALSE(tw.is_tweening(car));
}

TEST(Tween, PauseTouchesOnlyTheTweensTheObjectHasNow) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& car = w.object("car");
  engine::SceneObject& part = w.object("part");
  auto& tw = engine::tweens(w.engine());
  tw.scale_to(car, {3, 3}, settings(1.0f));
  tw.scale_to(part, {3, 3}, settings(1.0f));
  // The order matters here: the scale tweens exist before the pause and the move is added after
  // it. The pause is not a state of the object, so the move runs, from 1 to 11, and is at 6 after
  // half its time.
  tw.pause_all(car);
  tw.move_to(car, {11, 0, 0}, Axes{true, false, false}, Space::Local, settings(1.0f));
  w.frames(30);
  EXPECT_EQ(car.local_scale().x, 1.0f) << "paused; not the child's";
  EXPECT_NEAR(part.local_scale().x, 2.0f, kTol);
  EXPECT_NEAR(car.local_position().x, 6.0f, kTol) << "started after the pause";
}

// The customer walk of the customer scene: x only, at 1 unit per second.
TEST(Tween, MoveBySpeedTakesDistanceOverSpeedOnChosenAxesOnly) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& part = w.object("part");  // world (1, 3, 3)
  // With by_speed the duration field is read as units per second. From world x = 1 to 11 at 2 per
  // second takes 5 s, or 300 frames, and the first 60 cover 2 units.
  TweenSettings s = settings(2.0f);
  s.by_speed = true;
  const auto id = engine::tweens(w.engine()).move_to(part, {11, 100, 100}, Axes{true, false, false}, Space::World, s);
  w.frames(60);
  EXPECT_NEAR(part.world_position().x, 3.0f, kTol);
  EXPECT_EQ(part.world_position().y, 3.0f);
  EXPECT_EQ(part.world_position().z, 3.0f);
  // Up to frame 299, the last one in which the tween still runs.
  w.frames(4 * 60 - 1);
  EXPECT_TRUE(engine::tweens(w.engine()).is_running(id));
  w.frames(1);
  EXPECT_EQ(part.world_position().x, 11.0f);
  EXPECT_FALSE(engine::tweens(w.engine()).is_running(id));
  EXPECT_EQ(part.local_position().x, 10.0f) << "the world target, under a parent at x = 1";
}

TEST(Tween, LoopedMoveStartsAgainFromWhereItBegan) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& car = w.object("car");
  TweenSettings s = settings(1.0f, LoopMode::Loop);
  s.by_speed = true;
  engine::tweens(w.engine()).move_to(car, {3, 0, 0}, Axes{true, false, false}, Space::Local, s);
  w.frames(90);  // from x = 1: 2 s a pass
  EXPECT_NEAR(car.local_position().x, 2.5f, kTol);
  // Frame 150 is 30 frames into the second pass of 120, so x is 1 + 2 x 0.25 = 1.5. The restart
  // goes back to x = 1 and does not continue from the target.
  w.frames(60);
  EXPECT_NEAR(car.local_position().x, 1.5f, kTol);
  EXPECT_EQ(car.local_position().y, 2.0f);
}

// A 0.025 s pass is a frame and a half: the second frame ends one pass and
// carries the rest into the next, so looping stays in step with the clock.
TEST(Tween, StepHandsTheRestOfTheFrameToTheNextPassAndAfterTheDelay) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& car = w.object("car");
  engine::SceneObject& part = w.object("part");
  auto& tw = engine::tweens(w.engine());
  car.set_local_position({0, 0, 0});
  tw.move_to(car, {1, 0, 0}, Axes{true, false, false}, Space::Local, settings(0.025f, LoopMode::Loop));
  TweenSettings delayed = settings(0.1f);
  // The delay ends inside the first frame: of its 0.01667 s, 0.00667 s is left for moving, which
  // is about 0.067 of the 0.1 s duration.
  delayed.delay = 0.01f;
  part.set_local_position({0, 0, 0});
  tw.move_to(part, {1, 0, 0}, Axes{true, false, false}, Space::Local, delayed);
  w.frames(1);
  // One frame is 0.01667 / 0.025 = 2/3 of a pass. Two frames make 4/3, so the second check finds
  // the next pass a third of the way along.
  EXPECT_NEAR(car.local_position().x, 2.0f / 3.0f, kTol);
  EXPECT_NEAR(part.local_position().x, (1.0f / 60.0f - 0.01f) / 0.1f, kTol);
  w.frames(1);
  EXPECT_NEAR(car.local_position().x, 1.0f / 3.0f, kTol);
  w.frames(60);  // 62 frames: 41 passes and a third, with no drift
  EXPECT_NEAR(car.local_position().x, 1.0f / 3.0f, kTol);
}

TEST(Tween, ScaleFromJumpsAtOnceAndReturnsToTheScaleItHad) {
  TestWorld w;
  w.load(kOneObject);
  engine::SceneObject& car = w.object("car");
  car.set_local_scale({0.1f, 0.1f, 1});
  // The given scale is applied during the call, before any frame, and the scale the object had
  // becomes the target. Halfway, x is (2 + 0.1) / 2 = 1.05.
  engine::tweens(w.engine()).scale_from(car, {2, 4}, settings(0.5f));
  EXPECT_EQ(car.local_scale().x, 2.0f);
  EXPECT_EQ(car.local_scale().y, 4.0f);
  w.frames(15);
  EXPECT_NEAR(car.local_scale().x, 1.05f, kTol);
  w.frames(15);
  EXPECT_EQ(car.local_scale().x, 0.1f);
  EXPECT_EQ(car.local_scale().y, 0.1f);
  EXPECT_EQ(car.local_scale().z, 1.0f);
}

TEST(Tween, ShakeStaysWithinItsAmountShrinksAndRepeatsInPingPong) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "tool", "rotation": 10, "components": [{"type": "Scale_script", "rot_z": 15}]}]})");
  w.frames(1);
  const engine::SceneObject& tool = w.object("tool");
  float early = 0.0f, late = 0.0f;
  for (int pass = 0; pass < 3; ++pass) {
    // One pass of the shake lasts 36 frames, and the object must be back at its starting 10
    // degrees at the end of each.
    for (int f = 1; f <= 36; ++f) {
      w.frames(1);
      // The difference is wrapped so that an angle just across a full turn, such as 359 for -1,
      // counts as a small offset.
      const float off = std::fabs(engine::wrap_degrees(tool.local_euler().z - 10.0f));
      EXPECT_LE(off, 15.0f + kTol);
      // Compares the largest swing in the first third of the pass with that in its last six
      // frames, which shows the shake dying down. The lower bound on `early` below rules out a
      // tool that never moved.
      if (pass == 0 && f <= 12) early = std::max(early, off);
      if (pass == 0 && f > 30) late = std::max(late, off);
    }
    EXPECT_NEAR(engine::wrap_degrees(tool.local_euler().z - 10.0f), 0.0f, kTol) << "back at the start, pass " << pass;
  }
  EXPECT_GT(early, 5.0f);
  EXPECT_LT(late, early / 2.0f);
  EXPECT_TRUE(engine::tweens(w.engine()).is_tweening(tool));
}

TEST(Tween, ShakeRepeatsExactlyForTheSameSeed) {
  // Each call builds a new world, so both runs start from the same random state; without that the
  // two lists could not be expected to match exactly.
  auto angles = [] {
    TestWorld w;
    w.load(R"({"objects": [{"id": "tool", "components": [{"type": "Scale_script", "rot_z": 20}]}]})");
    std::vector<float> out;
    for (int i = 0; i < 40; ++i) {
      w.frames(1);
      out.push_back(w.object("tool").local_euler().z);
    }
    return out;
  };
  EXPECT_EQ(angles(), angles());
}

TEST(Tween, EndsWithItsObject) {
  TestWorld w;
  w.load(kOneObject);
  auto& tw = engine::tweens(w.engine());
  // Both tweens loop and would not end by themselves, so a count of 0 can only come from
  // destroying the objects. It is checked before the next frame because removal must not wait for
  // a step.
  tw.scale_to(w.object("part"), {2, 2}, settings(1.0f, LoopMode::PingPong));
  tw.scale_to(w.object("car"), {2, 2}, settings(1.0f, LoopMode::Loop));
  w.frames(2);
  EXPECT_EQ(tw.count(), 2u);
  w.engine().destroy(w.object("car"));  // and its child
  EXPECT_EQ(tw.count(), 0u);
  w.frames(2);
  EXPECT_TRUE(w.errors().empty());
}

// Tweens find their objects by slot and generation: a new object in the slot
// of a freed one is not theirs.
TEST(Tween, AnObjectMadeInTheSlotOfAFreedOneIsNotTheTweensObject) {
  TestWorld w;
  w.load(kOneObject);
  auto& tw = engine::tweens(w.engine());
  engine::SceneObject& old_one = w.engine().create_object("old");
  // Copied while the object is alive, because the reference must not be used after the object is
  // freed.
  const engine::ObjectHandle old_handle = old_one.handle();
  const engine::TweenId id = tw.scale_to(old_one, {3, 3}, settings(1.0f, LoopMode::Loop));
  tw.pause_all(old_one);  // a paused tween is not stepped, so it outlives its object
  w.engine().destroy(old_one);
  w.frames(1);  // freed at the end of the frame
  engine::SceneObject& new_one = w.engine().create_object("new");
  // If the slot were not reused, the checks below would pass without testing the generation at
  // all.
  ASSERT_EQ(new_one.handle().slot, old_handle.slot) << "the fixture must reuse the slot";
  EXPECT_EQ(w.engine().resolve(old_handle), nullptr);
  EXPECT_FALSE(tw.is_running(id));
  EXPECT_EQ(tw.count(), 0u);
  EXPECT_FALSE(tw.is_tweening(new_one));
  // Had the old tween matched by slot alone, this would wake it, and the new object's scale would
  // leave 1 during the next 30 frames.
  tw.resume_all(new_one);
  w.frames(30);
  EXPECT_EQ(new_one.local_scale(), (engine::Vec3{1, 1, 1}));
}

TEST(Tween, NoTimeOrNoSpeedLandsOnTheTargetAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Zero, negative and NaN are tried both as a duration and as a speed. PingPong would otherwise
  // repeat without end, so the tween must also be gone after one frame.
  for (const float d : {0.0f, -1.0f, nan}) {
    for (const bool by_speed : {false, true}) {
      TestWorld w;
      w.load(kOneObject);
      TweenSettings s = settings(d, LoopMode::PingPong);
      s.by_speed = by_speed;
      engine::SceneObject& car = w.object("car");
      // Axes{} selects x, y and z: all three coordinates reach the target.
      engine::tweens(w.engine()).move_to(car, {5, 6, 7}, Axes{}, Space::Local, s);
      w.frames(1);
      EXPECT_EQ(car.local_position(), (engine::Vec3{5, 6, 7})) << d << " " << by_speed;
      EXPECT_FALSE(engine::tweens(w.engine()).is_tweening(car));
    }
  }
}

TEST(Tween, EasingCurvesByNameLandExactlyOnTheirEnds) {
  // Runs over the engine's own name table, so a curve added there is checked without touching this
  // test. Exact equality matters because finished tweens are expected to sit precisely on their
  // target.
  for (const auto& [name, value] : engine::ease_names()) {
    const auto e = static_cast<Ease>(value);
    EXPECT_EQ(engine::ease_value(e, 0.0f), 0.0f) << name;
    EXPECT_EQ(engine::ease_value(e, 1.0f), 1.0f) << name;
  }
  struct Case {
    Ease ease;
    float t, value;
  };
  // Worked by hand: EaseOutExpo at 0.5 is 1 - 2^-5 = 0.96875, EaseInOutSine at 0.25 is (1 - cos
  // 45°) / 2 = 0.1464466, and EaseInQuad is 0.5 squared.
  for (const Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::EaseOutExpo, 0.5f, 0.96875f},
                       Case{Ease::EaseInOutSine, 0.5f, 0.5f}, Case{Ease::EaseInOutSine, 0.25f, 0.1464466f},
                       Case{Ease::EaseInQuad, 0.5f, 0.25f}}) {
    EXPECT_NEAR(engine::ease_value(c.ease, c.t), c.value, 1e-5f) << c.t;
  }
  // Results are not confined to 0..1, so code that uses a curve must accept values past the
  // target.
  EXPECT_GT(engine::ease_value(Ease::EaseOutBack, 0.7f), 1.0f) << "overshoots";
}

}  // namespace
}  // namespace taxi_test
