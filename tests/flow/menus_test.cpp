// Main menu and home screen: the exit panel on the back key, the button bar,
// the links, quitting, and the sound switch that holds across scenes.

#include <gtest/gtest.h>

#include <set>

#include "flow/home_scene.h"
#include "flow/main_menu.h"
#include "flow/sound_btn.h"
#include "flow/web_address.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_queue.h"
#include "platform/system/system_service.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The bar's controller starts disabled, so a test can tell that the toggle enables it. The two
// btnanime states are the ones the toggle switches between.
constexpr const char* kMenu = R"({"objects": [
  {"id": "exit", "name": "ExitPanel", "active": false},
  {"id": "bar", "name": "Bar", "components": [{"type": "AnimController", "enabled": false, "default_state": "idle",
    "states": {"idle": {"length": 1}, "btnanime": {"length": 0.5}, "btnanime1": {"length": 0.5}}}]},
  {"id": "menu", "components": [{"type": "MainMenu", "ExistPanel": "exit", "btnbarObj": "bar"}]}
]})";

// Both pictures are active in the data, so the switch itself has to hide the one that does not fit
// the sound state.
constexpr const char* kSoundScene = R"({"objects": [
  {"id": "on", "name": "On"},
  {"id": "off", "name": "Off"},
  {"id": "switch", "components": [{"type": "SOUNDBTN", "soundOnBtn": "on", "soundOffBtn": "off"}]}
]})";

// The key press is only queued; a frame has to run before a menu can react to it.
void press_back(TestWorld& w) {
  w.engine().service<engine::InputQueue>()->press_back();
  w.frames(1);
}

TEST(MainMenu, BarToggleAlternatesAndRestartsWithEachMenu) {
  TestWorld w;
  w.add_scene("Other", R"({"objects": []})");
  w.load(kMenu, "Menu");
  w.frames(1);
  auto& anim = w.component<engine::AnimController>("bar");
  auto& menu = w.component<MainMenu>("menu");
  w.engine().call_action(menu, "bar_fun");
  // The value belongs to the class, not to one menu, so it can be read without an object. Going
  // from 0 to 1 plays btnanime, going from 1 to 0 plays btnanime1.
  EXPECT_EQ(MainMenu::barvalue, 1);
  EXPECT_EQ(anim.current_state(), "btnanime");
  EXPECT_TRUE(anim.is_enabled());
  w.engine().call_action(menu, "bar_fun");
  EXPECT_EQ(MainMenu::barvalue, 0);
  EXPECT_EQ(anim.current_state(), "btnanime1");
  w.engine().call_action(menu, "bar_fun");
  EXPECT_EQ(MainMenu::barvalue, 1);

  // Left with the bar out: the menu starts again from 0, so the next toggle slides it out.
  w.engine().load_scene("Other");
  w.frames(1);
  w.engine().load_scene("Menu");
  // The first frame changes the scene and the second lets the new menu start, which puts the
  // shared value back from 1 to 0.
  w.frames(2);
  EXPECT_EQ(MainMenu::barvalue, 0);
  // The menu and the bar are looked up again because the earlier references point into the scene
  // that was left.
  w.engine().call_action(w.component<MainMenu>("menu"), "bar_fun");
  EXPECT_EQ(w.component<engine::AnimController>("bar").current_state(), "btnanime");
}

TEST(MainMenu, BarToggleWithoutABarOnlyResetsTheValue) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "exit", "active": false},
    {"id": "menu", "components": [{"type": "MainMenu", "ExistPanel": "exit"}]}]})");
  w.frames(1);
  // Two calls are needed: if the value still alternated without a bar, one of the two would leave
  // it at 1.
  for (int i = 0; i < 2; ++i) {
    w.engine().call_action(w.component<MainMenu>("menu"), "bar_fun");
    EXPECT_EQ(MainMenu::barvalue, 0);
  }
  EXPECT_TRUE(w.errors().empty());
}

TEST(Menus, BackKeyShowsTheExitPanelOnceAndItStays) {
  for (const char* kind : {"MainMenu", "HomeScene"}) {
    SCOPED_TRACE(kind);
    TestWorld w;
    w.load(std::string(R"({"objects": [{"id": "exit", "active": false},
      {"id": "menu", "components": [{"type": ")") + kind + R"(", "ExistPanel": "exit"}]}]})");
    // Frames without a key press come first, to show that the panel does not open by itself.
    w.frames(3);
    EXPECT_FALSE(w.object("exit").is_active_self());
    press_back(w);
    EXPECT_TRUE(w.object("exit").is_active_self());
    // A second press tells showing from toggling, since a toggle would hide the panel again here.
    press_back(w);
    w.frames(1);
    EXPECT_TRUE(w.object("exit").is_active_self());
    EXPECT_TRUE(w.errors().empty());
  }
}

