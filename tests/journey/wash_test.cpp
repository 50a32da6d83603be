// The shipped wash scene played through the frame loop with the scripted
// pointer, as a child would: press a tool, drag it over its targets or hold
// it on the taxi, let go. The player reads what to do from the scene (which
// tools are shown, which targets are live), so a phase whose tool or
// targets never appear, or a value that cannot be reached, fails here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/project.h"
#include "platform/physics/box_collider.h"
#include "platform/render/frame_list.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"
#include "platform/audio/audio_source.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "scenes/bar_obj.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kFinal = 95;
constexpr float kGlideStep = 0.2f;  // world units the finger moves per frame

bool live_box(const SceneObject& o) {
  const auto* box = o.get<engine::BoxCollider>();
  return o.is_active_in_hierarchy() && box && box->is_live();
}

// The shipped project and the wash scene, with the chosen car.
class Wash {
 public:
  explicit Wash(int car) {
    w_.project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    SelectionScene::carvalue = car;
    loaded_ = w_.engine().load_scene_now("Scene3") && w_.engine().load_problems().empty();
    for (const auto& problem : w_.engine().load_problems()) ADD_FAILURE() << problem;
    w_.frames(1);
  }

  bool loaded() const { return loaded_; }
  TestWorld& world() { return w_; }
  engine::Engine& engine() { return w_.engine(); }
  int val() const { return TriggerScript::val; }
  float fill() { return w_.component<engine::UiImage>("bar_fill").fill_amount(); }
  double now() { return engine().clock().time(); }

  SceneObject& named(const std::string& name) {
    SceneObject* o = engine().find_active(name);
    if (!o) throw std::runtime_error("no active object named '" + name + "'");
    return *o;
  }

