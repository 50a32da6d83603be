// The run values live in one run state: every name the components give is
// that state's value, the start of a run puts them all back in one call, and
// no header of the game keeps a run value of its own beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "flow/adult_check.h"
#include "flow/coin_bar.h"
#include "flow/main_menu.h"
#include "flow/persistent_holder.h"
#include "flow/place_choice.h"
#include "flow/policy_control.h"
#include "flow/sound_btn.h"
#include "interaction/event_fun.h"
#include "interaction/game_manager.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "scenes/bar_obj.h"
#include "scenes/car_wheel_handler.h"
#include "scenes/game_scene.h"
#include "scenes/get_motor_value.h"
#include "scenes/petrol_bar_controller.h"
#include "scenes/racing_scene.h"
#include "scenes/random_char.h"
#include "scenes/scene1.h"
#include "scenes/scene2.h"
#include "scenes/scene3.h"
#include "scenes/selection_scene.h"
#include "shared/run_state.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Addresses are compared, not values: two separate variables that both hold 0 would look equal by
// value. The address of a reference is that of the object it is bound to, so a bound name passes
// and a copy fails. A new run value needs its own row here, as the table is written by hand.
TEST(RunState, EveryNameTheComponentsGiveIsOneValueOfTheRunState) {
  // `const void*` lets flags, numbers and instance handles of different types share one table;
  // `name` is there to tell which row failed.
  const struct {
    const char* name;
    const void* by_component;
    const void* in_state;
  } names[] = {
      {"TriggerScript::val", &TriggerScript::val, &run_state.trigger_script.val},
      {"TriggerScript::audiovalue", &TriggerScript::audiovalue, &run_state.trigger_script.audiovalue},
      {"TriggerScriptExtra::barflaghandle", &TriggerScriptExtra::barflaghandle,
       &run_state.trigger_script_extra.barflaghandle},
      {"EventFun::count", &EventFun::count, &run_state.event_fun.count},
      {"GameManager::instance", &GameManager::instance, &run_state.game_manager.instance},
      {"Scene3::count", &Scene3::count, &run_state.scene3.count},
      {"barObj::waittime", &barObj::waittime, &run_state.bar_obj.waittime},
      {"barObj::count", &barObj::count, &run_state.bar_obj.count},
      {"barObj::barflag", &barObj::barflag, &run_state.bar_obj.barflag},
      {"barObj::instance", &barObj::instance, &run_state.bar_obj.instance},
      {"Scene1::count", &Scene1::count, &run_state.scene1.count},
      {"Scene1::barflag", &Scene1::barflag, &run_state.scene1.barflag},
      {"Scene1::carcount", &Scene1::carcount, &run_state.scene1.carcount},
      {"PetrolBarController::waittime", &PetrolBarController::waittime, &run_state.petrol_bar_controller.waittime},
      {"PetrolBarController::barflag", &PetrolBarController::barflag, &run_state.petrol_bar_controller.barflag},
      {"Scene2::count", &Scene2::count, &run_state.scene2.count},
      {"SelectionScene::count", &SelectionScene::count, &run_state.selection_scene.count},
      {"SelectionScene::carvalue", &SelectionScene::carvalue, &run_state.selection_scene.carvalue},
      {"SelectionScene::instance", &SelectionScene::instance, &run_state.selection_scene.instance},
      {"RacingScene::count", &RacingScene::count, &run_state.racing_scene.count},
      {"RacingScene::charvalue", &RacingScene::charvalue, &run_state.racing_scene.charvalue},
      {"RacingScene::instance", &RacingScene::instance, &run_state.racing_scene.instance},
      {"RandomChar::count", &RandomChar::count, &run_state.random_char.count},
      {"PlaceChoice::chosen", &PlaceChoice::chosen, &run_state.place_choice.place},
      {"GetMotorValue::backweel", &GetMotorValue::backweel, &run_state.get_motor_value.backweel},
      {"GetMotorValue::frontweel", &GetMotorValue::frontweel, &run_state.get_motor_value.frontweel},
      {"GetMotorValue::instance", &GetMotorValue::instance, &run_state.get_motor_value.instance},
      {"GameScene::instance", &GameScene::instance, &run_state.game_scene.instance},
      {"CarWheelHandler::instance", &CarWheelHandler::instance, &run_state.car_wheel_handler.instance},
      {"SOUNDBTN::val", &SOUNDBTN::val, &run_state.sound_btn.val},
      {"MainMenu::barvalue", &MainMenu::barvalue, &run_state.main_menu.barvalue},
      {"CoinBar::baramount", &CoinBar::baramount, &run_state.coin_bar.baramount},
      {"CoinBar::instance", &CoinBar::instance, &run_state.coin_bar.instance},
      {"PersistentHolder::instance", &PersistentHolder::instance, &run_state.persistent_holder.instance},
      {"PolicyControl::instance", &PolicyControl::instance, &run_state.policy_control.instance},
  };
  for (const auto& n : names) EXPECT_EQ(n.by_component, n.in_state) << n.name;
}

