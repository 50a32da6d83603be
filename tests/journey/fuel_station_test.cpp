// The fuel station as shipped: the chosen taxi stands at the pump with the
// nozzle in its filler and the hose from the pump to the nozzle, the bar fills
// only while the pump button is held, and the way on appears once the bar is full.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scenes/selection_scene.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Station : TestWorld {
  explicit Station(int car) {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    SelectionScene::carvalue = car;
    engine().load_scene_now("Scene1");
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(1);
  }
  void pointer(engine::PointerEvent::Kind kind, const std::string& at = "") { pointer_frame_on(engine(), kind, at); }
  void hold(const std::string& button) { pointer(engine::PointerEvent::Kind::Down, button); }
  void let_go() { pointer(engine::PointerEvent::Kind::Up); }
  float bar() { return component<engine::UiImage>("bar_fill").fill_amount(); }
  bool next_shown() {
    return object("next_holder/button").is_active_in_hierarchy() &&
           component<engine::UiButton>("next_holder/button").is_live();
  }
};

// A sprite's picture as the game draws it (its SVG at its own size, 100 px to a unit).
struct Picture {
  explicit Picture(const std::string& sprite) {
    const std::string file = TAXI_SOURCE_DIR "/assets/sprites/" + sprite + ".svg";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error(file + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(file + ": " + SDL_GetError());
    w = rgba->w;
    h = rgba->h;
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Uint8* p = bytes + y * rgba->pitch + 4 * x;
        px.push_back(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]);
      }
    }
    SDL_FreeSurface(rgba);
  }
  // The pixel under a point of the sprite's own space (units from its centre, y up); 0 outside.
  std::uint32_t at(engine::Vec3 local) const {
    const int x = static_cast<int>(std::floor(local.x * 100.0f + w / 2.0f));
    const int y = static_cast<int>(std::floor(h / 2.0f - local.y * 100.0f));
    return x < 0 || y < 0 || x >= w || y >= h ? 0u : px[static_cast<std::size_t>(y * w + x)];
  }
  // The body's paint: the colour most of its opaque pixels have.
  std::uint32_t most_common_opaque() const {
    std::map<std::uint32_t, int> n;
    for (const std::uint32_t c : px) {
      if ((c & 0xff) == 0xff) ++n[c];
    }
    if (n.empty()) return 0;
    return std::max_element(n.begin(), n.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }
  // The centre of pixel i in the sprite's own space.
  engine::Vec3 local(std::size_t i) const {
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    return {(x + 0.5f - w / 2.0f) / 100.0f, (h / 2.0f - y - 0.5f) / 100.0f, 0};
  }
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
};
bool opaque(std::uint32_t c) { return (c & 0xff) == 0xff; }
bool drawn(std::uint32_t c) { return (c & 0xff) != 0; }

// The first point where a drawn pixel of `top` lies on a drawn pixel of `under`, as the objects place them.
std::optional<engine::Vec3> first_overlap(const engine::SceneObject& top, const Picture& top_picture,
                                          const engine::SceneObject& under, const Picture& under_picture) {
  const engine::Affine to_world = top.world_matrix();
  for (std::size_t i = 0; i < top_picture.px.size(); ++i) {
    if (!drawn(top_picture.px[i])) continue;
    const engine::Vec3 world = to_world.apply(top_picture.local(i));
    if (drawn(under_picture.at(under.inverse_transform_point(world)))) return world;
  }
  return std::nullopt;
}

// Points on the fuel pictures, from their centres: the spout's end, where the hose
// leaves the nozzle, the pump's hose collar, and the two ends of the hose picture.
constexpr engine::Vec3 kNozzleTip{-1.0f, 0.29f, 0}, kNozzleInlet{1.0f, -0.7f, 0}, kPumpOutlet{-1.12f, -1.4f, 0};
constexpr engine::Vec3 kHoseLeft{-1.88f, 0, 0}, kHoseRight{1.88f, 0, 0};

class FuelNozzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(FuelNozzle, ThePointsTheStationJoinsAreDrawnWhereTheSceneExpectsThem) {
  const struct {
    const char* sprite;
    engine::Vec3 point;
  } cases[] = {{"fuel/nozzle", kNozzleTip},   {"fuel/nozzle", kNozzleInlet}, {"fuel/fuel_pump", kPumpOutlet},
               {"fuel/hose", kHoseLeft},      {"fuel/hose", kHoseRight}};
  for (const auto& c : cases) {
    EXPECT_TRUE(opaque(Picture(c.sprite).at(c.point))) << c.sprite << " (" << c.point.x << ", " << c.point.y << ")";
  }
}