  // --- the finger ---
  Vec2 finger() {
    const engine::Vec3 p = engine::pointer(engine()).world_point(engine());
    return {p.x, p.y};
  }
  void send(engine::PointerEvent::Kind kind, Vec2 at) { pointer_frame(engine(), kind, at); }
  void press(const SceneObject& tool) {
    const engine::Vec3 p = tool.world_position();
    send(engine::PointerEvent::Kind::Down, {p.x, p.y});
  }
  void release() { send(engine::PointerEvent::Kind::Up, finger()); }
  // Stops early once `reached` holds.
  void glide_to(Vec2 goal, const std::function<bool()>& reached = nullptr) {
    while (!(reached && reached())) {
      const Vec2 at = finger();
      const float dx = goal.x - at.x, dy = goal.y - at.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d <= kGlideStep) {
        send(engine::PointerEvent::Kind::Move, goal);
        return;
      }
      send(engine::PointerEvent::Kind::Move, {at.x + dx / d * kGlideStep, at.y + dy / d * kGlideStep});
    }
  }
  // Moves the held tool so that its collider's centre lands on `target`
  // (only sideways for a tool that slides).
  void bring(const SceneObject& tool, Vec2 target, const std::function<bool()>& reached = nullptr) {
    const engine::Vec3 p = tool.world_position();
    const auto& box = *tool.get<engine::BoxCollider>();
    const Vec2 from = finger();
    Vec2 goal{target.x - (p.x + box.center.x - from.x), target.y - (p.y + box.center.y - from.y)};
    if (tool.has<DragScript2>()) goal.y = from.y;
    glide_to(goal, reached);
  }
  void bring(const SceneObject& tool, const SceneObject& target, const std::function<bool()>& reached = nullptr) {
    const engine::Vec3 p = target.world_position();
    bring(tool, Vec2{p.x, p.y}, reached);
  }

  // --- what the scene shows ---
  std::vector<SceneObject*> shown_tools() {
    std::vector<SceneObject*> out;
    for (const auto& o : engine().objects()) {
      if (!live_box(*o)) continue;
      const auto* drag = o->get<Drag>();
      const auto* slide = o->get<DragScript2>();
      if ((drag && drag->is_live()) || (slide && slide->is_live())) out.push_back(o.get());
    }
    return out;
  }
  // Live counting targets that match this tool.
  std::vector<SceneObject*> targets_of(const std::string& tool) {
    std::vector<SceneObject*> out;
    for (const auto& o : engine().objects()) {
      const auto* t = o->get<TriggerScript>();
      if (t && t->is_live() && t->child_name == tool && live_box(*o)) out.push_back(o.get());
    }
    return out;
  }
  SceneObject* hold_area_of(const std::string& tool) {
    for (const auto& o : engine().objects()) {
      if (!live_box(*o)) continue;
      for (const TriggerScriptExtra* t : o->get_all<TriggerScriptExtra>()) {
        if (t->is_live() && t->barflag && t->child_name == tool) return o.get();
      }
    }
    return nullptr;
  }
  // A tool's guiding hand is a shown "ui/hand" sprite on one of its
  // children, or beside it in its own group.
  bool hand_shown(const SceneObject& tool) {
    auto is_hand = [](const SceneObject* o) {
      const auto* s = o->get<engine::SpriteRenderer>();
      return o->is_active_in_hierarchy() && s && s->is_live() && s->sprite == "ui/hand";
    };
    if (std::any_of(tool.children().begin(), tool.children().end(), is_hand)) return true;
    const SceneObject* group = tool.parent();
    return group && group->children().size() == 2 &&
           std::any_of(group->children().begin(), group->children().end(), is_hand);
  }

  int hands_shown() {
    int n = 0;
    for (const auto& o : engine().objects()) {
      const auto* s = o->get<engine::SpriteRenderer>();
      if (o->is_active_in_hierarchy() && s && s->is_live() && s->sprite == "ui/hand") ++n;
    }
    return n;
  }

  // --- playing ---
  // Drags the tool over every live target it matches, one after the other.
  void rub(SceneObject& tool) {
    press(tool);
    for (int guard = 0; guard < 100; ++guard) {
      const auto targets = targets_of(tool.name());
      if (targets.empty() || !tool.is_active_in_hierarchy()) break;
      bring(tool, *targets.front());
      if (!targets_of(tool.name()).empty() && targets_of(tool.name()).front() == targets.front()) {
        ADD_FAILURE() << tool.name() << " over " << targets.front()->name() << " did not count (val " << val() << ")";
        break;
      }
    }
    release();
  }
  // Holds the tool on its area of the taxi until the counter moves on.
  void hold(SceneObject& tool, const SceneObject& area, double max_seconds = 6.0) {
    const int before = val();
    press(tool);
    bring(tool, area);
    const double until = now() + max_seconds;
    while (val() == before && now() < until) w_.frames(1);
    release();
  }
  // One move of the child: the first shown tool with live targets is rubbed
  // over them, else the first with a held step is held; the one guiding
  // hand shown is on it. Returns its name.
  std::string play_one() {
    const auto tools = shown_tools();
    for (SceneObject* t : tools) {
      if (targets_of(t->name()).empty()) continue;
      EXPECT_TRUE(hand_shown(*t)) << "no guiding hand on " << t->name() << " at " << val();
      EXPECT_EQ(hands_shown(), 1) << "at " << val();
      const std::string name = t->name();
      rub(*t);
      return name;
    }
    for (SceneObject* t : tools) {
      SceneObject* area = hold_area_of(t->name());
      if (!area) continue;
      EXPECT_TRUE(hand_shown(*t)) << "no guiding hand on " << t->name() << " at " << val();
      EXPECT_EQ(hands_shown(), 1) << "at " << val();
      const std::string name = t->name() + " held";
      hold(*t, *area);
      return name;
    }
    return {};
  }
  // Plays until the counter reaches `goal`; every move must move it on.
  std::vector<std::string> play_until(int goal) {
    std::vector<std::string> moves;
    while (val() < goal) {
      const int before = val();
      const std::string move = play_one();
      if (move.empty() || val() <= before) {
        ADD_FAILURE() << "stuck at " << before << (move.empty() ? ": nothing to do" : " after " + move);
        break;
      }
      moves.push_back(move);
    }
    return moves;
  }

 private:
  TestWorld w_;
  bool loaded_ = false;
};

std::vector<std::string> lines_starting(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : log) {
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  }
  return out;
}

class WashPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(WashPlaythrough, EveryPhaseInOrderToTheFinaleAndOnToTheRepair) {
  Wash wash(GetParam());
  ASSERT_TRUE(wash.loaded());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(wash.world().object("car" + std::to_string(i)).is_active_self(), i == GetParam());

  const auto moves = wash.play_until(kFinal);
  EXPECT_EQ(moves, (std::vector<std::string>{"Hose", "Sponge", "SoapBottle held", "FoamBrush", "Shower held",
                                             "WaterSlider", "Dryer held", "PolishCloth", "Dryer", "Dryer held"}));
  ASSERT_EQ(wash.val(), kFinal);
  const auto log = wash.world().take_log();
  EXPECT_EQ(lines_starting(log, "Trigger Value ="),
            (std::vector<std::string>{"Trigger Value =3", "Trigger Value =17", "Trigger Value =18",
                                      "Trigger Value =57", "Trigger Value =58", "Trigger Value =85",
                                      "Trigger Value =86", "Trigger Value =93", "Trigger Value =95"}));
  EXPECT_THAT(log, ::testing::Contains("Last Tool"));
  EXPECT_TRUE(wash.world().object("gleam").is_active_self());

