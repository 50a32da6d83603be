// Car selection: paging with its two wrap rules and two heights, choosing,
// and the coin check on the stored total.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/anim_controller.h"
#include "platform/object/scene_checker.h"
#include "platform/ui/ui_text.h"
#include "scenes/selection_scene.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Builds the scene the tests share: `cars` cars, seven things t0 to t6, two coin texts and sel,
// which ties them together by id. The label list has nine entries whatever `cars` is, and entry n
// reads 10 × n, so car 3 goes with "30".
Json selection_scene(const std::string& txt0 = "30", int cars = 9) {
  Json s = scene_with({});
  add_objects(s, "car", cars, true);
  for (int i = 0; i < 7; ++i) {
    Json comps = Json::array();
    if (i == 3) comps.push_back(animation({"maincam1"}, false));
    if (i == 6) comps.push_back({{"type", "UiText"}});
    s["objects"].push_back(object("t" + std::to_string(i), comps));
  }
  s["objects"].push_back(object("txt0", {{{"type", "UiText"}, {"text", txt0}}}));
  s["objects"].push_back(object("txt1", {{{"type", "UiText"}}}));
  Json coins = Json::array();
  for (int i = 0; i < 9; ++i) coins.push_back(std::to_string(10 * i));
  // sel goes in last: the checker test reaches it through objects.back() to swap its labels.
  s["objects"].push_back(object("sel", {{{"type", "SelectionScene"},
                                         {"listofcar", ids("car", cars)},
                                         {"listofcoin", coins},
                                         {"listofthings", ids("t", 7)},
                                         {"txt0", "txt0"},
                                         {"txt1", "txt1"}}}));
  return s;
}

// Starts a run with a stored total and plays the first frame, in which the scene sets itself up. A
// `stored` of 0 writes no key, which lets a test tell later whether the scene wrote one.
struct SelectionWorld : TestWorld {
  explicit SelectionWorld(int stored = 0, const std::string& txt0 = "30") {
    // Has to come before load, because the set-up reads the total and logs it as Player Pref.
    if (stored) settings().set_int("coinvalue", stored);
    load(selection_scene(txt0).dump());
    frames(1);
  }
  SelectionScene& sel() { return component<SelectionScene>("sel"); }
  void press(const std::string& action) { engine().call_action(sel(), action); }
  // Lists every car that is active, so comparing with a one-element list also proves the other
  // eight hidden.
  std::vector<int> shown() {
    std::vector<int> out;
    for (int i = 0; i < 9; ++i) {
      if (object("car" + std::to_string(i)).is_active_self()) out.push_back(i);
    }
    return out;
  }
  std::string label() { return component<engine::UiText>("t6").text; }
};

TEST(SelectionScene, StartShowsTheStoredTotalAndWritesItBack) {
  SelectionWorld w(120);
  EXPECT_EQ(w.take_log(), (Lines{"Player Pref= 120", "cointx value=120", "btncoin= 30", "cointxt= 120"}));
  EXPECT_EQ(w.component<engine::UiText>("txt1").text, "120");
  EXPECT_EQ(w.label(), "0");
  // With 120 stored against 30 the check hides t5; a text it cannot parse leaves t5 on show.
  EXPECT_FALSE(w.object("t5").is_active_self());
  EXPECT_EQ(w.settings().get_int("coinvalue"), 120);
  EXPECT_EQ(SelectionScene::count, 0);
  EXPECT_EQ(w.shown(), std::vector<int>{0});
}

TEST(SelectionScene, EnteringAgainKeepsTheTotal) {
  // The same engine sets the scene up twice, with no new run between. The total must be read
  // afresh: adding it to the earlier one would give 150.
  SelectionWorld w(75);
  w.load(selection_scene().dump());
  w.frames(1);
  EXPECT_EQ(w.component<engine::UiText>("txt1").text, "75");
  EXPECT_EQ(w.settings().get_int("coinvalue"), 75);
}

struct PagingCase {
  std::vector<std::string> presses;
  int car;
  float height;
  std::vector<std::string> counts;  // the "Count=" lines, in order
};

