// The coin bar: shows the stored total, a claim adds 250, stores and saves
// it and moves on to the wash 2 seconds later.

#include <gtest/gtest.h>

#include <limits>

#include "flow/coin_bar.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "tests/flow/file_run.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Follows the coin total from the store to the screen and back. Loading this scene shows the
// stored value, the action claimbtn_fun pays and leaves for Scene3, and wait_fun pays and stays.
// The total lives in three places, the key coinvalue, the static baramount and the text of txt,
// and the tests compare them to see that they agree. Actions are called by name, so no click has
// to be simulated.
constexpr const char* kReward = R"({"objects": [
  {"id": "txt", "components": [{"type": "UiText"}]},
  {"id": "claim", "components": [{"type": "UiButton"}]},
  {"id": "bar", "components": [{"type": "CoinBar", "bartxt": "txt", "claimbtn": "claim"}]}
]})";

TEST(CoinBar, ShowsAndLogsTheStoredTotalWhenCreated) {
  struct Case {
    bool stored;
    int value;
    const char* shown;
  };
  // The first case stores nothing, so its 0 is the value expected for a missing key; the last
  // shows that a negative total is displayed as it is.
  for (const Case c : {Case{false, 0, "0"}, Case{true, 50, "50"}, Case{true, -7, "-7"}}) {
    SCOPED_TRACE(c.shown);
    TestWorld w;
    if (c.stored) w.settings().set_int("coinvalue", c.value);
    w.load(kReward);
    EXPECT_EQ(CoinBar::baramount, c.value);
    EXPECT_EQ(w.component<engine::UiText>("txt").text, c.shown);
    // The whole log is compared, so an extra line or a changed order fails as well.
    EXPECT_EQ(w.take_log(), (Lines{std::string("Player Pref= ") + c.shown, std::string("bar Text = ") + c.shown}));
  }
}

TEST(CoinBar, ClaimStoresTheBarsTotalPlus250SavedAndLoadsScene3TwoSecondsLater) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    // The run is confined to this block so that it has ended before the file is opened again
    // below; the total read there must come from disk.
    FileRun run(dir.path() / "assets", file);
    run.add_scene("Scene3", R"({"objects": [{"id": "wash", "name": "Wash"}]})");
    run.add_scene("Reward", kReward);
    run.settings().set_int("coinvalue", 50);
    ASSERT_TRUE(run.load("Reward"));
    // A later change to the store is overwritten: the claim adds to the bar's own total.
    run.settings().set_int("coinvalue", 1000);
    run.engine().run_frames(1);
    run.engine().call_action(run.component<CoinBar>("bar"), "claimbtn_fun");
    // 50 + 250 = 300. Had the claim read the store again, it would show 1000 + 250 = 1250.
    EXPECT_EQ(run.component<engine::UiText>("txt").text, "300");
    EXPECT_EQ(CoinBar::baramount, 300);
    EXPECT_FALSE(run.component<engine::UiButton>("claim").is_enabled());
    // Two seconds are 120 frames here: after 119 the old scene must still be up, and the next
    // frame changes it.
    run.engine().run_frames(119);
    EXPECT_EQ(run.engine().scene_name(), "Reward");
    run.engine().run_frames(1);
    EXPECT_EQ(run.engine().scene_name(), "Scene3");
    EXPECT_EQ(run.engine().log().error_count(), 0u);
  }
  // The next launch reads the claimed total from the file.
  auto store = engine::SettingsStore::open(file, nullptr);
  EXPECT_EQ(store->get_int("coinvalue"), 300);
}

TEST(CoinBar, TotalsNearTheTopSaturateInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // Adding 250 to kMax - 100 would pass the limit by 150, and kMax has no room at all. Signed
  // overflow is undefined in C++, so the sum has to be capped before it is formed.
  for (const int start : {kMax - 100, kMax}) {
    SCOPED_TRACE(start);
    TestWorld w;
    w.add_scene("Scene3", R"({"objects": []})");
    w.settings().set_int("coinvalue", start);
    w.load(kReward);
    w.engine().call_action(w.component<CoinBar>("bar"), "claimbtn_fun");
    EXPECT_EQ(CoinBar::baramount, kMax);
    EXPECT_EQ(w.settings().get_int("coinvalue"), kMax);
    EXPECT_EQ(w.component<engine::UiText>("txt").text, std::to_string(kMax));
  }
}

TEST(CoinBar, ClaimWithoutAButtonStillPaysAndMovesOn) {
  TestWorld w;
  w.add_scene("Scene3", R"({"objects": []})");
  w.load(R"({"objects": [{"id": "txt", "components": [{"type": "UiText"}]},
    {"id": "bar", "components": [{"type": "CoinBar", "bartxt": "txt"}]}]})");
  // No total was stored, so the payment is 0 + 250, and the missing claimbtn must not stop the
  // routine before the scene change.
  w.engine().call_action(w.component<CoinBar>("bar"), "claimbtn_fun");
  EXPECT_EQ(w.settings().get_int("coinvalue"), 250);
  w.seconds(2);
  EXPECT_EQ(w.engine().scene_name(), "Scene3");
}

TEST(CoinBar, RewardRoutineByNamePaysWithoutChangingScene) {
  TestWorld w;
  w.add_scene("Scene3", R"({"objects": []})");
  w.settings().set_int("coinvalue", 10);
  w.load(kReward);
  w.frames(1);
  // Unlike a claim, this pays at once (10 + 250 = 260) but leaves the button enabled, and its
  // routine ends after one frame.
  w.engine().call_action(w.component<CoinBar>("bar"), "wait_fun");
  EXPECT_EQ(w.settings().get_int("coinvalue"), 260);
  EXPECT_TRUE(w.component<engine::UiButton>("claim").is_enabled());
  EXPECT_EQ(w.engine().routines().routine_count(), 1u);  // waiting its one frame
  w.frames(1);
  EXPECT_EQ(w.engine().routines().routine_count(), 0u);
  // Three seconds are longer than the two a claim waits, so a scene change wrongly started here
  // would have happened by now.
  w.seconds(3);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
}

}  // namespace
}  // namespace taxi_test
