// The wait after a tap that leads on (a next button, the tick of the car
// selection, a place on the map, the coin jar) is never a frozen screen: in
// the whole journey, from each such tap to the next scene's first frame, the
// picture changes within two frames of the tap and never stands still for
// more than a quarter of a second. The repair scene's own way out is its
// maker's to fill, so the change out of it is not measured here. Then the
// new scene opens out of the curtain: its first frame is all cover, the cover
// moves every frame and is gone by half a second, and a press, during the
// opening or just after it, lands on the scene's control.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/parents_settings.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/render/frame_list.h"
#include "platform/view/camera.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

std::size_t picture_key(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  std::size_t h = list.items().size();
  auto mix = [&](float v) { h = h * 1000003u ^ std::hash<long>{}(std::lround(v * 200.0f)); };  // half a pixel
  for (const auto& item : list.items()) {
    h = h * 1000003u ^ std::hash<std::string_view>{}(taxi_test::shown_picture(item));
    mix(item.quad.at.x);
    mix(item.quad.at.y);
    mix(item.quad.size.x);
    mix(item.quad.size.y);
    mix(item.quad.rotation / 100.0f);
    mix(item.tint.a);
  }
  return h;
}

// The opening cover as drawn now, if it is.
std::optional<engine::DrawItem> drawn_cover(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  for (const auto& item : list.items()) {
    if (item.kind == engine::DrawKind::Image && item.component && item.component->object().name() == "OpenCover") {
      return item;
    }
  }
  return std::nullopt;
}

// Whether the drawn cover hides the whole screen, whatever its shape, to the
// last hundredth of it (on its first frame it has begun to open).
bool covers_screen(engine::Engine& e, const engine::DrawItem& cover) {
  const engine::WorldBox b = engine::bounds_of(cover.quad);
  const PixelRect r = pixel_rect(*engine::Camera::main(e), b.min, b.max);
  const PixelRect screen = screen_rect(e);
  const float dx = screen.width * 0.01f, dy = screen.height * 0.01f;
  return cover.tint.a >= 0.95f && r.left <= screen.left + dx && r.bottom <= screen.bottom + dy &&
         r.right() >= screen.right() - dx && r.top() >= screen.top() - dy;
}

// How a scene opened, from its first frame on.
struct Opening {
  std::string scene;
  int frames = 0;
  bool first_all_cover = false;
  int unchanged = 0;    // frames within the opening whose picture was the one before
  int covered_at = -1;  // the last frame the cover was drawn
};

struct Wait {
  std::string from, tapped;
  int first_change = -1;  // frames from the tap to the first change of the picture
  int longest_still = 0;  // frames
};

TEST(SceneChangeMotion, FromEveryTapThatLeadsOnToTheNextSceneThePictureKeepsMoving) {
  constexpr int kFirstChange = 2, kLongestStill = 15;  // frames of 1/60 s
  auto w = AutoplayWorld::journey(2);
  constexpr int kOpening = 24, kGone = 30;  // frames: 0.4 s moving, gone by 0.5 s
  std::vector<Wait> waits;
  std::vector<Opening> openings;
  std::size_t opening_key = 0;
  std::string scene = w->engine().scene_name();
  std::size_t decisions = 0, key = 0;
  bool waiting = false;
  int since_tap = 0, still = 0;
  Wait now;
  w->play(600.0, {}, [&] {
    const std::string& current = w->engine().scene_name();
    if (current != scene) {
      if (waiting && scene != "Scene2") waits.push_back(now);
      waiting = false;
      scene = current;
      openings.push_back(Opening{current});
    }
    const std::size_t k = picture_key(w->engine());
    if (!openings.empty() && openings.back().frames <= kGone) {
      Opening& o = openings.back();
      const auto cover = drawn_cover(w->engine());
      if (o.frames == 0) o.first_all_cover = cover && covers_screen(w->engine(), *cover);
      if (o.frames > 0 && o.frames < kOpening && k == opening_key) ++o.unchanged;
      if (cover) o.covered_at = o.frames;
      opening_key = k;
      ++o.frames;
    }
    const auto lines = w->decisions();
    for (; decisions < lines.size(); ++decisions) {
      if (lines[decisions].rfind("tap ", 0) != 0) continue;
      waiting = true;
      now = Wait{scene, lines[decisions].substr(4)};
      since_tap = 0;
      still = 0;
      key = k;
    }
    if (!waiting) return;
    ++since_tap;
    if (k != key) {
      if (now.first_change < 0) now.first_change = since_tap;
      still = 0;
    } else {
      now.longest_still = std::max(now.longest_still, ++still);
    }
    key = k;
  });
  EXPECT_GE(waits.size(), 8u);
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.from + ", after the tap on " + wait.tapped);
    EXPECT_GE(wait.first_change, 1);
    EXPECT_LE(wait.first_change, kFirstChange) << "the tap changes nothing at once";
    EXPECT_LE(wait.longest_still, kLongestStill) << "the picture stands still";
  }
  EXPECT_GE(openings.size(), 8u);
  for (const Opening& o : openings) {
    SCOPED_TRACE("the opening of " + o.scene);
    if (o.frames <= kGone) continue;  // the journey ended in it
    EXPECT_TRUE(o.first_all_cover) << "the scene appears uncovered: a hard cut";
    EXPECT_EQ(o.unchanged, 0) << "the opening stands still";
    EXPECT_GE(o.covered_at, kOpening - 4) << "the cover went too soon";
    EXPECT_LT(o.covered_at, kGone) << "the cover is still there";
  }
}