TEST(Menus, LinksOpenTheirOwnAddressesAndExitQuits) {
  struct Case {
    const char* kind;
    const char* action;
    const char* key;
  };
  // Both menus have the same three link actions, but each reads its own setting, which makes six
  // different keys.
  const Case cases[] = {
      {"MainMenu", "MoreGames", flow::kMainMenuMoreGames},   {"MainMenu", "RateUsLink", flow::kMainMenuRateUs},
      {"MainMenu", "PrivacyPolicyLink", flow::kMainMenuPrivacy}, {"HomeScene", "MoreGames", flow::kHomeMoreGames},
      {"HomeScene", "RateUsLink", flow::kHomeRateUs},         {"HomeScene", "PrivacyPolicyLink", flow::kHomePrivacy},
  };
  std::set<std::string> opened;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "." + c.action);
    TestWorld w;
    // All six settings are filled in for every case, each with a path made from its key. A link
    // that read another link's key would still open something, but the address would give it away.
    for (const Case& k : cases) w.project().settings[k.key] = std::string("docs/") + k.key + ".html";
    w.load(std::string(R"({"objects": [{"id": "exit", "active": false},
      {"id": "menu", "components": [{"type": ")") + c.kind + R"(", "ExistPanel": "exit"}]}]})");
    // The call goes by component and action name on the menu object, so one loop can serve both
    // classes. The result must be true, or the action was not found and the checks below would
    // mean nothing.
    ASSERT_TRUE(w.engine().invoke({{}, {}, c.kind, c.action, {}}, &w.object("menu")));
    const auto& req = engine::system_service(w.engine()).requests();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].kind, engine::SystemService::Request::Kind::OpenUrl);
    // The setting is a path relative to the assets folder. It is made absolute, normalised and
    // written with forward slashes before it becomes a file address, so a key k ends up as
    // docs/k.html under that folder.
    EXPECT_EQ(req[0].url, flow::file_url((std::filesystem::absolute(w.project().assets_dir) / "docs" /
                                          (std::string(c.key) + ".html")).lexically_normal().generic_string()));
    opened.insert(req[0].url);

    w.engine().invoke({{}, {}, c.kind, "ExitApplication", {}}, &w.object("menu"));
    EXPECT_TRUE(engine::system_service(w.engine()).quit_requested());
  }
  // The set drops repeats, so six entries prove that no two links share an address.
  EXPECT_EQ(opened.size(), 6u);
}

// The project gets no link settings here, so the action has to report the missing key by its full
// name and make no request to the system.
TEST(Menus, ALinkWithoutASettingOpensNothingAndSaysWhichKey) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "exit"}, {"id": "menu", "components": [{"type": "HomeScene", "ExistPanel": "exit"}]}]})");
  w.engine().call_action(w.component<HomeScene>("menu"), "PrivacyPolicyLink");
  EXPECT_TRUE(engine::system_service(w.engine()).requests().empty());
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_NE(w.errors()[0].find(std::string("project.json: settings.") + flow::kHomePrivacy), std::string::npos);
}

TEST(SoundSwitch, FreshRunShowsSoundOnWithFullVolume) {
  TestWorld w;
  w.load(kSoundScene);
  w.take_log();
  w.frames(1);
  // The logged text has the digit zero, not the letter O, in both "0n" and "0FF".
  EXPECT_EQ(w.take_log(), (Lines{"Sound 0n"}));
  EXPECT_TRUE(w.object("on").is_active_self());
  EXPECT_FALSE(w.object("off").is_active_self());
  // The value 2 stands for a fresh run in which nobody has used the switch, and it counts as sound
  // on. Pressing the switch gives 0 for off and 1 for on.
  EXPECT_EQ(SOUNDBTN::val, 2);
  EXPECT_EQ(engine::audio(w.engine()).master_volume(), 1.0f);
}

TEST(SoundSwitch, StateAndVolumeHoldAcrossASceneChange) {
  TestWorld w;
  w.add_scene("Next", kSoundScene);
  w.load(kSoundScene);
  w.frames(1);
  w.engine().call_action(w.component<SOUNDBTN>("switch"), "SoundOff");
  EXPECT_EQ(SOUNDBTN::val, 0);
  EXPECT_EQ(engine::audio(w.engine()).master_volume(), 0.0f);
  EXPECT_TRUE(w.object("off").is_active_self());
  EXPECT_FALSE(w.object("on").is_active_self());

  w.engine().load_scene("Next");
  w.frames(1);
  // The frame before this one brought in the new scene. Clearing the log here leaves just what the
  // new switch writes when it starts in the next frame.
  w.take_log();
  w.frames(1);
  // The new scene's own data says nothing about the sound; the off state comes from the value kept
  // in the class.
  EXPECT_EQ(w.take_log(), (Lines{"Sound 0FF"}));
  EXPECT_TRUE(w.object("off").is_active_self());
  EXPECT_FALSE(w.object("on").is_active_self());
  EXPECT_EQ(SOUNDBTN::val, 0);
  EXPECT_EQ(engine::audio(w.engine()).master_volume(), 0.0f);

  w.engine().call_action(w.component<SOUNDBTN>("switch"), "SoundOn");
  // Turning the sound on by hand gives 1 and not the 2 of a fresh run, though both show the same
  // picture and full volume.
  EXPECT_EQ(SOUNDBTN::val, 1);
  EXPECT_EQ(engine::audio(w.engine()).master_volume(), 1.0f);
  EXPECT_TRUE(w.object("on").is_active_self());
  EXPECT_FALSE(w.object("off").is_active_self());
  w.engine().load_scene("Next");
  w.frames(2);
  EXPECT_TRUE(w.object("on").is_active_self());
}

TEST(SoundSwitch, ANewRunStartsWithSoundOn) {
  {
    // The inner block ends the first run before the second is built. That run leaves the value at
    // 0, so the 2 expected below shows that a new world puts class values back to their start.
    TestWorld w;
    w.load(kSoundScene);
    w.engine().call_action(w.component<SOUNDBTN>("switch"), "SoundOff");
  }
  TestWorld w;
  w.load(kSoundScene);
  w.frames(1);
  EXPECT_EQ(SOUNDBTN::val, 2);
  EXPECT_TRUE(w.object("on").is_active_self());
  EXPECT_EQ(engine::audio(w.engine()).master_volume(), 1.0f);
}

}  // namespace
}  // namespace taxi_test