// A run that changed every value, then the start of the next one.
TEST(RunState, TheStartOfARunPutsEveryValueBackInOneCall) {
  TestWorld w;
  // The scene holds a PersistentHolder so that its instance is set by the time of the reset, which
  // then has something to clear.
  w.load(R"({"objects": [{"id": "bar", "components": [{"type": "PersistentHolder"}]}]})");
  w.frames(1);
  // From here on each value is set to something other than its start value. Most start at 0 or
  // false, but audiovalue starts at 7 and SOUNDBTN::val at 2, so they get 2 and 1.
  TriggerScript::val = 40;
  TriggerScript::audiovalue = 2;
  TriggerScriptExtra::barflaghandle = true;
  EventFun::count = 3;
  GameManager::Instance().is_old_position = {1, 2, 3};
  barObj::waittime = barObj::count = 2.5f;
  barObj::barflag = Scene1::barflag = PetrolBarController::barflag = true;
  Scene1::count = PetrolBarController::waittime = 5.0f;
  Scene1::carcount = Scene2::count = Scene3::count = SelectionScene::count = SelectionScene::carvalue = 4;
  RacingScene::count = RacingScene::charvalue = RandomChar::count = 2;
  SOUNDBTN::val = 1;
  MainMenu::barvalue = CoinBar::baramount = 9;
  // Reseeding with 99 and taking one draw moves the generator away from its start in both seed and
  // position. The number drawn is used only in the failure message at the end.
  const int before = [] {
    AdultCheck::reseed(99);
    return run_state.adult_check.draws.range(1, 1000000);
  }();
  // Stops the test if the instance was never set, since finding it empty after the reset would
  // then prove nothing.
  ASSERT_TRUE(PersistentHolder::instance);

  // The reset is called by itself, with no new scene loaded, so the values checked below are put
  // back by this call and not by some component's set-up.
  w.engine().registry().reset_shared_state();

  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(TriggerScript::audiovalue, 7);
  EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
  EXPECT_EQ(EventFun::count, 0);
  EXPECT_EQ(GameManager::instance, nullptr);
  // One sum checks four values. They were all set above zero, so leftovers cannot cancel out: with
  // nothing reset the sum would be 2.5 + 2.5 + 5 + 5 = 15, and a single value left over would
  // still make it differ from 0. The integer sums below work the same way.
  EXPECT_EQ(barObj::waittime + barObj::count + Scene1::count + PetrolBarController::waittime, 0.0f);
  EXPECT_FALSE(barObj::barflag || Scene1::barflag || PetrolBarController::barflag);
  EXPECT_EQ(Scene1::carcount + Scene2::count + Scene3::count + SelectionScene::count + SelectionScene::carvalue, 0);
  EXPECT_EQ(RacingScene::count + RacingScene::charvalue + RandomChar::count, 0);
  EXPECT_EQ(SOUNDBTN::val, 2);
  EXPECT_EQ(MainMenu::barvalue + CoinBar::baramount, 0);
  EXPECT_FALSE(PersistentHolder::instance);
  // The generator's state is checked by what it draws: after the reset its first number must equal
  // that of a fresh generator with seed 1. Both calls need the same range, or equal states could
  // give different numbers.
  engine::Random first_draws(1);
  EXPECT_EQ(run_state.adult_check.draws.range(1, 1000000), first_draws.range(1, 1000000)) << "was " << before;
}

// A class's own `static inline` value in a header of the game's code is a run
// value beside the run state; constants and the names bound to it are not.
TEST(RunState, NoHeaderOfTheGameKeepsARunValueOfItsOwn) {
  const std::filesystem::path src = TAXI_SOURCE_DIR;
  // Matches a line such as `static inline int runs = 0;`: a type, a space, a name, then `=`, `{`
  // or `;`. In `static inline int& val = ...` the last character of the type is `&`, which the
  // pattern refuses, so bound names pass. Functions pass because of their `(`, and constants
  // through the lookahead.
  const std::regex own_value(R"(^\s*static\s+inline\s+(?!constexpr\b|const\b)[^=;{(]*[^&\s]\s+\w+\s*(=|\{|;))");
  std::string found;
  // A folder that does not exist makes the iterator throw, so a renamed folder fails the test
  // instead of being skipped silently. A new folder of game code has to be added here to be
  // searched.
  for (const char* folder : {"shared", "interaction", "scenes", "flow", "app"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / folder)) {
      if (e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      int n = 0;
      for (std::string line; std::getline(in, line);) {
        // Counted before the match, so the numbers reported start at 1, as in an editor.
        ++n;
        if (std::regex_search(line, own_value)) {
          // Finds are gathered rather than failed one by one, so a single run lists them all with
          // path and line.
          found += std::filesystem::relative(e.path(), src).string() + ":" + std::to_string(n) + ": " + line + "\n";
        }
      }
    }
  }
  EXPECT_EQ(found, "") << "move these into shared/run_state.h and bind the name to it";
}

}  // namespace
}  // namespace taxi_test
