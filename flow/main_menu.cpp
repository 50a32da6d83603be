/*
 * Connects the menu's buttons to their effects and checks the scene data they rely on. Each frame
 * polls the back key; the three link actions hand a settings key to the web address code; bar_fun
 * picks one of two animation states from a static flag.
 */
#include "flow/main_menu.h"

#include <string>

#include "flow/back_key.h"
#include "flow/gated_calls.h"
#include "flow/web_address.h"
#include "platform/anim/anim_controller.h"
#include "platform/system/system_service.h"

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
  t.field("ExistPanel", &MainMenu::ExistPanel);
  t.field("btnbarObj", &MainMenu::btnbarObj);
  t.action("ExitApplication", &MainMenu::ExitApplication);
  t.action("MoreGames", &MainMenu::MoreGames);
  t.action("RateUsLink", &MainMenu::RateUsLink);
  t.action("PrivacyPolicyLink", &MainMenu::PrivacyPolicyLink);
  t.action("bar_fun", &MainMenu::bar_fun);
  t.require_set(&MainMenu::ExistPanel);
  flow::require_gated(t, "MainMenu", {"MoreGames", "RateUsLink", "PrivacyPolicyLink"});
  t.require([](const MainMenu& m, engine::CheckReport& r) {
    // The bar is optional, so an unset reference passes.
    if (!m.btnbarObj) return;
    const auto* anim = m.btnbarObj->get<engine::AnimController>();
    if (!anim) {
      r.fail("btnbarObj", "'" + m.btnbarObj->data_id() + "' needs an AnimController");
      return;
    }
    // bar_fun plays these two states by name; a change there needs the same change here.
    for (const char* state : {"btnanime", "btnanime1"}) {
      if (!anim->states.find(state)) {
        r.fail("btnbarObj", "the AnimController of '" + m.btnbarObj->data_id() + "' has no state '" + state + "'");
      }
    }
  });
}

// The flag is static and outlasts the scene: left at 1, it would make the next menu's first tap
// play "btnanime1".
void MainMenu::on_first_frame() { barvalue = 0; }

void MainMenu::on_frame() {
  // Used without a check, which the require_set in describe covers.
  if (flow::back_key_for_scene(engine())) ExistPanel->set_active(true);
}

void MainMenu::ExitApplication() { engine::system_service(engine()).quit(); }
void MainMenu::MoreGames() { flow::open_web_address(engine(), flow::kMainMenuMoreGames); }
void MainMenu::RateUsLink() { flow::open_web_address(engine(), flow::kMainMenuRateUs); }
void MainMenu::PrivacyPolicyLink() { flow::open_web_address(engine(), flow::kMainMenuPrivacy); }

void MainMenu::bar_fun() {
  std::string state;
  // From 0 the first tap gives 1 and "btnanime", the second 0 and "btnanime1". Without a bar the
  // flag falls to 0 and nothing plays.
  if (btnbarObj && barvalue == 0) {
    barvalue = 1;
    state = "btnanime";
  } else {
    barvalue = 0;
    state = "btnanime1";
  }
  if (!btnbarObj) return;
  auto& anim = btnbarObj->need<engine::AnimController>();
  anim.rebind();
  anim.play(state);
  anim.set_enabled(true);
}
