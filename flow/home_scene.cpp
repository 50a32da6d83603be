/*
 * Opens the exit panel on the back key and passes the menu's actions on to the system service or
 * the web address helper.
 */
#include "flow/home_scene.h"

#include "flow/back_key.h"
#include "flow/gated_calls.h"
#include "flow/web_address.h"
#include "platform/system/system_service.h"

void HomeScene::describe(engine::TypeBuilder<HomeScene>& t) {
  t.field("ExistPanel", &HomeScene::ExistPanel);
  t.action("ExitApplication", &HomeScene::ExitApplication);
  t.action("MoreGames", &HomeScene::MoreGames);
  t.action("RateUsLink", &HomeScene::RateUsLink);
  t.action("PrivacyPolicyLink", &HomeScene::PrivacyPolicyLink);
  t.require_set(&HomeScene::ExistPanel);
  // ExitApplication is not listed, so a button may call it directly. The strings must match the
  // registered kind and action names.
  flow::require_gated(t, "HomeScene", {"MoreGames", "RateUsLink", "PrivacyPolicyLink"});
}

void HomeScene::on_frame() {
  // False while an adult check is open or has just used the key, so one press does not both close
  // the check and open this panel.
  if (flow::back_key_for_scene(engine())) ExistPanel->set_active(true);
}

void HomeScene::ExitApplication() { engine::system_service(engine()).quit(); }
void HomeScene::MoreGames() { flow::open_web_address(engine(), flow::kHomeMoreGames); }
void HomeScene::RateUsLink() { flow::open_web_address(engine(), flow::kHomeRateUs); }
void HomeScene::PrivacyPolicyLink() { flow::open_web_address(engine(), flow::kHomePrivacy); }