TEST(SelectionScene, PagingWrapsAndPlacesTheCar) {
  // The Count line is logged before the wrap. Left from car 0 logs -1 and lands on 8; right from 8
  // logs 9 and lands on 0. The height follows the last press and not the car: after right it is 1,
  // after left 0, so car 0 appears at both.
  const std::vector<PagingCase> cases = {
      {{"btnright_fun"}, 1, 1.0f, {"Count=1"}},
      {{"btnleft_fun"}, 8, 0.0f, {"Count=-1"}},
      {{"btnright_fun", "btnleft_fun"}, 0, 0.0f, {"Count=1", "Count=0"}},
      {{"btnleft_fun", "btnright_fun"}, 0, 1.0f, {"Count=-1", "Count=9"}},
      {{"btnleft_fun", "btnleft_fun"}, 7, 0.0f, {"Count=-1", "Count=7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses.size() == 1 ? c.presses[0] : c.presses[0] + ", " + c.presses[1]);
    SelectionWorld w;
    w.take_log();
    for (const auto& p : c.presses) w.press(p);
    Lines counts;
    for (const auto& l : w.take_log()) {
      // rfind from position 0 is a prefix test; it drops the coin check's lines, which a page turn
      // logs too.
      if (l.rfind("Count=", 0) == 0) counts.push_back(l);
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(SelectionScene::count, c.car);
    EXPECT_EQ(w.shown(), std::vector<int>{c.car});
    const engine::Vec3 p = w.object("car" + std::to_string(c.car)).world_position();
    EXPECT_EQ(p, (engine::Vec3{0.0f, c.height, 0.0f}));
    EXPECT_EQ(w.label(), std::to_string(10 * c.car));
  }
}

TEST(SelectionScene, RightFromTheLastCarShowsTheFirst) {
  SelectionWorld w;
  // Eight presses go from 0 to 8 without a wrap; the ninth is the one under test.
  for (int i = 0; i < 8; ++i) w.press("btnright_fun");
  EXPECT_EQ(SelectionScene::count, 8);
  w.take_log();
  w.press("btnright_fun");
  EXPECT_EQ(w.take_log(), (Lines{"Count=9", "btncoin= 30", "cointxt= 0"}));
  EXPECT_EQ(w.shown(), std::vector<int>{0});
  EXPECT_EQ(w.object("car0").world_position(), (engine::Vec3{0, 1, 0}));
}

// The inner block covers choosing without paging. Its world ends before the second begins, since
// both write the same static values.
TEST(SelectionScene, ChoosingRecordsTheCarOnShowAndStartsTheCamera) {
  {
    SelectionWorld w;
    w.press("carbtn_fun");
    EXPECT_EQ(SelectionScene::carvalue, 0);
  }
  SelectionWorld w(40);
  w.press("btnright_fun");
  w.press("btnright_fun");
  w.take_log();
  w.press("carbtn_fun");
  EXPECT_EQ(w.take_log(), Lines{"Car Value=2"});
  EXPECT_EQ(SelectionScene::carvalue, 2);
  for (const char* id : {"t0", "t1", "t2"}) EXPECT_FALSE(w.object(id).is_active_self()) << id;
  auto& cam = w.component<engine::AnimController>("t3");
  EXPECT_EQ(cam.current_state(), "maincam1");
  EXPECT_TRUE(cam.is_enabled());
  EXPECT_EQ(w.settings().get_int("coinvalue"), 40);  // choosing spends nothing
}

// The check parses txt0 before it writes the total back or hides t5, so a failed parse leaves the
// key absent and t5 on show.
TEST(SelectionScene, ACoinTextThatIsNoNumberStopsTheCheck) {
  SelectionWorld w(0, "twelve");
  const auto lines = w.take_log();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Player Pref= 0");
  EXPECT_EQ(lines[1], "cointx value=0");
  EXPECT_THAT(lines[2], ::testing::HasSubstr("'twelve' is not a whole number"));
  EXPECT_TRUE(w.object("t5").is_active_self());
  EXPECT_FALSE(w.settings().has_key("coinvalue"));
  // The page turn that ran the check stops with it, after showing the car.
  w.press("btnright_fun");
  EXPECT_EQ(w.shown(), std::vector<int>{1});
  EXPECT_EQ(w.errors().size(), 1u);
}

// Surrounding spaces and a sign are accepted; a fraction, trailing letters and a number too large
// for a 32-bit int each give one error.
TEST(SelectionScene, CoinTextsParseAsWholeNumbers) {
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{"0", 0}, {" 25 ", 25}, {"-3", -3}, {"+7", 7}}) {
    SelectionWorld w(0, text);
    EXPECT_EQ(w.take_log().at(2), "btncoin= " + std::to_string(value)) << text;
  }
  for (const std::string text : {"", "1.5", "12a", "99999999999"}) {
    SelectionWorld w(0, text);
    EXPECT_EQ(w.errors().size(), 1u) << text;
  }
}

TEST(SelectionScene, CheckerWantsNineCarsAndALabelForEach) {
  TestWorld w;
  Json s = selection_scene("1", 8);
  // The needed label count follows the car list, so eight cars with one label are reported as 8
  // against 1.
  s["objects"].back()["components"][0]["listofcoin"] = Json::array({"a"});
  w.add_scene("Fixture", s.dump());
  const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Fixture");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("SelectionScene.listofcar: needs exactly 9 cars, has 8"));
  EXPECT_THAT(problems[1], ::testing::HasSubstr("SelectionScene.listofcoin: needs a coin label per car (8), has 1"));
  // Adding under the same name overwrites the file, so the second check sees the default scene.
  w.add_scene("Fixture", selection_scene().dump());
  EXPECT_TRUE(engine::check_scene(w.project(), w.engine().registry(), "Fixture").empty());
}

}  // namespace
}  // namespace taxi_test
