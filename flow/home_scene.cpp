#include "flow/home_scene.h"

#include "flow/web_address.h"
#include "platform/input/pointer_system.h"
#include "platform/system/system_service.h"

void HomeScene::describe(engine::TypeBuilder<HomeScene>& t) {
  t.field("ExistPanel", &HomeScene::ExistPanel);
  t.action("ExitApplication", &HomeScene::ExitApplication);
  t.action("MoreGames", &HomeScene::MoreGames);
  t.action("RateUsLink", &HomeScene::RateUsLink);
  t.action("PrivacyPolicyLink", &HomeScene::PrivacyPolicyLink);
  t.require_set(&HomeScene::ExistPanel);
}

void HomeScene::on_frame() {
  if (engine::pointer(engine()).back_released()) ExistPanel->set_active(true);
}

void HomeScene::ExitApplication() { engine::system_service(engine()).quit(); }
void HomeScene::MoreGames() { flow::open_web_address(engine(), flow::kHomeMoreGames); }
void HomeScene::RateUsLink() { flow::open_web_address(engine(), flow::kHomeRateUs); }
void HomeScene::PrivacyPolicyLink() { flow::open_web_address(engine(), flow::kHomePrivacy); }
