// The opening screens and the menus as the child meets them: the consent
// panel on the first run only, the next buttons and their waits from the
// opening to the car selection, the exit panel on the back key, the button
// bar with the sound switch, and the links.

#include <gtest/gtest.h>

#include "flow/sound_btn.h"
#include "platform/audio/audio_source.h"
#include "platform/render/frame_list.h"
#include "platform/ui/ui_text.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Plays the menus with scripted taps and measures their waits in fixed-length frames. Each run
// keeps its settings in a temporary directory, so it starts without consent unless the test sets
// panelobj or reopens a file already used. Grown-ups' controls take two steps: the tap, then
// solve_check, which reads the digits off the question and presses their keys. What was opened is
// read from the system service's list of requests, which records addresses.
constexpr double kFrame = engine::Engine::kHeadlessFrame;

// Each parent control opens nothing on a tap, and its one page once the
// adult check it asks is answered.
void expect_gated_pages(MenusRun& run, std::initializer_list<std::pair<const char*, const char*>> pages) {
  // Starts from the pages opened so far, so the helper also works later in a run, and each control
  // is measured against the count its predecessor left.
  std::size_t before = run.opened().size();
  for (const auto& [button, page] : pages) {
    run.tap(button);
    EXPECT_EQ(run.opened().size(), before) << button << ": one tap opens nothing";
    run.solve_check();
    const auto opened = run.opened();
    ASSERT_EQ(opened.size(), before + 1) << button;
    EXPECT_TRUE(opened.back().ends_with(std::string("/docs/") + page)) << opened.back();
    // Without this step the second control would be compared with the count from before the first
    // page opened.
    before = opened.size();
  }
}

TEST(MenusJourney, TheConsentPanelShowsOnTheFirstRunOnlyAndAcceptGivesFiftyCoins) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    // The inner scope ends the first launch before the second one opens the same file.
    MenusRun run(file);
    run.start("Loading");
    // 2.4 s and then 0.2 s more bracket the panel's arrival: it must come between 2.4 and 2.6 s
    // after the start.
    run.seconds(2.4);
    EXPECT_FALSE(run.shows("ConsentPanel")) << "the panel waits for the loading";
    run.seconds(0.2);
    ASSERT_TRUE(run.shows("ConsentPanel"));
    EXPECT_FALSE(run.shows("GuideHand")) << "no hand points a child at the grown-ups' tick";
    EXPECT_FALSE(run.shows("NextButton")) << "no way on before consent";
    run.tap("AcceptButton");
    EXPECT_FALSE(run.settings().has_key("panelobj")) << "one tap gives no consent";
    EXPECT_FALSE(run.settings().has_key("coinvalue"));
    ASSERT_TRUE(run.shows("GatePanel"));
    run.solve_check();
    EXPECT_FALSE(run.shows("GatePanel"));
    EXPECT_EQ(run.settings().get_int("coinvalue"), 50);
    EXPECT_EQ(run.settings().get_int("panelobj"), 1);
    EXPECT_EQ(run.settings().get_int("privacy"), 1);
    EXPECT_FALSE(run.shows("ConsentPanel"));
    EXPECT_TRUE(run.shows("NextButton"));
    EXPECT_TRUE(run.shows("ReadyStar"));
    EXPECT_FALSE(run.shows("PrivacyButton")) << "gone with the panel";
    EXPECT_FALSE(run.shows("GuideHand"));
    EXPECT_TRUE(run.errors().empty());
    // Written out before this launch ends, since the second one learns of the consent and the
    // coins through the file alone.
    run.settings().save();
  }
  MenusRun later(file);
  later.start("Loading");
  later.frames(1);
  EXPECT_FALSE(later.engine().find_active("ConsentPanel"));
  // Runs past the 2.4 to 2.6 s in which the panel came on the first run, so its absence here means
  // it was skipped and not merely late.
  later.seconds(2.6);
  EXPECT_FALSE(later.shows("ConsentPanel"));
  EXPECT_TRUE(later.shows("NextButton"));
  // Still 50: a later launch neither grants the coins again nor resets them.
  EXPECT_EQ(later.settings().get_int("coinvalue"), 50);
}

TEST(MenusJourney, ThePrivacyLinkOnTheConsentPanelOpensThePrivacyPage) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Loading");
  run.seconds(3);
  run.tap("PrivacyButton");
  EXPECT_TRUE(run.opened().empty()) << "one tap opens nothing";
  run.solve_check();
  const auto opened = run.opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("/docs/privacy.html"), std::string::npos) << opened[0];
  EXPECT_TRUE(run.shows("ConsentPanel"));
  EXPECT_FALSE(run.settings().has_key("panelobj")) << "reading the notice is not agreeing to it";
}