  // The finale's event moves on to the repair by itself.
  const double finale = wash.now();
  while (wash.engine().scene_name() == "Scene3" && wash.now() < finale + 6.0) wash.world().frames(1);
  EXPECT_EQ(wash.engine().scene_name(), "Scene2");
  EXPECT_NEAR(wash.now() - finale, 4.0, 0.1);
  EXPECT_THAT(wash.world().errors(), ::testing::IsEmpty());
  RecordProperty("simulated_seconds", std::to_string(wash.now()));
}

INSTANTIATE_TEST_SUITE_P(Cars, WashPlaythrough, ::testing::Range(0, 9));

// Every phase's pictures (the taxi, the mud, the dirt, the foam, the
// sparkles, the floor) answer a finger's press at once, and a press counts nothing.
TEST(WashScene, EveryPhasesPicturesAnswerAPressAndCountNothing) {
  Wash wash(5);
  ASSERT_TRUE(wash.loaded());
  int pressed = 0;
  for (int move = 0; wash.val() < kFinal && move < 12; ++move) {
    SCOPED_TRACE("at " + std::to_string(wash.val()));
    wash.world().seconds(1.0);  // the phase's star flash is over and its tools have arrived
    std::vector<std::pair<std::string, engine::Vec2>> points = {{"the floor", {5.0f, -4.6f}}};
    for (const Thing& t : visible_things(wash.engine())) {
      if (const auto at = centre_now(wash.engine(), t)) points.push_back({t.name, *at});
    }
    for (const auto& [name, at] : points) {
      const SceneObject* hit = engine::pointer(wash.engine()).hit_test(wash.engine(), at);
      if (hit && is_control(*hit)) continue;
      ++pressed;
      const int before = wash.val();
      const PressWatch w = press_and_watch(wash.engine(), at);
      EXPECT_FALSE(w.taker.empty()) << "a press on " << name << " reaches nothing";
      EXPECT_TRUE(w.answered) << "a press on " << name << " (taken by '" << w.taker << "') gives no sound and no motion";
      EXPECT_TRUE(w.voices.empty()) << name << " answers with a voice";
      EXPECT_FALSE(w.counters_moved) << "a press on " << name << " moved a counter";
      EXPECT_EQ(wash.val(), before);
    }
    if (wash.play_one().empty()) break;
  }
  EXPECT_EQ(wash.val(), kFinal) << "the presses left the wash playable to its end";
  EXPECT_GT(pressed, 100);
  RecordProperty("pictures_pressed", std::to_string(pressed));
  EXPECT_THAT(wash.world().errors(), ::testing::IsEmpty());
}

TEST(WashScene, ShowsOnlyTheChosenTaxi) {
  for (int car = 0; car < 9; ++car) {
    Wash wash(car);
    ASSERT_TRUE(wash.loaded());
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(wash.world().object("car" + std::to_string(i)).is_active_in_hierarchy(), i == car) << car;
    }
  }
}

TEST(WashScene, ATargetCountsOnceHoweverOftenItIsTouched) {
  Wash wash(2);
  wash.play_until(3);
  ASSERT_EQ(wash.val(), 3);
  wash.world().take_log();
  SceneObject& sponge = wash.named("Sponge");
  const engine::Vec3 spot = wash.named("Dirt6").world_position();
  const Vec2 above{spot.x, 3.0f};
  // Down onto the spot from above the taxi; the big sponge takes its
  // neighbours with it.
  wash.press(sponge);
  wash.bring(sponge, above);
  wash.bring(sponge, Vec2{spot.x, spot.y});
  const int first = wash.val();
  EXPECT_GT(first, 3);
  EXPECT_FALSE(wash.world().object("dirt6/look").is_active_self());
  // The same way out and in again, then a new press along it.
  wash.bring(sponge, above);
  wash.bring(sponge, Vec2{spot.x, spot.y});
  wash.release();
  wash.press(sponge);
  wash.bring(sponge, above);
  wash.bring(sponge, Vec2{spot.x, spot.y});
  wash.world().frames(30);
  wash.release();
  EXPECT_EQ(wash.val(), first);
  std::vector<std::string> counted;
  for (int v = 4; v <= first; ++v) counted.push_back("count= " + std::to_string(v));
  EXPECT_EQ(lines_starting(wash.world().take_log(), "count= "), counted);
  // The rest still wait for the sponge, and finish the phase.
  EXPECT_EQ(wash.targets_of("Sponge").size(), static_cast<std::size_t>(16 - first));
  wash.play_until(17);
  EXPECT_EQ(wash.val(), 17);
}

