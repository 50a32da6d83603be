// The passenger as shipped: the customer who waits at the road's first stop is
// this visit's one, gets into the taxi there (walking to the car, gone only once
// it has reached it), and is the one who says goodbye, whatever the random draw.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/render/sprite_assets.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/racing_scene.h"
#include "scenes/selection_scene.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Journey : TestWorld {
  Journey() {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    RacingScene::charvalue = 0;  // as at the start of a run
  }
  void load(const std::string& scene) {
    engine().load_scene_now(scene);
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(1);
  }
  // The sprite of the one figure shown among `ids`; empty when none or several are.
  std::string shown_figure(const std::vector<std::string>& ids) {
    std::string shown;
    int n = 0;
    for (const std::string& id : ids) {
      if (object(id).is_active_in_hierarchy()) {
        ++n;
        shown = component<engine::SpriteRenderer>(id).sprite;
      }
    }
    return n == 1 ? shown : "";
  }
  std::string on_the_road() { return shown_figure({"customer0", "customer1", "customer2"}); }
  std::string at_the_goodbye() { return shown_figure({"figure0", "figure1", "figure2"}); }
};

// Drives from the start to the first stop and watches the passenger until it is gone.
void drive_to_the_first_stop_and_board(Journey& w, int car) {
  SCOPED_TRACE("car " + std::to_string(car));
  w.seconds(2.0);  // the drive buttons come once the greeting is said
  pointer_frame_on(w.engine(), engine::PointerEvent::Kind::Down, "RightButton");
  auto& stop = w.component<CarTriggerScene>("stop1");
  for (int f = 0; f < 600 && !stop.has_arrived(); ++f) {
    ASSERT_TRUE(w.object("customers").is_active_in_hierarchy()) << "the passenger left before the taxi came";
    w.frames(1);
  }
  ASSERT_TRUE(stop.has_arrived()) << "the taxi never reached the first stop";
  auto& walker = w.object("customers");
  const engine::Vec3 waiting = walker.world_position();
  const auto* sprites = engine::sprite_assets(w.engine());
  ASSERT_NE(sprites, nullptr);
  bool waddled = false;
  engine::Vec3 last = waiting;
  int walking = 0;
  for (; walking < 180 && walker.is_active_in_hierarchy(); ++walking) {
    last = walker.world_position();
    waddled = waddled || std::abs(walker.world_euler().z) > 1.0f;
    w.frames(1);
  }
  EXPECT_FALSE(walker.is_active_in_hierarchy()) << "the passenger never got in";
  EXPECT_GT(walking, 30) << "the passenger vanished at the stop instead of walking to the taxi";
  EXPECT_GT(std::hypot(last.x - waiting.x, last.y - waiting.y), 0.5f) << "the passenger did not walk";
  EXPECT_TRUE(waddled) << "the passenger's waddle did not play";
  // Gone only once behind the taxi's body (in the frame it was last seen).
  const auto body = sprites->world_bounds(w.component<engine::SpriteRenderer>("body"));
  ASSERT_TRUE(body.has_value());
  EXPECT_GT(last.x, body->min.x);
  EXPECT_LT(last.x, body->max.x);
  EXPECT_GT(last.y, body->min.y);
  EXPECT_LT(last.y, body->max.y);
  // It stays in the taxi.
  w.seconds(1.0);
  EXPECT_FALSE(walker.is_active_in_hierarchy());
}

TEST(Passenger, EveryTaxiPicksUpItsPassengerAtTheFirstStop) {
  for (int car = 0; car < 9; ++car) {
    Journey w;
    SelectionScene::carvalue = car;
    w.load("RacingScene");
    EXPECT_FALSE(w.on_the_road().empty());
    drive_to_the_first_stop_and_board(w, car);
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

TEST(Passenger, TheOneWhoRodeSaysGoodbyeOnEveryVisitWhateverTheDraw) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Journey w;
    w.engine().random().reseed(seed);
    SelectionScene::carvalue = 4;
    std::vector<std::string> riders;
    for (int visit = 0; visit < 3; ++visit) {
      w.load("RacingScene");
      const std::string rider = w.on_the_road();
      ASSERT_FALSE(rider.empty());
      riders.push_back(rider);
      w.load("Customer");
      EXPECT_EQ(w.at_the_goodbye(), rider) << "visit " << visit;
      w.seconds(4.5);  // still the same one while it walks on
      EXPECT_EQ(w.at_the_goodbye(), rider) << "visit " << visit;
    }
    // Each visit brings the next customer.
    EXPECT_NE(riders[0], riders[1]);
    EXPECT_NE(riders[1], riders[2]);
    EXPECT_NE(riders[0], riders[2]);
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
