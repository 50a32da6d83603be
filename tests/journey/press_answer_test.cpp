// Every picture a child may touch answers in the frame of the press, with a
// sound effect or a motion of what was pressed, and no counter of the game
// moves because of it. Checked on every shipped scene through the engine
// loop and the real pointer: each visible sprite is pressed at its centre,
// and whatever takes that press must answer.
//
// Not counted as things to touch: the scenery behind everything (the
// "backgrounds/" pictures: sky, walls, road, map), the guiding hands (they
// point at things; the press goes through them) and buttons and tools, which
// answer through their own kinds (click sounds, the lift of a held tool).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "flow/coin_bar.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/event_fun.h"
#include "interaction/press_answer.h"
#include "interaction/trigger_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_manifest.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_checker.h"
#include "platform/render/sprite_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "scenes/bar_obj.h"
#include "scenes/racing_scene.h"
#include "scenes/random_char.h"
#include "scenes/scene1.h"
#include "scenes/scene2.h"
#include "scenes/scene3.h"
#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

// The game's counters: steps, coins, triggers, the car on show and the chosen one.
std::vector<double> counters(engine::Engine& e) {
  return {double(TriggerScript::val), double(EventFun::count), double(Scene2::count), double(Scene3::count),
          double(RacingScene::count), double(RandomChar::count), double(SelectionScene::count),
          double(SelectionScene::carvalue), double(CoinBar::baramount), double(barObj::count), double(Scene1::count),
          double(e.settings().get_int("coinvalue"))};
}

struct Pose {
  engine::Vec3 scale, euler, position;
  bool operator==(const Pose& o) const {
    auto same = [](const engine::Vec3& a, const engine::Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return same(scale, o.scale) && same(euler, o.euler) && same(position, o.position);
  }
};

std::map<const engine::SceneObject*, Pose> poses(engine::Engine& e) {
  std::map<const engine::SceneObject*, Pose> out;
  for (const auto& o : e.objects()) out[o.get()] = {o->local_scale(), o->local_euler(), o->local_position()};
  return out;
}

std::map<const engine::AudioSource*, std::uint64_t> plays(engine::Engine& e) {
  std::map<const engine::AudioSource*, std::uint64_t> out;
  for (const auto& o : e.objects()) {
    for (const engine::AudioSource* a : o->get_all<engine::AudioSource>()) out[a] = a->play_count();
  }
  return out;
}

bool is_control(const engine::SceneObject& o) {
  if (o.get<engine::UiButton>()) return true;
  for (const engine::SceneObject* p = &o; p; p = p->parent()) {
    if (p->get<Drag>() || p->get<DragScript2>()) return true;
  }
  return false;
}

// A tray entry outside its scroll view is not drawn.
bool scrolled_out_of_view(const engine::SceneObject& o, const engine::Vec2& at) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) {
    const auto* view = p->get<engine::ScrollView>();
    const auto* rect = p->get<engine::UiRect>();
    if (view && rect && !engine::ui_rect_contains(*rect, at)) return true;
  }
  return false;
}

// The visible pictures of the scene a child may touch, with the world point of their centres.
std::vector<std::pair<std::string, engine::Vec2>> things(engine::Engine& e) {
  std::vector<std::pair<std::string, engine::Vec2>> out;
  const engine::SpriteAssets* sprites = engine::sprite_assets(e);
  for (const auto& o : e.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    const auto* r = o->get<engine::SpriteRenderer>();
    if (!r || !r->is_live() || r->color.a <= 0.0f) continue;
    if (r->sprite.rfind("backgrounds/", 0) == 0 || r->sprite.rfind("ui/hand", 0) == 0) continue;
    const auto bounds = sprites ? sprites->world_bounds(*r) : std::nullopt;
    if (!bounds || scrolled_out_of_view(*o, bounds->center())) continue;
    out.push_back({o->name().empty() ? r->sprite : o->name() + " (" + r->sprite + ")", bounds->center()});
  }
  return out;
}

struct Case {
  const char* scene;
  int car;
  double settle;                    // seconds for the scene's pictures to arrive
  std::vector<engine::Vec2> more{};  // points on things drawn as part of the scenery (the wash's floor)
};