// With calm motion the cover stands still and fades; without, it shrinks into
// the middle. Either way it is gone in time and keeps nothing from the child.
TEST(SceneChangeMotion, TheGarageOpensOutOfTheCurtainMovingOrFading) {
  struct Case {
    bool calm;
    int gone_by;  // frames
  };
  for (const Case c : {Case{false, 30}, Case{true, 42}}) {
    SCOPED_TRACE(c.calm ? "calm motion" : "full motion");
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    parents::set_calm_motion(run.engine(), c.calm);
    run.start("Garage");
    run.frames(1);
    auto first = drawn_cover(run.engine());
    ASSERT_TRUE(first);
    EXPECT_TRUE(covers_screen(run.engine(), *first));
    engine::DrawItem before = *first;
    int frame = 1;
    for (; frame <= c.gone_by; ++frame) {
      run.frames(1);
      const auto now = drawn_cover(run.engine());
      if (!now) break;
      if (c.calm) {
        EXPECT_EQ(now->quad.size.x, first->quad.size.x) << "the cover moves with calm motion on";
        EXPECT_LT(now->tint.a, before.tint.a) << "frame " << frame;
      } else {
        EXPECT_LT(now->quad.size.x, before.quad.size.x) << "frame " << frame;
        EXPECT_LT(now->quad.size.y, before.quad.size.y) << "frame " << frame;
        EXPECT_EQ(now->tint.a, 1.0f);
      }
      before = *now;
    }
    EXPECT_GE(frame, c.gone_by - 8) << "the cover went too soon";
    EXPECT_LE(frame, c.gone_by) << "the cover is still there";
  }
}

// A press on a control lands while the scene opens and just after.
TEST(SceneChangeMotion, APressDuringOrJustAfterTheOpeningLands) {
  struct Case {
    const char* scene;
    const char* control;
    const char* leads_to;
  };
  const Case cases[] = {
      {"MainMenu", "PlayButton", "Garage"},
      {"Garage", "NextButton", "CarSelection"},
      {"GameSelection", "Place_park", "RacingScene"},
  };
  for (const Case& c : cases) {
    for (const int after : {3, 27}) {  // frames into the scene: mid-opening, then just opened
      SCOPED_TRACE(std::string(c.scene) + ", " + c.control + " pressed after " + std::to_string(after) + " frames");
      TempDir dir;
      MenusRun run(dir.path() / "settings.db");
      run.settings().set_int("panelobj", 1);  // grown-ups agreed on an earlier run
      run.start(c.scene);
      run.frames(after);
      ASSERT_EQ(drawn_cover(run.engine()).has_value(), after < 24);
      run.tap(c.control);
      EXPECT_LT(run.seconds_until_scene(c.leads_to, 6.0), 6.0) << "the press did not land";
    }
  }
}

}  // namespace
}  // namespace taxi_test
