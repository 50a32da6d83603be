/*
 * Keeps a coin total that is loaded from the settings at creation, shown in a text and raised by a
 * fixed reward. A claim turns off its button, adds and saves the reward, then waits before it
 * loads the next scene. The total is shared run state, so each new bar overwrites it with the
 * stored value.
 */
#include "flow/coin_bar.h"

#include <limits>

#include "platform/object/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_button.h"

namespace {
constexpr int kReward = 250;
constexpr double kNextSceneSeconds = 2.0;
}  // namespace

void CoinBar::describe(engine::TypeBuilder<CoinBar>& t) {
  t.field("bartxt", &CoinBar::bartxt);
  t.field("valueflag", &CoinBar::valueflag);
  t.field("claimbtn", &CoinBar::claimbtn);
  t.action("claimbtn_fun", &CoinBar::claimbtn_fun);
  t.action("wait_fun", &CoinBar::start_wait_fun);
  t.require_set(&CoinBar::bartxt);
  t.require([](const CoinBar& c, engine::CheckReport& r) {
    if (c.claimbtn && !c.claimbtn->has<engine::UiButton>()) {
      r.fail("claimbtn", "'" + c.claimbtn->data_id() + "' needs a UiButton");
    }
  });
  t.require_loaded_scene("claimbtn_fun", "Scene3");
}

void CoinBar::on_created() {
  instance = this;
  baramount = engine().settings().get_int("coinvalue");
  if (bartxt) bartxt->text = engine::fmt(baramount);
  log("Player Pref= " + engine::fmt(engine().settings().get_int("coinvalue")));
  if (bartxt) log("bar Text = " + bartxt->text);
}

void CoinBar::claimbtn_fun() {
  if (claimbtn) {
    // Turned off before anything is added, so that a second press during the wait cannot claim
    // again.
    claimbtn->need<engine::UiButton>().set_enabled(false);
  }
  add_reward();
  // The routine only waits and loads; the reward is already saved when it starts.
  start_routine(wait_nxt());
  engine().expect_scene("Scene3");
}

// One coin at a time, as the bar counts up; a stored total near the top of
// the integer range stays at the top instead of overflowing.
void CoinBar::add_reward() {
  for (int i = 0; i < kReward; ++i) {
    if (baramount < std::numeric_limits<std::int32_t>::max()) ++baramount;
    bartxt->text = engine::fmt(baramount);
  }
  engine::SettingsStore& s = engine().settings();
  // Stored once after the loop, so the settings get the final total and not the 250 steps.
  s.set_int("coinvalue", baramount);
  s.save();
}

engine::Routine CoinBar::wait_nxt() {
  co_await engine::wait_seconds(kNextSceneSeconds);
  engine().load_scene("Scene3");
}

engine::Routine CoinBar::wait_fun() {
  add_reward();
  co_await engine::next_frame();
}

void CoinBar::start_wait_fun() { start_routine(wait_fun()); }
