// From the map to the road: a tap on any place shows the road and the
// dressed taxi within two and a half seconds of game time, with nothing drawn
// over the whole view in between.

#include <gtest/gtest.h>

#include <string>

#include "platform/view/camera.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr double kLongest = 2.5;  // seconds from the tap to the road

// A shown picture spanning the camera's whole view: a cover, whatever it shows.
bool covered(MenusRun& run) {
  const engine::Camera& camera = *engine::Camera::main(run.engine());
  const engine::Vec3 c = camera.object().world_position();
  struct {
    engine::Vec2 min, max;
  } view{{c.x - camera.half_width(), c.y - camera.size}, {c.x + camera.half_width(), c.y + camera.size}};
  for (engine::UiImage* image : run.engine().components_of<engine::UiImage>()) {
    if (!image->is_live()) continue;
    const auto* rect = image->object().get<engine::UiRect>();
    if (!rect) continue;
    const engine::UiWorldRect r = engine::ui_world_rect(*rect);
    if (r.min.x <= view.min.x + 1e-3f && r.min.y <= view.min.y + 1e-3f && r.max.x >= view.max.x - 1e-3f &&
        r.max.y >= view.max.y - 1e-3f) {
      return true;
    }
  }
  return false;
}

bool shows_the_road(MenusRun& run) {
  if (run.scene() != "RacingScene") return false;
  for (const char* part : {"Background", "Body", "FrontTyre", "RearTyre"}) {
    if (!run.shows(part) || !run.named(part).get<engine::SpriteRenderer>()->is_live()) return false;
  }
  return !covered(run);
}

TEST(MapToRoad, EveryPlaceShowsTheRoadSoonAfterTheTap) {
  for (const char* place : {"house", "school", "park", "shop", "zoo", "beach"}) {
    SCOPED_TRACE(place);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start("GameSelection");
    run.frames(2);
    const std::string name = std::string("Place_") + place;
    const engine::Vec2 at = run.where(name);
    run.pointer(engine::PointerEvent::Kind::Down, at);
    int frames = 0;  // counted from the frame of the tap's release
    run.pointer(engine::PointerEvent::Kind::Up, at);
    while (!shows_the_road(run) && frames * engine::Engine::kHeadlessFrame < 10.0) {
      run.frames(1);
      ++frames;
    }
    ASSERT_TRUE(shows_the_road(run)) << "the road never showed (scene " << run.scene() << ")";
    EXPECT_LE(frames * engine::Engine::kHeadlessFrame, kLongest) << frames << " frames";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