// Tools of another phase, shown again by hand: none of them moves the
// counter or the bar.
TEST(WashScene, NoToolCountsOutsideItsOwnPhase) {
  Wash wash(5);
  wash.play_until(3);
  ASSERT_EQ(wash.val(), 3);

  // The hose, shown again in the sponge's phase, rubs every dirt spot in vain.
  SceneObject& hose = wash.world().object("hose");
  hose.set_active(true);
  wash.world().frames(1);
  wash.press(hose);
  for (SceneObject* spot : wash.targets_of("Sponge")) wash.bring(hose, *spot);
  wash.release();
  EXPECT_EQ(wash.val(), 3);
  EXPECT_EQ(wash.targets_of("Sponge").size(), 13u);
  hose.set_active(false);

  wash.play_until(17);
  ASSERT_EQ(wash.val(), 17);
  // The sponge, shown again by hand during the soap's held step: held on the
  // taxi, it does not fill the bar.
  SceneObject& sponge = wash.world().object("sponge");
  EXPECT_FALSE(sponge.is_active_in_hierarchy()) << "the sponge's step is done: it has left";
  sponge.set_active(true);
  wash.world().frames(1);
  wash.press(sponge);
  wash.bring(sponge, wash.named("CarHold"));
  wash.world().seconds(3);
  wash.release();
  EXPECT_EQ(wash.val(), 17);
  EXPECT_EQ(wash.fill(), 0.0f);
  sponge.set_active(false);

  wash.play_until(58);
  ASSERT_EQ(wash.val(), 58);
  // The foam brush, shown again by hand: swept across the rinse row, it rinses nothing.
  SceneObject& brush = wash.world().object("brush");
  EXPECT_FALSE(brush.is_active_in_hierarchy()) << "the brush's step is done: it has left";
  brush.set_active(true);
  wash.world().frames(1);
  const std::size_t rinse = wash.targets_of("WaterSlider").size();
  EXPECT_EQ(rinse, 26u);
  wash.press(brush);
  wash.bring(brush, Vec2{-3.2f, -1.0f});
  wash.bring(brush, Vec2{3.2f, -1.0f});
  wash.release();
  EXPECT_EQ(wash.val(), 58);
  EXPECT_EQ(wash.targets_of("WaterSlider").size(), rinse);
  brush.set_active(false);

  wash.play_until(kFinal);
  EXPECT_EQ(wash.val(), kFinal);
  EXPECT_THAT(wash.world().errors(), ::testing::IsEmpty());
}

TEST(WashScene, LettingGoMidBarPausesItAndTheNextHoldResumes) {
  Wash wash(1);
  wash.play_until(17);
  ASSERT_EQ(wash.val(), 17);
  SceneObject& soap = wash.named("SoapBottle");
  const SceneObject& area = wash.named("CarHold");

  wash.press(soap);
  wash.bring(soap, area);
  wash.world().seconds(1.0);
  wash.release();
  const float half = wash.fill();
  EXPECT_GT(half, 0.4f);
  EXPECT_LT(half, 0.7f);
  EXPECT_FALSE(barObj::barflag);

  wash.world().seconds(2.0);  // let go: the bar keeps its fill
  EXPECT_EQ(wash.fill(), half);
  EXPECT_EQ(wash.val(), 17);

  wash.world().take_log();
  wash.press(soap);
  wash.bring(soap, area, [] { return barObj::barflag; });
  const double back_on = wash.now();
  while (wash.val() == 17 && wash.now() < back_on + 3.0) wash.world().frames(1);
  wash.release();
  EXPECT_EQ(wash.val(), 18);
  // Only what was left of the two seconds, and no new start of the step.
  EXPECT_NEAR(wash.now() - back_on, 2.0 * (1.0 - half), 0.1);
  EXPECT_THAT(wash.world().take_log(), ::testing::Not(::testing::Contains("barflaghandle= True")));
}

// The dryer is held when the bar completes at 85, and the completion hides
// it mid-drag; when it comes back at 92 it must be on its shelf, not left on
// the taxi where it would start the last steps by itself.
TEST(WashScene, TheDryerHiddenWhileHeldComesBackOnItsShelf) {
  Wash wash(7);
  wash.play_until(85);
  ASSERT_EQ(wash.val(), 85);
  SceneObject& dryer = wash.named("Dryer");
  const engine::Vec3 home = dryer.world_position();
  wash.press(dryer);
  wash.bring(dryer, wash.named("CarHold"));
  while (wash.val() == 85) wash.world().frames(1);
  EXPECT_FALSE(wash.world().object("dryer").is_active_in_hierarchy());
  wash.release();

  wash.play_until(93);
  ASSERT_EQ(wash.val(), 93);
  const SceneObject& back = wash.named("Dryer");
  EXPECT_NEAR(back.world_position().x, home.x, 1e-3f);
  EXPECT_NEAR(back.world_position().y, home.y, 1e-3f);
  wash.world().seconds(1);
  EXPECT_EQ(wash.val(), 93);
  EXPECT_EQ(wash.fill(), 0.0f);
}

