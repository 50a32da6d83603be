// The back key in every shipped scene: the menus open their exit panel, the
// opening screens lead on by themselves and ignore it, and every other scene
// goes back at once, as a back button does, with the step counter at 0.

#include <gtest/gtest.h>

#include <map>

#include "interaction/trigger_script.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr const char* kExitPanel = "(exit panel)";
constexpr const char* kNothing = "(nothing)";

// What the back key does in each scene: the scene it leads to, or one of the above.
const std::map<std::string, std::string> kBack = {
    {"Splash", kNothing},          {"Loading", kNothing},         {"MainMenu", kExitPanel},
    {"Garage", kExitPanel},        {"CarSelection", "Garage"},    {"GameSelection", "Garage"},
    {"RacingScene", "GameSelection"}, {"Scene1", "GameSelection"}, {"Reward", "GameSelection"},
    {"Scene3", "GameSelection"},   {"Scene2", "GameSelection"},   {"Customer", "GameSelection"},
    {"Sleep", kNothing},  // only the grown-ups' check wakes the taxi
    {"Album", "MainMenu"},
};

TEST(BackKey, DoesWhatAPlayerExpectsInEveryScene) {
  const auto scenes = engine::Project::load(TAXI_SOURCE_DIR "/assets").scenes;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    const auto want = kBack.find(scene);
    ASSERT_NE(want, kBack.end()) << "decide what the back key does in " << scene;
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.settings().set_int("panelobj", 1);
    run.start(scene);
    run.frames(2);
    TriggerScript::val = 5;
    run.back_key();
    if (want->second == kExitPanel) {
      EXPECT_EQ(run.scene(), scene);
      EXPECT_TRUE(run.shows("ExitPanel"));
    } else if (want->second == kNothing) {
      EXPECT_EQ(run.scene(), scene);
      EXPECT_EQ(TriggerScript::val, 5);
    } else {
      EXPECT_EQ(run.scene(), want->second) << "at once, in the frame of the key";
      EXPECT_EQ(TriggerScript::val, 0);
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