// The consent panel's two grown-up buttons lie inside the panel, clear of
// its edges, below its words; once the check lets the notice open, the
// privacy button answers at once with a pop and a chime, as the page opens
// outside the game.
TEST(MenusJourney, TheConsentButtonsLieInsideThePanelAndThePrivacyButtonAnswersTheOpening) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Loading");
  run.seconds(3.5);  // the panel has grown in
  taxi_test::DrawnNow list(run.engine());
  auto box_of = [&](const std::string& name) {
    for (const auto& item : list.items()) {
      if (item.component->object().name() == name) return engine::bounds_of(item.quad);
    }
    ADD_FAILURE() << name << " is not drawn";
    return engine::WorldBox{};
  };
  const engine::WorldBox panel = box_of("ConsentPanel");
  const float margin = (panel.max.y - panel.min.y) * 0.1f;
  for (const char* name : {"AcceptButton", "PrivacyButton"}) {
    const engine::WorldBox b = box_of(name);
    EXPECT_GE(b.min.x, panel.min.x + margin) << name;
    EXPECT_LE(b.max.x, panel.max.x - margin) << name;
    EXPECT_GE(b.min.y, panel.min.y + margin) << name << " hangs off the panel's bottom edge";
    EXPECT_LE(b.max.y, panel.max.y - margin) << name;
    EXPECT_LT(b.max.y, box_of("ConsentText").min.y + margin) << name << " lies on the words";
  }

  run.tap("PrivacyButton");
  run.solve_check();
  ASSERT_EQ(run.opened().size(), 1u);
  const engine::SceneObject& button = run.named("PrivacyButton");
  EXPECT_GT(button.local_scale().x, 1.2f) << "the button does not answer the opening";
  EXPECT_TRUE(button.get<engine::AudioSource>()->is_playing());
  run.seconds(1.0);
  EXPECT_NEAR(button.local_scale().x, 1.0f, 1e-3f);
}

