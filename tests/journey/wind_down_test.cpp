// The wind-down timer, set in the parents' corner and played through the
// shipped scenes: play is counted in whole minutes in the store; when the
// minutes are up the scene in hand plays on, and the scene the child goes to
// next is the sleep scene, whose music fades out on the music channel; only
// the grown-ups' check wakes the taxi, a restart does not, and with the timer
// off nothing changes.

#include <gtest/gtest.h>

#include "flow/parents_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_text.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::ClipKind;

void set_timer_in_corner(MenusRun& run, int longer) {
  run.start("Garage");
  run.frames(2);
  run.tap("CornerButton");
  run.solve_check();
  ASSERT_TRUE(run.shows("CornerPanel"));
  for (int i = 0; i < longer; ++i) run.tap("CornerWindDownLonger");
  run.tap("CornerClose");
}

// Taps the garage's next button and follows the scenes until one settles;
// returns every scene entered.
std::vector<std::string> next_from_garage(MenusRun& run) {
  run.tap("NextButton");
  std::vector<std::string> entered;
  for (int f = 0; f < 5 * 60; ++f) {
    run.frames(1);
    if (entered.empty() || entered.back() != run.scene()) entered.push_back(run.scene());
  }
  return entered;
}

TEST(WindDown, WhenItsMinutesAreUpTheNextSceneIsSleepAndOnlyAGrownUpWakesTheTaxi) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    MenusRun run(file);
    set_timer_in_corner(run, 2);
    EXPECT_EQ(run.settings().get_int("winddown"), 20);
    run.tap("CornerButton");
    run.solve_check();
    EXPECT_EQ(run.named("CornerWindDownTime").get<engine::UiText>()->text, "20 min");
    run.tap("CornerWindDownShorter");
    EXPECT_EQ(run.named("CornerWindDownTime").get<engine::UiText>()->text, "10 min");
    run.tap("CornerClose");
    EXPECT_EQ(run.settings().get_int("winddown"), 10);

    run.seconds(9 * 60 + 58);
    EXPECT_EQ(run.settings().get_int("winddownplayed"), 9) << "whole minutes of play";
    run.seconds(3);
    EXPECT_EQ(run.settings().get_int("winddownplayed"), 10);
    EXPECT_EQ(run.scene(), "Garage") << "the scene in hand plays on";
    EXPECT_TRUE(run.button_enabled("NextButton"));
    EXPECT_EQ(next_from_garage(run), (std::vector<std::string>{"Garage", "Sleep"}));

    // The music fades on its channel; the child's master volume stays.
    auto& audio = engine::audio(run.engine());
    const float fading = audio.channel_volume(ClipKind::music);
    EXPECT_LT(fading, 1.0f);
    run.seconds(5);
    EXPECT_NEAR(audio.channel_volume(ClipKind::music), fading - 0.25f, 0.01f) << "from full to none in 20 s";
    run.seconds(20);
    EXPECT_EQ(audio.channel_volume(ClipKind::music), 0.0f);
    EXPECT_EQ(audio.master_volume(), 1.0f);
    EXPECT_FALSE(run.settings().has_key("musicvolume")) << "the stored volume is the grown-up's";
    // Neither the back key nor a tap on the taxi nor minutes more leave it.
    run.back_key();
    run.tap("TaxiPicture");
    run.seconds(120);
    EXPECT_EQ(run.scene(), "Sleep");
    EXPECT_EQ(run.settings().get_int("winddownplayed"), 10) << "sleeping is no play";
  }
  {
    MenusRun again(file);  // a restart does not wake the taxi
    again.start("Garage");
    again.frames(2);
    EXPECT_EQ(next_from_garage(again), (std::vector<std::string>{"Garage", "Sleep"}));
    again.tap("SleepWake");
    ASSERT_TRUE(again.shows("GatePanel"));
    again.tap("GateClose");
    again.seconds(1);
    EXPECT_EQ(again.scene(), "Sleep") << "the check closed unanswered";
    again.tap("SleepWake");
    again.solve_check();
    EXPECT_EQ(again.seconds_until_scene("Garage", 2.0) < 2.0, true);
    EXPECT_EQ(again.settings().get_int("winddownplayed"), 0) << "the count starts again";
    EXPECT_FLOAT_EQ(engine::audio(again.engine()).channel_volume(ClipKind::music), 1.0f);
    again.frames(2);
    EXPECT_EQ(next_from_garage(again), (std::vector<std::string>{"Garage", "CarSelection"}));
    EXPECT_TRUE(again.errors().empty()) << again.errors().front();
  }
}

TEST(WindDown, OffItCountsNothingAndChangesNothing) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Garage");
  run.frames(2);
  run.seconds(40 * 60);
  EXPECT_FALSE(run.settings().has_key("winddownplayed"));
  EXPECT_EQ(next_from_garage(run), (std::vector<std::string>{"Garage", "CarSelection"}));
  // Set, then off again before its minutes are up.
  set_timer_in_corner(run, 1);
  run.seconds(5 * 60);
  run.tap("CornerButton");
  run.solve_check();
  run.tap("CornerWindDownShorter");
  EXPECT_EQ(run.named("CornerWindDownTime").get<engine::UiText>()->text, "off");
  run.tap("CornerClose");
  run.seconds(20 * 60);
  EXPECT_EQ(run.settings().get_int("winddownplayed"), 0);
  EXPECT_EQ(next_from_garage(run), (std::vector<std::string>{"Garage", "CarSelection"}));
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

}  // namespace
}  // namespace taxi_test
