/*
 * Records each picture it turns off in on_enabled(), and on_disabled() turns on just those, so the
 * two calls must come in pairs.
 */
#include "flow/hides_while_shown.h"

void HidesWhileShown::describe(engine::TypeBuilder<HidesWhileShown>& t) { t.field("hidden", &HidesWhileShown::hidden); }

void HidesWhileShown::on_enabled() {
  put_out_.clear();
  for (engine::SpriteRenderer& s : hidden) {
    if (!s.is_enabled()) continue;
    s.set_enabled(false);
    put_out_.emplace_back(&s);
  }
}

void HidesWhileShown::on_disabled() {
  for (auto& s : put_out_) {
    if (s) s->set_enabled(true);
  }
  put_out_.clear();
}
