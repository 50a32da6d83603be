/*
 * Deactivates the linked object in the first-frame hook; an unset link is skipped.
 */
#include "flow/black_banner_controller.h"

void BlackBannerController::describe(engine::TypeBuilder<BlackBannerController>& t) {
  t.field("obj", &BlackBannerController::obj);
}

void BlackBannerController::on_first_frame() {
  if (obj) obj->set_active(false);
}
