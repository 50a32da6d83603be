// The shipped reward screen: the coin total shows, a tap on the jar claims
// 250 coins once, and the wash follows two seconds later by itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include <optional>

#include "platform/input/input_queue.h"
#include "platform/audio/audio_source.h"
#include "platform/object/project.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

class Reward {
 public:
  explicit Reward(std::optional<int> stored) {
    w_.project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    if (stored) w_.settings().set_int("coinvalue", *stored);
    loaded_ = w_.engine().load_scene_now("Reward") && w_.engine().load_problems().empty();
    for (const auto& problem : w_.engine().load_problems()) ADD_FAILURE() << problem;
    w_.seconds(1.0);  // the jar has glided in
  }
  bool loaded() const { return loaded_; }
  TestWorld& world() { return w_; }
  std::string shown() { return w_.component<engine::UiText>("coin_text").text; }
  double now() { return w_.engine().clock().time(); }
  void tap_jar() {
    const engine::Vec3 p = w_.object("coin_jar").world_position();
    for (const auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
      pointer_frame(w_.engine(), kind, {p.x, p.y});
    }
  }

 private:
  TestWorld w_;
  bool loaded_ = false;
};

struct Claim {
  std::optional<int> stored;
  const char* before;
  const char* after;
};

class RewardClaim : public ::testing::TestWithParam<Claim> {};

TEST_P(RewardClaim, OneTapOnTheJarAddsTwoHundredFiftyAndTheWashFollows) {
  Reward r(GetParam().stored);
  ASSERT_TRUE(r.loaded());
  EXPECT_EQ(r.shown(), GetParam().before);
  EXPECT_TRUE(r.world().component<engine::SpriteRenderer>("hand").is_enabled());

  r.tap_jar();
  const double claimed = r.now();
  EXPECT_EQ(r.shown(), GetParam().after);
  EXPECT_EQ(r.world().settings().get_int("coinvalue"), std::stoi(GetParam().after));
  EXPECT_FALSE(r.world().component<engine::UiButton>("coin_jar").is_enabled());
  EXPECT_FALSE(r.world().component<engine::SpriteRenderer>("hand").is_enabled());

  r.tap_jar();  // a second tap is not taken
  EXPECT_EQ(r.shown(), GetParam().after);
  while (r.world().engine().scene_name() == "Reward" && r.now() < claimed + 3.0) r.world().frames(1);
  EXPECT_EQ(r.world().engine().scene_name(), "Scene3");
  EXPECT_NEAR(r.now() - claimed, 2.0, 1.5 / 60);
  EXPECT_EQ(r.world().settings().get_int("coinvalue"), std::stoi(GetParam().after));
  EXPECT_THAT(r.world().errors(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Totals, RewardClaim,
                         ::testing::Values(Claim{50, "50", "300"}, Claim{std::nullopt, "0", "250"},
                                           Claim{1000, "1000", "1250"}));

// The jar is what a small finger must hit: at least 140 px each way and
// clear of the bottom 60 px of the 1920x1080 screen.
TEST(RewardScreen, TheJarIsBigAndClearOfTheBottomEdge) {
  Reward r(50);
  ASSERT_TRUE(r.loaded());
  const engine::UiWorldRect jar = engine::ui_world_rect(r.world().component<engine::UiRect>("coin_jar"));
  EXPECT_GE(jar.max.x - jar.min.x, 1.4f);
  EXPECT_GE(jar.max.y - jar.min.y, 1.4f);
  EXPECT_GT(jar.min.y, -5.4f + 0.6f);
}

// The total and its coin sit on a solid badge, as on the car selection, and a
// four-digit total stays inside it.
TEST(RewardScreen, TheCoinTotalSitsOnItsBadge) {
  Reward r(1000);
  ASSERT_TRUE(r.loaded());
  r.tap_jar();
  ASSERT_EQ(r.shown(), "1250");
  const engine::SceneObject* badge = r.world().object("coin_text").parent();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge, r.world().object("coin_icon").parent());
  const auto* image = badge->get<engine::UiImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "ui/coin_badge");
  EXPECT_EQ(image->color.a, 1.0f) << "a solid badge, not a see-through plate";
  const engine::UiWorldRect plate = engine::ui_world_rect(badge->need<engine::UiRect>());
  for (const char* inside : {"coin_text", "coin_icon"}) {
    SCOPED_TRACE(inside);
    const engine::UiWorldRect box = engine::ui_world_rect(r.world().component<engine::UiRect>(inside));
    EXPECT_GE(box.min.x, plate.min.x);
    EXPECT_LE(box.max.x, plate.max.x);
    EXPECT_GE(box.min.y, plate.min.y);
    EXPECT_LE(box.max.y, plate.max.y);
  }
}

// After the tap the coins fly one by one from the jar into the counter, each
// with its ding as it lands, while a number over the counter counts up from
// the old total to the new one; all before the wash comes. The counter itself
// holds the new total from the tap on.
TEST(RewardScreen, TheCoinsFlyIntoTheCounterWithADingEachAndTheNumberCountsUp) {
  Reward r(50);
  ASSERT_TRUE(r.loaded());
  TestWorld& w = r.world();
  const engine::Vec3 jar = w.object("coin_jar").world_position();
  const engine::Vec3 counter = w.object("coin_icon").world_position();
  r.tap_jar();
  const double tapped = r.now();
  std::vector<std::string> counted;
  std::set<int> dinged;
  bool a_coin_at_the_jar = false;
  int frames = 0;
  float total_alpha = 0.0f;  // as last seen before the wash
  while (w.engine().scene_name() == "Reward" && r.now() < tapped + 3.0) {
    ++frames;
    EXPECT_EQ(r.shown(), "300") << "the counter holds the new total at once";
    total_alpha = w.component<engine::UiText>("coin_text").color.a;
    for (int i = 0; i < 10; ++i) {
      const engine::SceneObject& coin = w.object("flying_coin" + std::to_string(i));
      if (frames <= 2 && coin.is_active_in_hierarchy()) {
        const engine::Vec3 p = coin.world_position();
        a_coin_at_the_jar = a_coin_at_the_jar || (std::abs(p.x - jar.x) < 0.5f && std::abs(p.y - jar.y) < 0.5f);
      }
      if (coin.get<engine::AudioSource>()->is_playing()) {
        dinged.insert(i);
        const engine::Vec3 p = coin.world_position();
        EXPECT_NEAR(p.x, counter.x, 0.3f) << "coin " << i << " dings away from the counter";
        EXPECT_NEAR(p.y, counter.y, 0.3f) << "coin " << i << " dings away from the counter";
      }
    }
    const engine::SceneObject& count = w.object("coin_count");
    if (count.is_active_in_hierarchy()) {
      const std::string n = count.get<engine::UiText>()->text;
      if (counted.empty() || counted.back() != n) counted.push_back(n);
    }
    w.frames(1);
  }
  EXPECT_TRUE(a_coin_at_the_jar) << "no coin leaves the jar at the tap";
  EXPECT_EQ(dinged.size(), 10u);
  ASSERT_GE(counted.size(), 8u) << "the number jumps instead of counting";
  EXPECT_EQ(counted.front(), "50");
  EXPECT_GE(std::stoi(counted.back()), 270) << "the count stops short";
  EXPECT_EQ(total_alpha, 1.0f) << "the counter is not shown again";
  for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_GT(std::stoi(counted[i]), std::stoi(counted[i - 1]));
  EXPECT_EQ(w.engine().scene_name(), "Scene3");
}

}  // namespace
}  // namespace taxi_test