// A child who does anything: presses tools or the taxi, drags them all over,
// waits, lets go anywhere. Between bouts the player takes one proper move;
// it must always find one, and the wash must end.
TEST(WashScene, RandomTouchesNeverStrandTheWash) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Wash wash(static_cast<int>(seed) % 9);
    ASSERT_TRUE(wash.loaded());
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto anywhere = [&] { return Vec2{uniform(-9.0f, 9.0f), uniform(-4.8f, 5.0f)}; };
    // The finale sets the counter back to 0 on its way out; its log line stays.
    auto ended = [&] {
      const auto lines = wash.world().log().lines();
      return std::find(lines.begin(), lines.end(), "Last Tool") != lines.end();
    };
    for (int bout = 0; bout < 40 && !ended(); ++bout) {
      for (int gesture = 0; gesture < 6; ++gesture) {
        const auto tools = wash.shown_tools();
        Vec2 at = anywhere();
        if (!tools.empty() && uniform(0, 1) < 0.7f) {
          const engine::Vec3 p = tools[rng() % tools.size()]->world_position();
          at = {p.x, p.y};
        }
        wash.send(engine::PointerEvent::Kind::Down, at);
        for (int leg = static_cast<int>(rng() % 5); leg > 0; --leg) wash.glide_to(anywhere());
        wash.world().frames(static_cast<int>(rng() % 40));
        wash.release();
      }
      const int before = wash.val();
      if (ended()) break;
      ASSERT_FALSE(wash.play_one().empty()) << "nothing to do at " << before;
      ASSERT_GT(wash.val(), before);
    }
    if (!ended()) wash.play_until(kFinal);
    EXPECT_TRUE(ended());
    EXPECT_THAT(wash.world().errors(), ::testing::IsEmpty());
  }
}

// Tools a small finger must take: at least 140 px across and clear of the
// bottom 60 px of the 1920x1080 screen (100 px to the world unit).
TEST(WashScene, EveryToolIsBigEnoughAndAboveTheBottomEdge) {
  Wash wash(0);
  ASSERT_TRUE(wash.loaded());
  int tools = 0;
  for (const auto& o : wash.engine().objects()) {
    if (!o->has<Drag>() && !o->has<DragScript2>()) continue;
    ++tools;
    const auto& box = *o->get<engine::BoxCollider>();
    EXPECT_GE(box.size.x, 1.4f) << o->name();
    EXPECT_GE(box.size.y, 1.4f) << o->name();
    const engine::Vec3 p = o->world_position();
    EXPECT_GT(p.y + box.center.y - box.size.y / 2, -5.4f + 0.6f) << o->name();
    EXPECT_LT(std::abs(p.x) + box.size.x / 2, 9.6f) << o->name();
  }
  EXPECT_EQ(tools, 8);
}

// Whether the tool's picture is drawn under this world point now: the tool
// itself, or whatever stands in for it once its step has hidden it.
bool picture_under(engine::Engine& e, const std::string& sprite, Vec2 at) {
  taxi_test::DrawnNow list(e);
  return std::any_of(list.items().begin(), list.items().end(), [&](const engine::DrawItem& item) {
    return taxi_test::shown_picture(item) == sprite && engine::bounds_of(item.quad).contains(at);
  });
}

