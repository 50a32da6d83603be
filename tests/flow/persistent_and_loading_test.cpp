// Objects that live for the whole run, the delayed start into the garage,
// the loading screen's reveal and the hidden banner.

#include <gtest/gtest.h>

#include "flow/persistent_holder.h"
#include "platform/anim/anim_controller.h"
#include "platform/system/system_service.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;
using Kind = engine::SystemService::Request::Kind;

TEST(LoadingManager, SurvivesLoadsKeepsTheScreenAwakeAndLogs) {
  TestWorld w;
  w.add_scene("Garage", R"({"objects": [{"id": "g", "name": "GarageFloor"}]})");
  w.load(R"({"objects": [{"id": "root", "children": [
    {"id": "lm", "name": "Loader", "components": [{"type": "LoadingManager"}]}]}]})");
  // The line is already there after the load, before any frame has run.
  EXPECT_EQ(w.take_log(), (Lines{"In Initialization Starting"}));
  auto& system = engine::system_service(w.engine());
  ASSERT_EQ(system.requests().size(), 1u);
  EXPECT_EQ(system.requests()[0].kind, Kind::KeepAwake);
  EXPECT_TRUE(system.screen_kept_awake());
  // The loader was placed under root, and having no parent now is what lets it outlive that scene.
  EXPECT_EQ(w.object("lm").parent(), nullptr);  // lifted out of its scene's hierarchy
  w.engine().load_scene("Garage");
  w.frames(1);
  EXPECT_NE(w.engine().find_active("Loader"), nullptr);
  EXPECT_NE(w.engine().find_active("GarageFloor"), nullptr);
}

// Each request runs its own wait. The loader survives the first load, so the second wait goes on
// through it and loads the garage again.
TEST(LoadingManager, ShowLoadingTwiceLoadsTheGarageTwiceEachTwoSecondsAfterItsRequest) {
  TestWorld w;
  // The garage logs its arrival through a probe, so every load is counted.
  w.add_scene("Garage", R"({"objects": [{"id": "g", "name": "G", "components": [{"type": "Probe"}]}]})");
  w.load(R"({"objects": [{"id": "lm", "name": "Loader", "components": [{"type": "LoadingManager"}]}]})");
  w.frames(1);
  // The component is taken as the first on its object, through its base type, so the test does not
  // need the concrete class.
  auto& lm = *w.object("lm").components().front();
  w.engine().call_action(lm, "ShowLoading");
  w.frames(30);  // 0.5 s
  w.engine().call_action(lm, "ShowLoading");
  // Drops the lines written so far, so that the loop counts arrivals of the garage and nothing
  // earlier.
  w.take_log();
  std::vector<int> loads_at;
  for (int f = 1; f <= 180; ++f) {
    w.frames(1);
    // Taking the log empties it, so a line found here belongs to this very frame.
    for (const auto& l : w.take_log()) {
      if (l == "created G") loads_at.push_back(f);
    }
  }
  // Counting from the frame after the second request, which came 0.5 s after the first.
  EXPECT_EQ(loads_at, (std::vector<int>{90, 120}));
}

TEST(PersistentHolder, SurvivesAndAReloadAddsAnotherCopy) {
  TestWorld w;
  const char* start = R"({"objects": [{"id": "ph", "name": "Holder", "components": [{"type": "PersistentHolder"}]},
                                      {"id": "local", "name": "Local"}]})";
  w.add_scene("Other", R"({"objects": []})");
  w.load(start, "Start");
  // Kept only to compare addresses later, to tell the old copy from the new one.
  PersistentHolder* first = w.object("ph").get<PersistentHolder>();
  EXPECT_EQ(PersistentHolder::instance.get(), first);
  EXPECT_TRUE(engine::system_service(w.engine()).screen_kept_awake());
  w.engine().load_scene("Other");
  w.frames(1);
  // The plain object goes with its scene, which shows that the old scene really was left while the
  // holder stayed.
  EXPECT_EQ(w.engine().find_active("Local"), nullptr);
  EXPECT_NE(w.engine().find_active("Holder"), nullptr);
  w.engine().load_scene("Start");
  w.frames(1);
  int holders = 0;
  // The object list can still hold objects that are gone, so these are left out of the count.
  for (const auto& o : w.engine().objects()) holders += o->name() == "Holder" && !o->is_gone();
  EXPECT_EQ(holders, 2);
  // Both copies stay alive, but the shared instance now points to the one made by the reload.
  EXPECT_NE(PersistentHolder::instance.get(), first);
  EXPECT_NE(PersistentHolder::instance.get(), nullptr);
}

TEST(BlackBannerController, HidesItsObjectBeforeTheFirstFrameAndToleratesNone) {
  TestWorld w;
  // The second controller has no object set, and this must pass without an error.
  w.load(R"({"objects": [{"id": "banner"},
    {"id": "a", "components": [{"type": "BlackBannerController", "obj": "banner"}]},
    {"id": "b", "components": [{"type": "BlackBannerController"}]}]})");
  // Loading alone does not hide the banner; that happens once the first frame runs.
  EXPECT_TRUE(w.object("banner").is_active_self());
  w.frames(1);
  EXPECT_FALSE(w.object("banner").is_active_self());
  EXPECT_TRUE(w.errors().empty());
}

TEST(LoadingScript, RevealsHidesAndStartsTheAnimationAfterTwoAndAHalfSeconds) {
  TestWorld w;
  // The second component, on bare, has no lists and no animation. It runs through the same wait
  // and must end without an error.
  w.load(R"({"objects": [
    {"id": "show", "active": false}, {"id": "hide"},
    {"id": "road", "components": [{"type": "AnimController", "enabled": false}]},
    {"id": "ls", "components": [{"type": "loadingScript", "listofobj_true": ["show"], "listofobj_false": ["hide"],
                                 "anime": "road"}]},
    {"id": "bare", "components": [{"type": "loadingScript"}]}]})");
  w.frames(1);  // the routine starts in the first frame
  // The 2.5 s are 150 frames counted after the first, so nothing has changed after 1 + 149 and the
  // next frame does all three steps together.
  w.frames(149);
  EXPECT_FALSE(w.object("show").is_active_self());
  EXPECT_TRUE(w.object("hide").is_active_self());
  EXPECT_FALSE(w.component<engine::AnimController>("road").is_enabled());
  w.frames(1);
  EXPECT_TRUE(w.object("show").is_active_self());
  EXPECT_FALSE(w.object("hide").is_active_self());
  EXPECT_TRUE(w.component<engine::AnimController>("road").is_enabled());
  EXPECT_TRUE(w.errors().empty());
}

}  // namespace
}  // namespace taxi_test
