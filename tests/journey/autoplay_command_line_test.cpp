// `taxi --autoplay`: its options, and the executable playing a small project
// headless, with its summary and exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/command_line.h"
#include "tests/journey/fixtures/autoplay_scenes.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Clears the message before each parse, so text left by an earlier refused command line cannot
// satisfy or spoil the next check. An empty optional means the arguments were refused.
std::optional<taxi::Options> parse(const std::vector<std::string>& args, std::string& error) {
  error.clear();
  return taxi::parse_command_line(args, error);
}

TEST(AutoplayOptions, ParsedWithTheCarAndAMode) {
  std::string error;
  auto o = parse({"--autoplay", "--car", "7", "--headless", "--seed", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->car, 7);
  EXPECT_EQ(o->mode, taxi::Options::Mode::Headless);
  EXPECT_EQ(o->seed, 3u);
  // Taps stay off unless asked for; the third parse below turns them on.
  EXPECT_FALSE(o->taps);
  o = parse({"--autoplay"}, error);
  ASSERT_TRUE(o);
  // With only --autoplay given, the defaults show: play in the window, with car 0.
  EXPECT_EQ(o->mode, taxi::Options::Mode::Window);
  EXPECT_EQ(o->car, 0);
  o = parse({"--autoplay", "--taps", "--headless", "--car", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->taps);

  // Each row pairs a refused command line with its whole message. The values 9 and -1 lie just
  // outside the range 0 to 8, while a missing value has its own message. "--car 2 --headless" has
  // a valid number and is refused only because --autoplay is absent.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--autoplay", "--car", "9"}, "--car needs a car number from 0 to 8"},
      {{"--autoplay", "--car", "-1"}, "--car needs a car number from 0 to 8"},
      {{"--autoplay", "--car", "two"}, "--car needs a car number from 0 to 8"},
      {{"--autoplay", "--car"}, "--car needs a value"},
      {{"--car", "2", "--headless"}, "--car chooses the autoplay's taxi: give it with --autoplay"},
      {{"--taps", "--headless"}, "--taps plays the autoplay by taps alone: give it with --autoplay"},
      {{"--autoplay", "--check"}, "--autoplay plays in the window or with --headless, not with --screenshot or --check"},
      {{"--autoplay", "--screenshot", "x.png"},
       "--autoplay plays in the window or with --headless, not with --screenshot or --check"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(parse(b.args, error));
    // Compares the full text, so a reworded message must be changed in the table too.
    EXPECT_EQ(error, b.error);
  }
}

// A project of two scenes: the menu fixture leads to an empty one.
void write_project(const std::filesystem::path& assets) {
  // Must come first: an ofstream does not create missing directories, and the writes below would
  // fail silently.
  std::filesystem::create_directories(assets / "scenes");
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before the executable reads them.
  std::ofstream(assets / "project.json")
      << R"({"first_scene": "Menu", "scenes": ["Menu", "Second"], "sorting_layers": ["Background", "Default", "layer1", "UI"]})";
  std::ofstream(assets / "scenes" / "Menu.json") << autoplay_scenes::menu();
  std::ofstream(assets / "scenes" / "Second.json") << autoplay_scenes::empty_scene();
}

TEST(AutoplayExecutable, PlaysHeadlessAndSaysWhereItGotStuck) {
  TempDir dir;
  write_project(dir.path() / "assets");
  // Begins with a space because it is appended directly to the options of both runs. The settings
  // file sits in the temporary directory, apart from any other run's settings.
  const std::string common =
      " --assets '" + (dir.path() / "assets").string() + "' --settings '" + (dir.path() / "s.db").string() + "'";
  // Nothing leads on from the second scene: the run gives up there.
  const ProcessResult r = run_taxi("--autoplay --headless" + common);
  // Status 1 marks a run that started but did not finish; the unknown scene below gives 2.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("autoplay: tap AcceptButton\n"));
  EXPECT_THAT(r.output, HasSubstr("autoplay: tap NextButton\n"));
  // The seconds are game time, matched to the tenth, so a change to the fixture scenes' timing or
  // to how long the autoplay waits before giving up alters this text.
  EXPECT_THAT(r.output, HasSubstr("autoplay did not finish: 2 scene(s) (Menu, Second) in 62.8 s of game time, 0 engine "
                                  "error(s); stuck waiting for step counter 0; no live target; no button to press\n"));
  // Getting stuck is reported in the summary alone, not as an engine error.
  EXPECT_THAT(r.output, Not(HasSubstr("[engine error]")));

  // Same project as before, so the scene name is the only thing wrong.
  const ProcessResult bad = run_taxi("--autoplay --headless --scene Nowhere" + common);
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.output, HasSubstr("unknown scene 'Nowhere'"));
}

}  // namespace
}  // namespace taxi_test
