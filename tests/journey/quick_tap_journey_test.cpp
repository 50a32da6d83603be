// A quick tap, its press and release within one frame, counts on every tap
// button of every shipped scene: the game goes on exactly as after a tap whose
// release comes a frame later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_system.h"
#include "tests/journey/menus_journey.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

constexpr double kSettleSeconds = 2.0;
constexpr int kAfterFrames = 40;

struct TapButton {
  std::size_t index;  // in the scene's objects, the same in every fresh run
  std::string name;
};

// The buttons a child can tap now: live, with a click, pressed at their centre.
std::vector<TapButton> tap_buttons(engine::Engine& e) {
  std::vector<TapButton> out;
  const auto& objects = e.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    engine::SceneObject& o = *objects[i];
    const auto* b = o.get<engine::UiButton>();
    if (!o.is_active_in_hierarchy() || !b || !b->is_live() || b->on_click.empty()) continue;
    const engine::Vec3 p = o.world_position();
    if (engine::pointer(e).hit_test(e, {p.x, p.y}) == &o) out.push_back({i, o.name()});
  }
  return out;
}

// Where the game is some frames after the tap: its scene and what shows.
std::string after_tap(const std::string& scene, const TapButton& button, bool within_one_frame) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start(scene);
  run.seconds(kSettleSeconds);
  const engine::Vec3 p = run.engine().objects().at(button.index)->world_position();
  push_pointer(run.engine(), Kind::Down, {p.x, p.y});
  if (!within_one_frame) run.frames(1);
  push_pointer(run.engine(), Kind::Up, {p.x, p.y});
  run.frames(within_one_frame ? kAfterFrames + 1 : kAfterFrames);
  std::string seen = run.scene() + ":";
  for (const auto& o : run.engine().objects()) {
    if (o->is_active_in_hierarchy()) seen += " " + o->name();
  }
  return seen;
}

TEST(QuickTapJourney, APressAndReleaseWithinOneFrameCountOnEveryTapButton) {
  const engine::Project project = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  std::size_t buttons = 0;
  for (const std::string& scene : project.scenes) {
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start(scene);
    run.seconds(kSettleSeconds);
    for (const TapButton& b : tap_buttons(run.engine())) {
      SCOPED_TRACE(scene + ", button " + b.name);
      ++buttons;
      EXPECT_EQ(after_tap(scene, b, true), after_tap(scene, b, false));
    }
  }
  EXPECT_GT(buttons, 0u) << "no tap button found in the shipped scenes";
}

}  // namespace
}  // namespace taxi_test