TEST(MenusJourney, NextButtonsLeadFromTheOpeningToTheCarSelectionWithTheirWaits) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  // With consent on file, Loading offers its NextButton instead of stopping at the consent panel.
  run.settings().set_int("panelobj", 1);
  run.start("Splash");
  // Stops two frames short of 5 s; the three frames run below end one frame past it, so the change
  // has to fall within them.
  run.seconds(5 - 2 * kFrame);
  EXPECT_FALSE(run.shows("PlayButton"));
  EXPECT_TRUE(run.shows("DrivingTaxi"));
  run.frames(3);
  ASSERT_TRUE(run.shows("PlayButton"));
  EXPECT_FALSE(run.shows("DrivingTaxi")) << "the opening ends at 5 s";
  EXPECT_TRUE(run.shows("ParkedTaxi"));

  struct Step {
    const char* button;
    const char* next;
    double wait;
    double settle;  // time spent in the next scene before its button is there
  };
  // Loading needs 2.6 s because its button appears only when the loading is over; the other scenes
  // have theirs almost at once.
  const Step steps[] = {{"PlayButton", "Loading", 2.0, 2.6},
                        {"NextButton", "MainMenu", 1.5, 0.1},
                        {"PlayButton", "Garage", 1.5, 0.1},
                        {"NextButton", "CarSelection", 1.5, 0.1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.next);
    ASSERT_TRUE(run.button_enabled(s.button));
    run.tap(s.button);
    const double took = run.seconds_until_scene(s.next, 5);
    // seconds_until_scene also returns a time when it gives up at 5 s, so the scene is checked
    // before the time is trusted.
    ASSERT_EQ(run.scene(), s.next);
    EXPECT_NEAR(took + kFrame, s.wait, 2.5 * kFrame);  // the tap's release frame comes first
    run.seconds(s.settle);
  }
  // The persistent objects of the opening screen came along and keep the screen awake.
  EXPECT_TRUE(run.shows("LoadingManager"));
  EXPECT_TRUE(run.shows("PersistentHolder"));
  EXPECT_TRUE(engine::system_service(run.engine()).screen_kept_awake());
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(MenusJourney, TheBackKeyOpensTheExitPanelWhoseButtonsCloseItOrQuit) {
  for (const char* scene : {"MainMenu", "Garage"}) {
    SCOPED_TRACE(scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start(scene);
    run.frames(2);
    EXPECT_FALSE(run.shows("ExitPanel"));
    run.back_key();
    ASSERT_TRUE(run.shows("ExitPanel"));
    // A second press must leave the panel open: the key does not toggle it.
    run.back_key();
    EXPECT_TRUE(run.shows("ExitPanel"));
    run.seconds(0.5);
    run.tap("StayButton");
    EXPECT_FALSE(run.shows("ExitPanel"));
    EXPECT_FALSE(engine::system_service(run.engine()).quit_requested());
    run.back_key();
    // Gives the box time to grow. Its scale is checked on the second opening, which shows that
    // closing it did not leave it small.
    run.seconds(0.5);
    EXPECT_NEAR(run.named("ExitBox").local_scale().x, 1.0f, 1e-4f) << "grown to full size again";
    run.tap("QuitButton");
    EXPECT_TRUE(engine::system_service(run.engine()).quit_requested());
    EXPECT_TRUE(run.errors().empty());
  }
}

// The drawn guiding hands, back to front, as lying in front of the exit panel's dimming or behind it.
struct HandsDrawn {
  int in_front = 0, behind = 0;
};
HandsDrawn hands_drawn(engine::Engine& e) {
  taxi_test::DrawnNow list(e);
  HandsDrawn out;
  bool past_dimming = false;
  for (const auto& item : list.items()) {
    if (item.component->object().name() == "ExitPanel") past_dimming = true;
    if (taxi_test::shown_picture(item) == "ui/hand") ++(past_dimming ? out.in_front : out.behind);
  }
  return out;
}

// While the exit panel dims the menu, no guiding hand is drawn, in front of
// the dimming or behind it; once the panel is closed the play button's hand
// points at it again, and a quiet spell with the panel up brings none.
TEST(MenusJourney, NoGuidingHandShowsWhileTheExitPanelIsOpen) {
  for (const char* scene : {"MainMenu", "Garage"}) {
    SCOPED_TRACE(scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start(scene);
    run.frames(2);
    ASSERT_EQ(hands_drawn(run.engine()).behind, 1) << "the play button's hand";
    run.back_key();
    run.frames(1);
    ASSERT_TRUE(run.shows("ExitPanel"));
    EXPECT_EQ(hands_drawn(run.engine()).in_front, 0);
    EXPECT_EQ(hands_drawn(run.engine()).behind, 0);
    run.seconds(25.0);  // past the idle prompt's wait
    EXPECT_EQ(hands_drawn(run.engine()).in_front, 0);
    EXPECT_EQ(hands_drawn(run.engine()).behind, 0);
    run.tap("StayButton");
    run.frames(1);
    EXPECT_FALSE(run.shows("ExitPanel"));
    EXPECT_EQ(hands_drawn(run.engine()).behind, 1);
  }
}

TEST(MenusJourney, TheOpenExitPanelTakesThePressesMeantForTheMenuBehindIt) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("MainMenu");
  run.frames(2);
  run.back_key();
  run.tap("PlayButton");
  // Longer than the 1.5 s this button takes to reach the Garage, so a press that got through would
  // have changed the scene by now.
  run.seconds(2);
  EXPECT_EQ(run.scene(), "MainMenu");
}

TEST(MenusJourney, TheGearSlidesOutTheBarWithTheSoundSwitchAndTheLinks) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("MainMenu");
  run.frames(2);
  // Kept to check at the end that the bar slides back to exactly where it began.
  const float hidden = run.where("SoundOnButton").x;
  EXPECT_GT(hidden, 9.6f) << "the bar starts off the screen";
  run.tap("SettingsButton");
  run.seconds(0.5);
  EXPECT_LT(run.where("SoundOnButton").x, 9.6f - 0.9f);
  run.tap("SoundOnButton");
  EXPECT_EQ(SOUNDBTN::val, 0);
  EXPECT_TRUE(run.shows("SoundOffButton"));
  EXPECT_FALSE(run.shows("SoundOnButton"));
  // The bar is still out here, which puts the three links within reach of a tap.
  expect_gated_pages(run, {{"RateButton", "about-tiny-taxi.html"},
                           {"MoreGamesButton", "more-games.html"},
                           {"PrivacyButton", "privacy.html"}});
  run.tap("SettingsButton");
  run.seconds(0.5);
  // Measured on SoundOffButton, as SoundOnButton is now inactive and where() would throw for it;
  // the two share the same x.
  EXPECT_NEAR(run.where("SoundOffButton").x, hidden, 1e-3f);
  // The switch holds across scenes: the next menu starts silent.
  run.start("MainMenu");
  run.frames(2);
  EXPECT_TRUE(run.engine().find_active("SoundOffButton"));
  EXPECT_FALSE(run.engine().find_active("SoundOnButton"));
}

TEST(MenusJourney, TheParentsCornerOfTheGarageOpensItsOwnThreePages) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Garage");
  run.frames(2);
  // The buttons have the same names as those in the main menu's bar but must lead to different
  // pages.
  expect_gated_pages(run, {{"RateButton", "rate-tiny-taxi.html"},
                           {"MoreGamesButton", "developer.html"},
                           {"PrivacyButton", "privacy-printable.html"}});
  run.tap("BackButton");
  // One frame is enough here, unlike the next buttons, which wait 1.5 s or more before the scene
  // changes.
  run.frames(1);
  EXPECT_EQ(run.scene(), "MainMenu") << "back loads at once";
}

}  // namespace
}  // namespace taxi_test