// A dragged tool stays under the finger from the press on: at every step of
// the wash each shown tool, pressed at its centre and near each edge of its
// box and carried a little, keeps the finger on the same point of it; and a
// tool held on the taxi until its step ends (and hides it) still shows under
// the finger until the finger lifts.
TEST(WashScene, EveryToolStaysUnderTheFingerFromThePressOn) {
  Wash wash(3);
  ASSERT_TRUE(wash.loaded());
  int checked = 0, held_to_the_end = 0;
  for (int move = 0; wash.val() < kFinal && move < 12; ++move) {
    wash.world().seconds(1.2);  // the step's tools have arrived and a slid tool is home
    for (SceneObject* tool : wash.shown_tools()) {
      const auto& box = *tool->get<engine::BoxCollider>();
      const Vec2 half{box.size.x / 2 - 0.1f, box.size.y / 2 - 0.1f};
      for (const Vec2 at : {Vec2{0, 0}, Vec2{half.x, 0}, Vec2{-half.x, 0}, Vec2{0, half.y}, Vec2{0, -half.y}}) {
        SCOPED_TRACE(tool->name() + " at " + std::to_string(wash.val()) + ", pressed " + std::to_string(at.x) + ", " +
                     std::to_string(at.y));
        const engine::Vec3 p = tool->world_position();
        const Vec2 press{p.x + box.center.x + at.x, p.y + box.center.y + at.y};
        const int before = wash.val();
        wash.send(engine::PointerEvent::Kind::Down, press);
        const engine::Vec3 grabbed = tool->world_position();
        const Vec2 hold{grabbed.x - press.x, grabbed.y - press.y};
        EXPECT_NEAR(hold.x, p.x - press.x, 0.3f) << "the press moved the tool away from the finger";
        EXPECT_NEAR(hold.y, p.y - press.y, 0.3f) << "the press moved the tool away from the finger";
        for (int k = 1; k <= 6; ++k) {
          const Vec2 f{press.x - 0.1f * k, press.y + 0.05f * k};
          wash.send(engine::PointerEvent::Kind::Move, f);
          const engine::Vec3 now = tool->world_position();
          EXPECT_NEAR(now.x - f.x, hold.x, 0.02f) << "frame " << k;
          if (!tool->has<DragScript2>()) {
            EXPECT_NEAR(now.y - f.y, hold.y, 0.02f) << "frame " << k;
          }
        }
        wash.release();
        wash.world().seconds(1.2);
        ++checked;
        EXPECT_EQ(wash.val(), before);
      }
    }
    const int before = wash.val();
    // A held step: held on its area to its end, then carried on a little, not let go.
    for (SceneObject* tool : wash.shown_tools()) {
      SceneObject* area = wash.hold_area_of(tool->name());
      if (!area || !wash.targets_of(tool->name()).empty()) continue;
      SCOPED_TRACE(tool->name() + " held from " + std::to_string(before));
      const std::string sprite = tool->get<engine::SpriteRenderer>()->sprite;
      wash.press(*tool);
      wash.bring(*tool, *area);
      const double until = wash.now() + 6.0;
      while (wash.val() == before && wash.now() < until) wash.world().frames(1);
      ASSERT_GT(wash.val(), before);
      Vec2 f = wash.finger();
      for (int k = 0; k < 20; ++k) {
        f = {f.x + 0.05f, f.y};
        wash.send(engine::PointerEvent::Kind::Move, f);
        EXPECT_TRUE(picture_under(wash.engine(), sprite, f)) << "frame " << k << " after the step's end";
      }
      wash.release();
      wash.world().seconds(0.5);
      EXPECT_FALSE(picture_under(wash.engine(), sprite, f)) << "the picture stays after the finger lifted";
      ++held_to_the_end;
      break;
    }
    if (wash.val() == before && wash.play_one().empty()) break;
  }
  EXPECT_EQ(wash.val(), kFinal);
  EXPECT_GT(checked, 40);
  EXPECT_EQ(held_to_the_end, 4);
}

// The wash bar as the child sees it: the share of its row that is drawn
// green, on the game's own offscreen picture.
float drawn_fill(engine::sdl::OffscreenTarget& target) {
  target.draw();
  constexpr int kLeft = 662, kWidth = 596, kRow = 100;  // the fill's place at 1920x1080, below its highlight
  int green = 0;
  for (int x = kLeft; x < kLeft + kWidth; ++x) {
    const engine::sdl::Rgba c = target.pixel(x, kRow);
    green += c.g > c.r + 40 && c.g > c.b + 40;
  }
  return static_cast<float>(green) / kWidth;
}

int stars_lit(TestWorld& w) {
  int lit = 0;
  for (int i = 0; i < 8; ++i) lit += w.component<engine::SpriteRenderer>("step_star" + std::to_string(i)).sprite == "ui/star";
  return lit;
}

// Each of the four held steps fills the bar on screen over its two seconds
// (a quarter, a half, three quarters on the way), and the row of stars under
// it lights one star, with a sound, as each tool's step ends.
TEST(WashScene, EachHeldStepFillsTheBarOnScreenAndEachStepLightsAStar) {
  Wash wash(4);
  ASSERT_TRUE(wash.loaded());
  engine::sdl::PainterOptions options;
  options.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets/sprites";
  engine::sdl::OffscreenTarget target(wash.engine(), 1920, 1080, options);
  const int ends[] = {3, 17, 18, 57, 58, 85, 86, 93};
  auto due = [&](int val) { return static_cast<int>(std::count_if(std::begin(ends), std::end(ends), [&](int e) { return val >= e; })); };
  int holds = 0;
  EXPECT_EQ(stars_lit(wash.world()), 0);
  while (wash.val() < kFinal) {
    const int before = wash.val();
    const int lit_before = stars_lit(wash.world());
    bool held = false;
    for (SceneObject* tool : wash.shown_tools()) {
      SceneObject* area = wash.hold_area_of(tool->name());
      if (!area || !wash.targets_of(tool->name()).empty()) continue;
      SCOPED_TRACE(tool->name() + " held at " + std::to_string(before));
      wash.press(*tool);
      wash.bring(*tool, *area, [] { return barObj::barflag; });
      // The last one starts where the dryer's pass over the shine spot left it.
      const float from = drawn_fill(target);
      if (before < 94) {
        EXPECT_LT(from, 0.04f) << "the bar starts empty";
      }
      const double start = wash.now();
      for (const double at : {0.5, 1.0, 1.5}) {
        while (wash.now() < start + at) wash.world().frames(1);
        const float shown = drawn_fill(target);
        EXPECT_NEAR(shown, std::min(1.0, from + at / 2.0), 0.08) << at << " s into the hold";
        EXPECT_NEAR(shown, wash.fill(), 0.05) << at << " s into the hold";
      }
      while (wash.val() == before && wash.now() < start + 3.0) wash.world().frames(1);
      wash.release();
      held = true;
      ++holds;
      break;
    }
    if (!held) wash.play_one();
    ASSERT_GT(wash.val(), before) << "stuck";
    EXPECT_EQ(stars_lit(wash.world()), due(wash.val())) << "at " << wash.val();
    if (due(wash.val()) > lit_before) {
      EXPECT_TRUE(wash.world().component<engine::AudioSource>("step_stars").is_playing()) << "a star lit in silence at " << wash.val();
    }
  }
  EXPECT_EQ(holds, 4);
  EXPECT_EQ(stars_lit(wash.world()), 8);
}