TEST_F(FuelNozzle, EachTaxiHasTheNozzleInItsFillerAndTheHoseJoinsItToThePumpWhileFuelling) {
  for (int car = 0; car < 9; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const std::string id = "car" + std::to_string(car);
    Station w(car);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w.object("car" + std::to_string(i)).is_active_in_hierarchy(), i == car) << i;
    auto& filler = w.object(id + "/filler");
    ASSERT_TRUE(filler.is_active_in_hierarchy());
    // The filler sits wholly on the body's paint: not on a window, a bumper, a lamp or off the car.
    auto& body = w.object(id + "/body");
    const Picture paint(w.component<engine::SpriteRenderer>(id + "/body").sprite);
    const std::uint32_t colour = paint.most_common_opaque();
    const engine::Vec3 centre = body.inverse_transform_point(filler.world_position());
    for (int dx = -17; dx <= 17; ++dx) {
      for (int dy = -17; dy <= 17; ++dy) {
        if (dx * dx + dy * dy > 17 * 17) continue;
        ASSERT_EQ(paint.at({centre.x + dx / 100.0f, centre.y + dy / 100.0f, 0}), colour)
            << "off the paint at (" << dx << ", " << dy << ") px from the filler";
      }
    }
    auto& nozzle = w.object("nozzle");
    auto& hose = w.object(id + "/hose");
    auto& pump = w.object("pump");
    const auto joined = [&](const char* when) {
      SCOPED_TRACE(when);
      const auto near = [](engine::Vec3 a, engine::Vec3 b, float d) { return std::hypot(a.x - b.x, a.y - b.y) <= d; };
      EXPECT_TRUE(near(nozzle.world_matrix().apply(kNozzleTip), filler.world_position(), 0.05f));
      EXPECT_TRUE(near(hose.world_matrix().apply(kHoseLeft), nozzle.world_matrix().apply(kNozzleInlet), 0.05f));
      EXPECT_TRUE(near(hose.world_matrix().apply(kHoseRight), pump.world_matrix().apply(kPumpOutlet), 0.05f));
      EXPECT_TRUE(hose.is_active_in_hierarchy() && nozzle.is_active_in_hierarchy());
    };
    joined("at rest");
    w.hold("PumpButton");
    for (int f = 0; f < 200 && !::testing::Test::HasFailure(); ++f) {
      w.frames(1);
      joined("fuelling");
    }
    EXPECT_EQ(w.bar(), 1.0f);
    w.let_go();
    w.frames(1);
    joined("after fuelling");
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// The nozzle and the hose are drawn over the body; a wheel under either looks as if the pump were fuelling the tyre.
TEST_F(FuelNozzle, NeitherTheNozzleNorTheHoseLiesOnAWheelOfAnyTaxi) {
  const Picture nozzle_picture("fuel/nozzle"), hose_picture("fuel/hose");
  for (int car = 0; car < 9; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const std::string id = "car" + std::to_string(car);
    Station w(car);
    const Picture tyre(w.component<engine::SpriteRenderer>(id + "/front").sprite);
    const struct {
      const char* name;
      const engine::SceneObject& object;
      const Picture& picture;
    } drawn_over[] = {{"nozzle", w.object("nozzle"), nozzle_picture}, {"hose", w.object(id + "/hose"), hose_picture}};
    for (const auto& d : drawn_over) {
      for (const char* wheel : {"front", "rear"}) {
        const auto at = first_overlap(d.object, d.picture, w.object(id + "/" + wheel), tyre);
        EXPECT_FALSE(at) << "the " << d.name << " lies on the " << wheel << " wheel at (" << at->x << ", " << at->y
                         << ")";
      }
    }
  }
}

TEST(FuelStation, FillsTheBarOnlyWhileThePumpButtonIsHeldThenOffersTheWayOn) {
  Station w(3);
  EXPECT_EQ(w.bar(), 0.0f);
  EXPECT_FALSE(w.next_shown());
  w.hold("PumpButton");
  w.seconds(1.0);
  const float after_one = w.bar();
  EXPECT_NEAR(after_one, 1.0f / 3.0f, 0.02f);
  w.let_go();
  w.seconds(2.0);  // a pause keeps the fill and shows no way on
  EXPECT_NEAR(w.bar(), after_one, 0.01f);
  EXPECT_FALSE(w.next_shown());
  w.hold("PumpButton");
  w.seconds(1.9);
  EXPECT_LT(w.bar(), 1.0f);
  EXPECT_FALSE(w.next_shown());
  w.seconds(0.2);
  EXPECT_EQ(w.bar(), 1.0f);
  EXPECT_TRUE(w.next_shown());
  w.let_go();
  w.hold("NextButton");
  w.let_go();
  w.seconds(1.6);
  EXPECT_EQ(w.engine().scene_name(), "Reward");
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

}  // namespace
}  // namespace taxi_test
