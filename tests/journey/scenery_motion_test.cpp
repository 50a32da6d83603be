// The things of the hand-written scenes' scenery answer a tap with a motion of
// their own, the one their data names: the sun spins, a cloud drifts, a tree
// sways, a window lights, a door opens, the garage door rolls, a map place
// hops or waves beside its press. Each is pressed where it is the frontmost
// thing, through the real pointer and the engine loop; within two frames the
// picture shows the named motion (the turned, moved or stretched picture, or
// the lit window drawn), the motion's own sound starts and no counter moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flow/parents_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/physics/box_collider.h"
#include "platform/object/scene_checker.h"
#include "platform/render/frame_list.h"
#include "platform/ui/ui_image.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/scenery_tap.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

struct Case {
  const char* scene;
  const char* thing;   // the object with the SceneryTap
  const char* motion;  // what its data names
  const char* button = nullptr;  // pressed instead of the thing's own box: the map place it answers beside
};

const Case kCases[] = {
    {"Splash", "Sun", "spin"},
    {"Splash", "CloudLeft", "drift"},
    {"Splash", "CloudRight", "drift"},
    {"Splash", "TreeLeft", "sway"},
    {"Splash", "TreeRight", "sway"},
    {"Loading", "FlagCloth", "wave"},
    {"Loading", "Moon", "bounce"},
    {"MainMenu", "Sun", "spin"},
    {"MainMenu", "CloudLeft", "drift"},
    {"MainMenu", "CloudRight", "drift"},
    {"MainMenu", "TreeLeft", "sway"},
    {"MainMenu", "TreeRight", "sway"},
    {"MainMenu", "HouseOrange", "light"},
    {"MainMenu", "HouseBlue", "light"},
    {"MainMenu", "HousePink", "light"},
    {"MainMenu", "HousePurple", "light"},
    {"MainMenu", "HouseTeal", "light"},
    {"MainMenu", "HouseRed", "light"},
    {"Garage", "GarageDoor", "roll"},
    {"Garage", "SideDoor", "open"},
    {"Garage", "FuseBox", "light"},
    {"Sleep", "GarageDoor", "roll"},
    {"Sleep", "SideDoor", "open"},
    {"Sleep", "FuseBox", "light"},
    {"CarSelection", "StageLightLeft", "light"},
    {"CarSelection", "StageLightMiddle", "light"},
    {"CarSelection", "StageLightRight", "light"},
    {"Reward", "Confetti0", "spin"},
    {"Reward", "Confetti1", "spin"},
    {"Reward", "Confetti2", "spin"},
    {"Reward", "Confetti3", "spin"},
    {"Reward", "Confetti4", "spin"},
    {"Reward", "Confetti5", "spin"},
    {"Reward", "Confetti6", "spin"},
    {"Reward", "Confetti7", "spin"},
    {"Reward", "Confetti8", "spin"},
    {"GameSelection", "TreeByThePark", "sway"},
    {"GameSelection", "TreeByTheZoo", "sway"},
    {"GameSelection", "TreeByTheShop", "sway"},
    {"GameSelection", "Place_houseMotion", "bounce", "Place_house"},
    {"GameSelection", "Place_schoolMotion", "wave", "Place_school"},
    {"GameSelection", "Place_parkMotion", "sway", "Place_park"},
    {"GameSelection", "Place_shopMotion", "spin", "Place_shop"},
    {"GameSelection", "Place_zooMotion", "bounce", "Place_zoo"},
    {"GameSelection", "Place_beachMotion", "wave", "Place_beach"},
};

const char* const kHandWritten[] = {"Splash",  "Loading", "MainMenu", "Garage", "CarSelection",
                                    "GameSelection", "Reward", "Sleep"};

double settle_of(const std::string& scene) { return scene == "Splash" ? 3.0 : scene == "Loading" ? 3.0 : 1.5; }

struct SceneRun {
  TempDir dir;
  MenusRun run{dir.path() / "settings.db"};
  explicit SceneRun(const std::string& scene, bool calm = false) {
    run.settings().set_int("panelobj", 1);  // the grown-ups agreed on an earlier run
    SelectionScene::carvalue = 3;
    run.start(scene);
    if (calm) parents::set_calm_motion(run.engine(), true);
    run.seconds(settle_of(scene));
  }
};

// The picture a look shows: its sprite's, or its canvas image's.
std::string picture_of(const engine::SceneObject& o) {
  if (const auto* r = o.get<engine::SpriteRenderer>()) return r->sprite;
  if (const auto* i = o.get<engine::UiImage>()) return i->sprite;
  for (const engine::SceneObject* child : o.children()) {
    const std::string p = picture_of(*child);
    if (!p.empty()) return p;
  }
  return {};
}

std::vector<engine::Quad> drawn(engine::Engine& e, const std::string& picture) {
  DrawnNow list(e);
  std::vector<engine::Quad> out;
  for (const auto& item : list.items()) {
    if (shown_picture(item) == picture) out.push_back(item.quad);
  }
  return out;
}