TEST(PressAnswer, EveryVisibleThingInEveryShippedSceneAnswersThePressAtOnce) {
  int pressed = 0;
  std::vector<std::string> problems;
  const engine::SoundManifest manifest =
      engine::SoundManifest::read(TAXI_SOURCE_DIR "/assets/sounds/manifest.json", problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  const Case cases[] = {
      {"Splash", 0, 5.5},      {"Loading", 0, 3.0},     {"MainMenu", 0, 2.0},  {"Garage", 0, 1.0},
      {"CarSelection", 4, 2.0}, {"GameSelection", 0, 1.0}, {"RacingScene", 2, 3.0}, {"Scene1", 6, 2.0},
      {"Reward", 0, 1.0},      {"Scene3", 3, 2.0, {{-6.0f, -4.6f}, {6.5f, -4.9f}}},      {"Scene2", 7, 2.0},    {"Customer", 1, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.settings().set_int("panelobj", 1);  // grown-ups agreed on an earlier run
    run.settings().set_int("coinvalue", 300);
    SelectionScene::carvalue = c.car;
    run.start(c.scene);
    run.seconds(c.settle);
    auto targets = things(run.engine());
    for (const engine::Vec2& p : c.more) targets.push_back({"the scenery at " + std::to_string(p.x) + ", " + std::to_string(p.y), p});
    for (const auto& [name, at] : targets) {
      engine::Engine& e = run.engine();
      engine::SceneObject* hit = engine::pointer(e).hit_test(e, at);
      if (hit && is_control(*hit)) continue;
      if (!hit) {
        ADD_FAILURE() << c.scene << ": a press on " << name << " reaches nothing";
        continue;
      }
      ++pressed;
      const auto before_counters = counters(e);
      const auto before_plays = plays(e);
      const auto before = poses(e);
      run.frames(1);  // what moves without a touch does not count as an answer
      const auto quiet = poses(e);
      push_pointer(e, Kind::Down, at);
      run.frames(1);
      const auto after = poses(e);
      bool moved = false;
      for (const auto& [o, pose] : after) {
        const auto was = quiet.find(o), was_before = before.find(o);
        if (was == quiet.end() || was_before == before.end()) continue;
        if (!(pose == was->second) && was->second == was_before->second) moved = true;
      }
      bool sounded = false;
      for (const auto& [a, n] : plays(e)) {
        const auto was = before_plays.find(a);
        if (n > (was == before_plays.end() ? 0 : was->second) && a->is_playing()) {
          sounded = true;
          EXPECT_EQ(manifest.kind_of(a->clip), engine::ClipKind::effect)
              << c.scene << ": " << name << " answers with '" << a->clip << "', which talks";
        }
      }
      EXPECT_TRUE(moved || sounded) << c.scene << ": a press on " << name << " (taken by '" << hit->name()
                                    << "') gives no sound and no motion";
      push_pointer(e, Kind::Up, at);
      run.frames(1);
      EXPECT_EQ(counters(e), before_counters) << c.scene << ": a press on " << name << " moved a counter";
      run.seconds(0.5);
      ASSERT_EQ(run.scene(), c.scene) << "pressing " << name << " left the scene";
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
  EXPECT_GT(pressed, 40) << "the scenes' pictures were not found";
}

// Taps in quick succession never make a picture grow or shrink for good: each
// squish starts from the rest and springs back to it.
TEST(PressAnswer, RepeatedPressesSpringBackToTheRest) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
    {"id": "thing", "scale": [2, 1], "components": [{"type": "BoxCollider", "size": [2, 2, 1]},
      {"type": "PressAnswer", "sound": "pop", "squish": [0.8, 1.2], "time": 0.3}]}]})");
  engine::SceneObject& thing = w.object("thing");
  for (int tap = 0; tap < 4; ++tap) {
    pointer_frame(w.engine(), Kind::Down, {0, 0});
    EXPECT_FLOAT_EQ(thing.local_scale().x, 1.6f) << "tap " << tap << ": squished in the frame of the press";
    EXPECT_FLOAT_EQ(thing.local_scale().y, 1.2f);
    pointer_frame(w.engine(), Kind::Up, {0, 0});
    w.frames(tap);  // the next tap comes before the squish is over
  }
  w.seconds(0.4);
  EXPECT_FLOAT_EQ(thing.local_scale().x, 2.0f);
  EXPECT_FLOAT_EQ(thing.local_scale().y, 1.0f);
  const auto sources = thing.get_all<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 1u) << "one source of its own, made once";
  EXPECT_EQ(sources.front()->play_count(), 4u);
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

TEST(PressAnswer, SceneCheckNamesTheFieldOfAnAnswerThatCannotBeGiven) {
  struct Row {
    const char* components;
    const char* problem;
  };
  const Row rows[] = {
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer"})", "PressAnswer.sound"},
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer", "squish": [0, 1.1]})", "PressAnswer.squish"},
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer", "sound": "pop", "time": 0})", "PressAnswer.time"},
      {R"({"type": "PressAnswer", "sound": "pop"})", "PressAnswer.object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.components);
    TestWorld w;
    w.add_scene("Fixture", std::string(R"({"objects": [{"id": "thing", "components": [)") + row.components + "]}]}");
    engine::TypeRegistry registry;
    taxi::register_game_types(registry);
    const auto problems = engine::check_scene(w.project(), registry, "Fixture");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(row.problem), std::string::npos) << problems.front();
    EXPECT_NE(problems.front().find("thing"), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace taxi_test
