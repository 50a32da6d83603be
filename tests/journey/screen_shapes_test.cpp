// Every shipped scene on the screens children's tablets and phones have, from
// 4:3 to 21:9, drawn by the game's own offscreen painter: the picture reaches
// every edge (no row or column is the bars' black, or the camera's bare
// background where no backdrop was drawn), and every child's target keeps its
// 140 px of the 16:9 frame's reference pixels, is not cut by the screen's
// edge and stays 100 px clear of its bottom edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/pointer_feed.h"
#include "platform/sdl/scene_painter.h"
#include "platform/view/camera.h"
#include "platform/view/screen_area.h"
#include "shared/run_state.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

constexpr float kMinTapPixels = 140.0f;
constexpr float kBottomMarginPixels = 100.0f;
constexpr double kSettleSeconds = 6.0;  // every scene's opening moves and glide-ins

const std::filesystem::path kAssets = std::filesystem::path(TAXI_SOURCE_DIR) / "assets";

struct Shape {
  const char* name;
  int width, height;  // small screens of the shape, 360 px high, to draw quickly
};
const Shape kShapes[] = {{"4:3", 480, 360}, {"16:10", 576, 360}, {"16:9", 640, 360}, {"20:9", 800, 360},
                         {"21:9", 840, 360}};

using engine::sdl::Rgba;

// Rows and columns of the picture wholly in one colour.
std::vector<std::string> lines_of(const engine::sdl::OffscreenTarget& t, const Rgba& colour) {
  std::vector<std::string> lines;
  for (int y = 0; y < t.height(); ++y) {
    bool all = true;
    for (int x = 0; x < t.width() && all; ++x) all = t.pixel(x, y) == colour;
    if (all) lines.push_back("row " + std::to_string(y));
  }
  for (int x = 0; x < t.width(); ++x) {
    bool all = true;
    for (int y = 0; y < t.height() && all; ++y) all = t.pixel(x, y) == colour;
    if (all) lines.push_back("column " + std::to_string(x));
  }
  return lines;
}

std::string first_few(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) out += (i ? ", " : "") + lines[i];
  return out + (lines.size() > 4 ? ", ... (" + std::to_string(lines.size()) + ")" : "");
}

// The scene at every shape: `place` is the map's place of the trip (-1: none); `backdrop`, when
// given, is the picture the scene must draw behind everything.
void check_every_shape(const std::filesystem::path& dir, const std::string& scene, int place,
                       const std::string& backdrop = "") {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(scene + " at " + shape.name);
    MenusRun run(dir / (std::string("settings_") + std::to_string(shape.width) + ".db"));
    engine::sdl::PainterOptions options;
    options.sprites_dir = kAssets / "sprites";
    engine::sdl::OffscreenTarget target(run.engine(), shape.width, shape.height, options);
    run_state.place_choice.place = place;
    run.start(scene);
    run.seconds(kSettleSeconds);
    ASSERT_TRUE(target.draw());
    if (!backdrop.empty()) {
      DrawnNow drawn(run.engine());
      EXPECT_TRUE(std::any_of(drawn.items().begin(), drawn.items().end(),
                              [&](const engine::DrawItem& item) { return shown_picture(item) == backdrop; }))
          << "the backdrop '" << backdrop << "' is not drawn";
    }

    const Rgba bars{0, 0, 0, 255};
    const engine::Camera* cam = engine::Camera::main(run.engine());
    ASSERT_NE(cam, nullptr);
    const engine::Color& bg = cam->background;
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const Rgba bare{channel(bg.r), channel(bg.g), channel(bg.b), 255};
    const auto black = lines_of(target, bars);
    EXPECT_TRUE(black.empty()) << "bars: " << first_few(black);
    const auto undrawn = lines_of(target, bare);
    EXPECT_TRUE(undrawn.empty()) << "no backdrop: " << first_few(undrawn);

    const PixelRect screen = screen_rect(run.engine());
    for (const TouchTarget& t : touch_targets(run.engine())) {
      if (!t.parent_reason.empty() || !t.in_sight) continue;
      const std::string who = "'" + t.object->name() + "'";
      const PixelRect& r = t.in_view;
      EXPECT_GE(std::min(t.rect.width, t.rect.height), kMinTapPixels - 0.5f)
          << who << " is " << t.rect.width << " x " << t.rect.height << " px";
      EXPECT_GE(r.bottom - screen.bottom, kBottomMarginPixels - 0.5f)
          << who << " reaches " << r.bottom - screen.bottom << " px from the screen's bottom";
      // Wholly beyond the screen is a panel waiting to slide in; partly beyond is out of reach.
      const bool off = r.right() <= screen.left || r.left >= screen.right() || r.bottom >= screen.top();
      EXPECT_TRUE(off || (r.left >= screen.left - 0.5f && r.right() <= screen.right() + 0.5f &&
                          r.top() <= screen.top() + 0.5f))
          << who << " at " << r.left << ".." << r.right() << " x " << r.bottom << ".." << r.top()
          << " is partly off the screen " << screen.left << ".." << screen.right() << " x " << screen.bottom << ".."
          << screen.top();
    }
  }
}

class ScreenShapes : public ::testing::TestWithParam<std::string> {
 protected:
  TempDir dir;
};

TEST_P(ScreenShapes, EveryShapeIsDrawnToItsEdgesAndKeepsEveryTargetBigOnScreenAndClearOfTheBottom) {
  check_every_shape(dir.path(), GetParam(), -1);
}

// The road of a trip that chose a place on the map is that place's street (StreetLook): each street too.
class StreetShapes : public ::testing::TestWithParam<int> {
 protected:
  TempDir dir;
};

const char* const kPlaceNames[] = {"house", "school", "park", "shop", "zoo", "beach"};

TEST_P(StreetShapes, EveryStreetIsDrawnToItsEdgesAtEveryShape) {
  check_every_shape(dir.path(), "RacingScene", GetParam(), std::string("streets/") + kPlaceNames[GetParam()]);
}
INSTANTIATE_TEST_SUITE_P(EveryPlace, StreetShapes, ::testing::Range(0, 6),
                         [](const auto& info) { return std::string(kPlaceNames[info.param]); });

// A tap in a 4:3 window's top left corner, through the window's pointer feed,
// reaches the garage's back button there; where the button sat in the 16:9
// frame there is only the wall.
TEST(ScreenShapesTap, TheCornersBackButtonAnswersInTheCornerOfA4By3Window) {
  struct Case {
    const char* where;
    float x, y;  // window pixels of a 1440 x 1080 window
    bool leaves;
  };
  // The frame is 1440 x 810 from y = 135; the button keeps 140 reference px
  // (105 window px) from the left and the top edges.
  const Case cases[] = {{"the corner", 105, 105, true}, {"the button's place in the frame", 105, 240, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    engine::set_screen_size(run.engine(), 1440, 1080);
    run.start("Garage");
    run.seconds(1.0);
    engine::sdl::PointerFeed feed(*run.engine().service<engine::InputQueue>());
    feed.set_sizes(1440, 1080, 1440, 1080);
    feed.mouse_pressed(c.x, c.y);
    run.frames(3);
    feed.mouse_released(c.x, c.y);
    run.seconds(3.0);
    EXPECT_EQ(run.scene() != "Garage", c.leaves) << "now in " << run.scene();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenShapes, ::testing::ValuesIn(engine::Project::load(kAssets).scenes),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace taxi_test
