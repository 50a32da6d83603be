/*
 * Animates a reward that is already in the counter. fly() reads the new total, works back to the
 * old one, hides the counter and starts one delayed tween per coin. on_frame() then follows the
 * clock, not the tweens, to land coins and raise the number, and at the end restores the counter
 * and shows what comes next.
 */
#include "flow/coin_flight.h"

#include <algorithm>
#include <string>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/view/sprite_renderer.h"

namespace {
constexpr double kStagger = 0.11;  // seconds between two coins leaving the jar
constexpr float kFlight = 0.45f;   // seconds a coin takes to the counter
constexpr int kReward = 250;       // what the jar adds

// Text that does not start with a number, or one too large for the type, counts as 0 instead of
// throwing.
std::int64_t read_total(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (...) {
    return 0;
  }
}
}  // namespace

void CoinFlight::describe(engine::TypeBuilder<CoinFlight>& t) {
  t.field("total", &CoinFlight::total);
  t.field("shown", &CoinFlight::shown);
  t.field("coins", &CoinFlight::coins);
  t.field("from", &CoinFlight::from);
  t.field("to", &CoinFlight::to);
  t.field("then_show", &CoinFlight::then_show);
  t.field("then_sound", &CoinFlight::then_sound);
  t.state("flying", &CoinFlight::flying);
  t.action("fly", &CoinFlight::fly);
  t.require_set(&CoinFlight::total);
  t.require_set(&CoinFlight::shown);
  t.require_set(&CoinFlight::from);
  t.require_set(&CoinFlight::to);
  t.require_each_has<engine::AudioSource>(&CoinFlight::coins);
}

void CoinFlight::fly() {
  // A second call in mid-flight would save the counter's colour while its alpha is 0, and the
  // counter would then stay invisible. An empty list would also break the n - 1 in on_frame().
  if (flying || coins.size() == 0) return;
  flying = true;
  started_ = engine().clock().time();
  after_ = read_total(total->text);
  // Held at 0 for small totals: a counter at 100 counts from 0, one at 750 from 500.
  before_ = std::max<std::int64_t>(0, after_ - kReward);
  landed_.assign(coins.size(), false);
  total_color_ = total->color;
  total->color.a = 0.0f;
  shown->text = std::to_string(before_);
  shown->object().set_active(true);
  const engine::Vec3 start = from->world_position();
  const engine::Vec3 end = to->world_position();
  auto& tweens = engine::tweens(engine());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    engine::SceneObject& coin = coins.at(i);
    coin.set_world_position(start);
    coin.set_active(true);
    engine::TweenSettings s;
    s.duration = kFlight;
    // Coin 0 leaves at once, coin 3 after 0.33 seconds.
    s.delay = static_cast<float>(kStagger * static_cast<double>(i));
    s.ease = engine::Ease::EaseInOutQuad;
    tweens.move_to(coin, end, engine::Axes{}, engine::Space::World, s);
  }
}

void CoinFlight::land(std::size_t i) {
  landed_[i] = true;
  engine::SceneObject& coin = coins.at(i);
  coin.need<engine::AudioSource>().play();
  if (auto* picture = coin.get<engine::SpriteRenderer>()) picture->set_enabled(false);
}

void CoinFlight::on_frame() {
  if (!flying) return;
  const double t = engine().clock().time() - started_;
  const std::size_t n = coins.size();
  std::size_t down = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The same delay plus flight time as the tween in fly(), so coin 2 lands at 0.67 seconds.
    // Change both together.
    if (!landed_[i] && t >= kStagger * static_cast<double>(i) + kFlight) land(i);
    down += landed_[i];
  }
  // The number climbs with the coins: each landing brings its share, and it
  // runs on smoothly in between.
  const double span = kStagger * static_cast<double>(n - 1) + kFlight;
  // For five coins the span is 4 * 0.11 + 0.45 = 0.89 seconds, the last landing.
  const double share = std::clamp(t / span, 0.0, 1.0);
  // Halfway from 500 to 750 this gives 625; once all coins are down the exact total is used, free
  // of rounding.
  const std::int64_t value = down == n ? after_ : before_ + static_cast<std::int64_t>((after_ - before_) * share);
  shown->text = std::to_string(value);
  if (down < n) return;
  flying = false;
  total->color = total_color_;
  shown->object().set_active(false);
  if (then_show) then_show->set_active(true);
  if (then_sound) then_sound->play();
}
