// The grown-ups' check on the shipped menus, through the pointer: one tap on
// a parent control opens nothing; the right four digits open exactly one
// address; a wrong digit costs a try and asks anew, the third closes the
// check; the close button and the back key close it with nothing else
// changed; nothing behind it takes a press; a scene load ends it; and its
// draws leave the game's own random source alone.

#include <gtest/gtest.h>

#include "flow/adult_check.h"
#include "platform/object/engine.h"
#include "platform/ui/ui_text.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

AdultCheck& check_of(MenusRun& run) {
  for (AdultCheck* c : run.engine().components_of<AdultCheck>()) return *c;
  throw std::runtime_error("no adult check in " + run.scene());
}

// A digit the check does not want next.
int wrong_digit(MenusRun& run, std::size_t at) { return run.digits_asked().at(at) % 9 + 1; }

enum class Step { Right, Wrong, Close, Back };

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool open_after;
  std::size_t opened;
  int tries_left;  // when still open
};

TEST(AdultCheck, TriesCloseAndTheBackKeyOnTheGarageCorner) {
  const Case cases[] = {
      {"the right four digits", {Step::Right, Step::Right, Step::Right, Step::Right}, false, 1, 0},
      {"a wrong first digit asks anew", {Step::Wrong}, true, 0, 2},
      {"a wrong third digit asks anew", {Step::Right, Step::Right, Step::Wrong}, true, 0, 2},
      {"a wrong try, then the right answer", {Step::Wrong, Step::Right, Step::Right, Step::Right, Step::Right}, false,
       1, 0},
      {"three wrong tries close it", {Step::Wrong, Step::Wrong, Step::Wrong}, false, 0, 0},
      {"the close button", {Step::Right, Step::Close}, false, 0, 0},
      {"the back key", {Step::Right, Step::Back}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start("Garage");
    run.frames(2);
    run.tap("RateButton");
    ASSERT_TRUE(run.shows("GatePanel"));
    std::size_t typed = 0;
    std::string question = run.named("GateQuestion").get<engine::UiText>()->text;
    for (const Step s : c.steps) {
      switch (s) {
        case Step::Right: run.tap("GateKey" + std::to_string(run.digits_asked().at(typed++))); break;
        case Step::Wrong: {
          run.tap("GateKey" + std::to_string(wrong_digit(run, typed)));
          typed = 0;
          if (!run.shows("GatePanel")) break;
          const std::string next = run.named("GateQuestion").get<engine::UiText>()->text;
          EXPECT_NE(next, question) << "a new question after a wrong try";
          question = next;
          break;
        }
        case Step::Close: run.tap("GateClose"); break;
        case Step::Back: run.back_key(); break;
      }
    }
    EXPECT_EQ(run.shows("GatePanel"), c.open_after);
    EXPECT_EQ(run.opened().size(), c.opened);
    if (c.open_after) {
      EXPECT_EQ(check_of(run).tries_left(), c.tries_left);
    }
    // Back where the game was: the garage as it stood, its exit panel shut
    // (the back key reached nobody else) and its buttons taking presses.
    run.frames(2);
    EXPECT_EQ(run.scene(), "Garage");
    EXPECT_FALSE(run.shows("ExitPanel"));
    if (!c.open_after) {
      EXPECT_TRUE(run.button_enabled("NextButton"));
      run.tap("RateButton");
      ASSERT_TRUE(run.shows("GatePanel")) << "the check opens again";
      EXPECT_EQ(check_of(run).tries_left(), AdultCheck::kTries);
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST(AdultCheck, NothingBehindItTakesAPressAndASceneLoadEndsIt) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Garage");
  run.frames(2);
  run.tap("PrivacyButton");
  ASSERT_TRUE(run.shows("GatePanel"));
  for (const char* behind : {"NextButton", "BackButton", "MoreGamesButton"}) {
    run.tap(behind);
    run.seconds(2);
    EXPECT_EQ(run.scene(), "Garage") << behind;
  }
  EXPECT_TRUE(run.opened().empty());
  EXPECT_EQ(check_of(run).tries_left(), AdultCheck::kTries) << "a press beside the keys costs no try";

  run.start("MainMenu");
  run.frames(1);
  EXPECT_FALSE(run.shows("GatePanel"));
  run.start("Garage");
  run.frames(1);
  EXPECT_FALSE(run.shows("GatePanel"));
  run.back_key();
  EXPECT_TRUE(run.shows("ExitPanel")) << "the back key is the menu's again";
}

TEST(AdultCheck, AsksInWordsFromADrawOfItsOwn) {
  auto questions = [](std::uint64_t seed, bool open_checks) {
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    AdultCheck::reseed(seed);
    run.start("Garage");
    run.frames(2);
    std::vector<std::string> asked;
    for (int i = 0; i < 20 && open_checks; ++i) {
      run.tap("MoreGamesButton");
      const std::string q = run.named("GateQuestion").get<engine::UiText>()->text;
      EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << q;
      std::vector<int> want(check_of(run).answer().begin(), check_of(run).answer().end());
      EXPECT_EQ(run.digits_asked(), want) << q;
      asked.push_back(q);
      run.tap("GateClose");
    }
    if (!open_checks) run.frames(20 * 4);
    asked.push_back(std::to_string(run.engine().random().range(0, 1 << 30)));
    return asked;
  };
  const auto first = questions(7, true);
  EXPECT_EQ(first, questions(7, true)) << "the same seed asks the same";
  EXPECT_NE(first, questions(8, true));
  EXPECT_EQ(first.back(), questions(7, false).back()) << "the game's own random source draws as without the check";
}

}  // namespace
}  // namespace taxi_test
