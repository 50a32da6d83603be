/*
 * Swaps a consent panel for two other objects according to a stored setting. btn_accept writes the
 * setting and swaps at once; on_frame reads it each frame and repeats the swap, which is how a
 * later run gets past the panel. Both go through show_consented.
 */
#include "flow/policy_control.h"

#include <string>

#include "flow/gated_calls.h"
#include "flow/web_address.h"
#include "platform/object/engine.h"
#include "platform/settings/settings_store.h"

namespace {
constexpr int kStartingCoins = 50;
}

void PolicyControl::describe(engine::TypeBuilder<PolicyControl>& t) {
  t.field("listofobj", &PolicyControl::listofobj);
  t.field("splash", &PolicyControl::splash);
  t.action("btn_accept", &PolicyControl::btn_accept);
  t.action("PrivacyPolicyLink", &PolicyControl::PrivacyPolicyLink);
  flow::require_gated(t, "PolicyControl", {"btn_accept", "PrivacyPolicyLink"});
  t.require([](const PolicyControl& p, engine::CheckReport& r) {
    const std::size_t n = p.listofobj.size();
    // show_consented reads indexes 0 to 2, so 1 or 2 entries fail. None is allowed because both
    // callers return on an empty list.
    if (n != 0 && n < 3) r.fail("listofobj", "must be empty or hold at least 3 entries, has " + std::to_string(n));
  });
}

// With no panel wired there is nothing to swap; checking anyway would only
// repeat the same failure every frame once consent is stored.
void PolicyControl::on_frame() {
  if (listofobj.empty()) return;
  if (engine().settings().get_int("panelobj") == 1) show_consented();
}

void PolicyControl::btn_accept() {
  engine::SettingsStore& s = engine().settings();
  // Written before the empty check, so accepting without a panel still stores 50 but no consent.
  s.set_int("coinvalue", kStartingCoins);
  if (listofobj.empty()) return;
  // on_frame tests this key; "privacy" is not read in this class.
  s.set_int("panelobj", 1);
  s.set_int("privacy", 1);
  show_consented();
}

void PolicyControl::PrivacyPolicyLink() { flow::open_web_address(engine(), flow::kMainMenuPrivacy); }

void PolicyControl::show_consented() {
  listofobj.at(0).set_active(false);
  listofobj.at(1).set_active(true);
  listofobj.at(2).set_active(true);
}