// What the taxi's part of the picture shows: mud, foam and sparkle pixels,
// by the colours of their art.
struct CarLook {
  int mud = 0, foam = 0, shine = 0;
};

CarLook car_look(engine::sdl::OffscreenTarget& target) {
  target.finish_rasters();
  target.draw();
  // The taxi at (0, -1) and its spots: x -3.2..3.2, y -2.6..0.7 in world units.
  CarLook look;
  for (int y = 470; y < 800; ++y) {
    for (int x = 640; x < 1280; ++x) {
      const engine::sdl::Rgba c = target.pixel(x, y);
      // Mud's browns keep green at about two thirds of red and blue under a
      // half; foam shows its grey-blue outline (the wall's blues, the taxi's
      // whites and the shine's glow are none of these).
      const bool brown = c.r > 60 && c.r < 190 && c.g > 0.55f * c.r && c.g < 0.72f * c.r && c.b < 0.5f * c.r;
      auto close_to = [&c](int r, int g, int b) { return std::abs(c.r - r) < 10 && std::abs(c.g - g) < 10 && std::abs(c.b - b) < 10; };
      look.mud += brown;
      look.foam += close_to(0x8f, 0xb8, 0xd8);
      look.shine += close_to(0xff, 0xe0, 0x66);  // a sparkle, lit
    }
  }
  return look;
}

// Each step's result looks like its step on the drawn picture of the taxi:
// the hose and the sponge only take mud away, the soap and the brush lay
// foam, the shower and the slider rinse it, the cloth lights the sparkles;
// and once a step is done its tool is no longer drawn anywhere.
TEST(WashScene, EachStepsResultLooksLikeItsStepAndItsToolLeaves) {
  Wash wash(0);
  ASSERT_TRUE(wash.loaded());
  engine::sdl::PainterOptions options;
  options.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets/sprites";
  engine::sdl::OffscreenTarget target(wash.engine(), 1920, 1080, options);
  enum Way { kLess, kMore, kNotMore, kAny };
  struct Step {
    const char* move;
    Way mud, foam;
    int ends_at;  // the counter once its move is played
    Way shine = kAny;
  };
  const std::vector<Step> steps = {
      {"Hose", kLess, kNotMore, 3},           {"Sponge", kLess, kNotMore, 17},
      {"SoapBottle held", kNotMore, kMore, 18}, {"FoamBrush", kNotMore, kMore, 57},
      {"Shower held", kNotMore, kLess, 58},   {"WaterSlider", kNotMore, kLess, 85},
      {"Dryer held", kNotMore, kNotMore, 86}, {"PolishCloth", kNotMore, kNotMore, 93, kMore},
  };
  // A tool's picture, and the counter from which its work is done.
  const std::vector<std::pair<std::string, int>> done_from = {
      {"wash/hose", 3},         {"wash/sponge", 17},       {"wash/soap_bottle", 18}, {"wash/foam_brush", 57},
      {"wash/shower", 58},      {"wash/water_slider", 85}, {"wash/polish_cloth", 93}, {"wash/dryer", 95}};
  auto check = [](Way way, int before, int after, const char* what) {
    switch (way) {
      case kLess: EXPECT_LT(after, before) << what; break;
      case kMore: EXPECT_GT(after, before) << what; break;
      case kNotMore: EXPECT_LE(after, before) << what; break;
      case kAny: break;
    }
  };
  auto no_finished_tool = [&] {
    wash.world().seconds(1.5);  // the tool is home and the step's splashes have settled
    DrawnNow list(wash.engine());
    for (const auto& [sprite, from] : done_from) {
      if (wash.val() < from) continue;
      for (const engine::DrawItem& item : list.items()) {
        EXPECT_NE(shown_picture(item), sprite) << "drawn at " << wash.val() << ", its step done";
      }
    }
  };
  no_finished_tool();
  CarLook last = car_look(target);
  EXPECT_GT(last.mud, 2000) << "the taxi comes in muddy";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.move);
    EXPECT_EQ(wash.play_one(), step.move);
    ASSERT_EQ(wash.val(), step.ends_at);
    no_finished_tool();
    const CarLook now = car_look(target);
    check(step.mud, last.mud, now.mud, "mud");
    check(step.foam, last.foam, now.foam, "foam");
    check(step.shine, last.shine, now.shine, "sparkles");
    last = now;
  }
  EXPECT_LT(last.mud, 100) << "the taxi leaves clean";
  EXPECT_LT(last.foam, 100) << "the taxi leaves rinsed";
  wash.play_until(kFinal);
  no_finished_tool();
}