// Whether the quads of the picture show the motion: a turn, a move, a stretch,
// or (for a light or a door) one more of the shown picture drawn.
bool shows_motion(const std::string& motion, const std::vector<engine::Quad>& before, const std::vector<engine::Quad>& after) {
  if (motion == "light" || motion == "open") return after.size() > before.size();
  if (after.size() != before.size()) return false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const engine::Quad &a = before[i], &b = after[i];
    const bool turned = std::fabs(a.rotation - b.rotation) > 1e-4f;
    const bool moved = std::fabs(a.at.x - b.at.x) > 1e-4f || std::fabs(a.at.y - b.at.y) > 1e-4f;
    const bool stretched = std::fabs(a.size.y - b.size.y) > 1e-4f;
    if ((motion == "spin" || motion == "sway" || motion == "wave") && turned) return true;
    if (motion == "drift" && moved && std::fabs(a.at.x - b.at.x) > 1e-4f) return true;
    if (motion == "bounce" && std::fabs(a.at.y - b.at.y) > 1e-4f) return true;
    if (motion == "roll" && stretched && moved) return true;
  }
  return false;
}

// A point of the thing's own box where a press lands on it, in front of all else.
std::optional<engine::Vec2> own_point(engine::Engine& e, engine::SceneObject& o) {
  const auto* box = o.get<engine::BoxCollider>();
  if (!box) return std::nullopt;
  const engine::Vec3 c = o.world_position();
  for (int j = 0; j <= 8; ++j) {
    for (int i = 0; i <= 8; ++i) {
      // From the middle outwards, so the first point found is well inside.
      const float fx = ((i % 2 ? 1 : -1) * ((i + 1) / 2)) / 9.0f, fy = ((j % 2 ? 1 : -1) * ((j + 1) / 2)) / 9.0f;
      const engine::Vec2 at{c.x + box->center.x + fx * box->size.x, c.y + box->center.y + fy * box->size.y};
      // Clear of the forgiving reach round the buttons too: the press is the thing's wherever the finger lands near it.
      auto& pointer = engine::pointer(e);
      const float d = 0.45f;
      if (pointer.hit_test(e, at) == &o && pointer.hit_test(e, {at.x - d, at.y}) == &o && pointer.hit_test(e, {at.x + d, at.y}) == &o &&
          pointer.hit_test(e, {at.x, at.y - d}) == &o && pointer.hit_test(e, {at.x, at.y + d}) == &o) {
        return at;
      }
    }
  }
  return std::nullopt;
}

TEST(SceneryMotion, EveryThingOfTheScenesAnswersATapWithTheMotionItsDataNames) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.thing);
    SceneRun r(c.scene);
    engine::Engine& e = r.run.engine();
    engine::SceneObject* thing = e.find_active(c.thing);
    ASSERT_NE(thing, nullptr) << "no " << c.thing;
    auto* tap = thing->get<SceneryTap>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->motion, c.motion);
    auto* source = thing->get<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, SceneryTap::sound_of(c.motion));

    std::optional<engine::Vec2> at;
    if (c.button) {
      const engine::Vec3 p = r.run.named(c.button).world_position();
      at = engine::Vec2{p.x, p.y};
      ASSERT_EQ(engine::pointer(e).hit_test(e, *at), &r.run.named(c.button));
    } else {
      at = own_point(e, *thing);
      const engine::Vec3 mid = thing->world_position();
      const engine::SceneObject* there = engine::pointer(e).hit_test(e, {mid.x + thing->get<engine::BoxCollider>()->center.x, mid.y + thing->get<engine::BoxCollider>()->center.y});
      ASSERT_TRUE(at) << "nowhere on " << c.thing << "'s box does a press reach it (its middle goes to " << (there ? there->name() : std::string("nothing")) << ")";
    }
    const engine::SceneObject& look = tap->look.is_set() ? *tap->look : *thing;
    const std::string picture =
        tap->shown.is_set() && (tap->motion == "light" || tap->motion == "open") ? tap->shown->sprite : picture_of(look);
    ASSERT_FALSE(picture.empty());
    const auto before = drawn(e, picture);
    const auto plays = source->play_count();

    push_pointer(e, Kind::Down, *at);
    bool moved = false;
    for (int frame = 0; frame < 2 && !moved; ++frame) {
      e.run_frames(1);
      moved = shows_motion(c.motion, before, drawn(e, picture));
    }
    EXPECT_TRUE(moved) << "within two frames of the press the picture shows no " << c.motion << " of " << picture;
    EXPECT_GT(source->play_count(), plays) << "the " << c.motion << " made no sound";
    if (c.button) continue;  // the place's press goes on to choose it, as it did before
    push_pointer(e, Kind::Up, *at);
    e.run_seconds(2.0);
    at = own_point(e, *thing);
    ASSERT_TRUE(at);
    const PressWatch w = press_and_watch(e, *at);
    EXPECT_EQ(w.taker, c.thing);
    EXPECT_TRUE(w.answered);
    EXPECT_FALSE(w.counters_moved);
    EXPECT_TRUE(w.voices.empty()) << "answered with a voice";
    EXPECT_EQ(r.run.scene(), c.scene);
    EXPECT_TRUE(r.run.errors().empty()) << r.run.errors().front();
  }
}