// The floor's mud stays until a tool washes it: the hose's phase ends with
// it still there, and the sponge or later the shower wipes it off without counting.
TEST(WashScene, TheFloorsMudWaitsForATool) {
  Wash wash(6);
  ASSERT_TRUE(wash.loaded());
  auto mud_drawn_at = [&](const std::string& puddle) {
    const engine::Vec3 p = wash.world().object(puddle).world_position();
    return picture_under(wash.engine(), "wash/mud_patch", Vec2{p.x, p.y});
  };
  // The hose on the taxi's two mud patches only.
  SceneObject& hose = wash.named("Hose");
  wash.press(hose);
  wash.bring(hose, wash.world().object("mud0"));
  wash.bring(hose, wash.world().object("mud1"));
  wash.release();
  ASSERT_EQ(wash.val(), 3);
  wash.world().seconds(1.0);
  EXPECT_TRUE(mud_drawn_at("puddle_a"));
  EXPECT_TRUE(mud_drawn_at("puddle_b"));
  SceneObject& sponge = wash.named("Sponge");
  wash.press(sponge);
  wash.bring(sponge, wash.world().object("puddle_a"));
  wash.release();
  wash.world().seconds(1.0);
  EXPECT_FALSE(mud_drawn_at("puddle_a"));
  EXPECT_TRUE(mud_drawn_at("puddle_b"));
  EXPECT_EQ(wash.val(), 3);
  // Still there when the shower comes, which rinses it, again counting nothing.
  wash.play_until(57);
  ASSERT_EQ(wash.val(), 57);
  EXPECT_TRUE(mud_drawn_at("puddle_b"));
  SceneObject& shower = wash.named("Shower");
  wash.press(shower);
  wash.bring(shower, wash.world().object("puddle_b"));
  wash.release();
  wash.world().seconds(1.0);
  EXPECT_FALSE(mud_drawn_at("puddle_b"));
  EXPECT_EQ(wash.val(), 57);
}

// The soap lays foam only where it is rubbed, and the shower rinses only
// where it rains.
TEST(WashScene, SoapFoamLiesWhereTheSoapWasAndTheShowerRinsesItThere) {
  Wash wash(2);
  ASSERT_TRUE(wash.loaded());
  wash.play_until(17);
  ASSERT_EQ(wash.val(), 17);
  auto foamed = [&](int i) { return wash.world().component<engine::SpriteRenderer>("soap_foam" + std::to_string(i)).is_live(); };
  auto foamed_near = [&](float x, float reach) {
    std::vector<int> out;
    for (int i = 0; i < 21; ++i) {
      const engine::Vec3 p = wash.world().object("soap_foam" + std::to_string(i)).world_position();
      if (std::abs(p.x - x) < reach && foamed(i)) out.push_back(i);
    }
    return out;
  };
  for (int i = 0; i < 21; ++i) EXPECT_FALSE(foamed(i)) << i;
  // Carried over the roof and rubbed on the taxi's back half only.
  SceneObject& soap = wash.named("SoapBottle");
  wash.press(soap);
  wash.bring(soap, Vec2{-2.0f, 3.0f});
  wash.bring(soap, Vec2{-2.0f, -1.0f});
  wash.bring(soap, Vec2{-1.0f, -1.0f});
  wash.world().seconds(0.5);
  wash.release();
  EXPECT_GE(foamed_near(-1.5f, 0.8f).size(), 4u);
  EXPECT_TRUE(foamed_near(1.8f, 1.0f).empty()) << "foam where the soap never went";
  wash.play_until(57);
  ASSERT_EQ(wash.val(), 57);
  const std::size_t back = foamed_near(-1.5f, 0.8f).size();
  ASSERT_GT(back, 0u);
  SceneObject& shower = wash.named("Shower");
  wash.press(shower);
  wash.bring(shower, Vec2{-1.5f, 3.0f});
  wash.bring(shower, Vec2{-1.5f, -1.0f});
  wash.world().seconds(0.5);
  wash.release();
  EXPECT_LT(foamed_near(-1.5f, 0.8f).size(), back);
}

}  // namespace
}  // namespace taxi_test