// Every motion the hand-written scenes' data gives is one of the cases above,
// so a new one is pressed too.
TEST(SceneryMotion, EveryMotionInTheHandWrittenScenesIsPressedAbove) {
  std::set<std::string> listed;
  for (const Case& c : kCases) listed.insert(std::string(c.scene) + "/" + c.thing);
  for (const char* scene : kHandWritten) {
    SCOPED_TRACE(scene);
    SceneRun r(scene);
    for (SceneryTap* tap : r.run.engine().components_of<SceneryTap>()) {
      if (tap->motion == "sparkle") continue;
      EXPECT_TRUE(listed.count(std::string(scene) + "/" + tap->object().name())) << tap->object().name() << " is not pressed";
    }
  }
}

// Calm motion makes every swing smaller, and a light still lights.
TEST(SceneryMotion, CalmMotionMakesTheSwingsSmallerAndStillAnswers) {
  struct Calm {
    const char* scene;
    const char* thing;
  };
  for (const Calm& c : {Calm{"MainMenu", "Sun"}, Calm{"MainMenu", "TreeRight"}, Calm{"Splash", "CloudLeft"}}) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.thing);
    float widest[2] = {0.0f, 0.0f};
    for (const bool calm : {false, true}) {
      SceneRun r(c.scene, calm);
      engine::Engine& e = r.run.engine();
      engine::SceneObject& thing = r.run.named(c.thing);
      auto* tap = thing.get<SceneryTap>();
      ASSERT_NE(tap, nullptr);
      ASSERT_TRUE(tap->look.is_set());
      const engine::SceneObject& look = *tap->look;
      const engine::Vec3 rest_turn = look.local_euler(), rest_at = look.local_position();
      const auto at = own_point(e, thing);
      ASSERT_TRUE(at);
      push_pointer(e, Kind::Down, *at);
      for (int frame = 0; frame < 90; ++frame) {
        e.run_frames(1);
        const float swing = std::fabs(look.local_euler().z - rest_turn.z) + std::fabs(look.local_position().x - rest_at.x) * 100.0f;
        widest[calm] = std::max(widest[calm], swing);
      }
      push_pointer(e, Kind::Up, *at);
    }
    EXPECT_GT(widest[1], 0.0f) << "with calm motion the thing stands still";
    EXPECT_LT(widest[1], widest[0] * 0.5f) << "calm motion swings as far as the full one";
  }
  SceneRun r("MainMenu", true);
  engine::SceneObject& house = r.run.named("HouseBlue");
  const auto at = own_point(r.run.engine(), house);
  ASSERT_TRUE(at);
  push_pointer(r.run.engine(), Kind::Down, *at);
  r.run.frames(2);
  EXPECT_TRUE(house.get<SceneryTap>()->shown->is_enabled()) << "with calm motion the window does not light";
}

// A scenery motion the game cannot play is named by its object and field.
TEST(SceneryMotion, BrokenMotionDataIsNamedByObjectAndField) {
  struct Broken {
    const char* components;
    const char* problem;  // the end of the one problem expected
  };
  const Broken cases[] = {
      {R"({"type": "AudioSource", "clip": "puff"}, {"type": "SceneryTap", "motion": "jump"})",
       "SceneryTap.motion: 'jump' is no motion (sparkle, sway, spin, drift, bounce, wave, roll, light, open)"},
      {R"({"type": "AudioSource", "clip": "lamp_twinkle"}, {"type": "SceneryTap", "motion": "light"})",
       "SceneryTap.shown: a 'light' shows a picture of its own (a lit window, an open door): must be set"},
      {R"({"type": "AudioSource", "clip": "pop"}, {"type": "SceneryTap", "motion": "spin"})",
       "SceneryTap.object: the AudioSource of a 'spin' plays 'whirl', not 'pop'"},
      {R"({"type": "AudioSource", "clip": "rattle"}, {"type": "SceneryTap", "motion": "roll"})",
       "SceneryTap.reach: a 'roll' lifts about its top edge: the look's half height, above 0"},
      {R"({"type": "AudioSource", "clip": "pop"}, {"type": "SceneryTap", "sparkle": "fx"})",
       "SceneryTap.object: the scenery's press box needs a BoxCollider on its own object"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.components);
    TestWorld w;
    w.add_scene("Broken", std::string(R"({"objects": [{"id": "fx", "components": [{"type": "ParticleEmitter"}]},
      {"id": "thing", "components": [)") + c.components + "]}]}");
    const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Broken");
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_TRUE(problems[0].ends_with(std::string("object 'thing': ") + c.problem)) << problems[0];
  }
}

}  // namespace
}  // namespace taxi_test
