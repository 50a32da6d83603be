// The autoplay's buttons: tapping them, and holding the pump until the fuel
// bar is full and the pedal until the next stop.

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay_state.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/scene1.h"
#include "scenes/selection_scene.h"

namespace taxi {

// --- buttons ---

void Autoplay::State::end_hold(engine::Engine& e) {
  // With a finger really down, lifting it ends the hold. Playing by taps, the finger lifted long
  // ago and the pointer keeps the control held, so it takes another tap on the same control to let
  // go.
  if (!opt.taps) {
    release(e);
    return;
  }
  engine::SceneObject* b = subject.get();
  // Taps only while the pointer still reports this very control as held. If the hold has already
  // ended, or another object has it, there is nothing here to let go of.
  if (!b || engine::pointer(e).held_by_tap() != b) return;
  if (const auto p = autoplay::press_point(e, *b)) tap_at(e, *p);
}

namespace {

// Both are seconds of game time: how long the pump is held past a full bar on a first hold, and
// how long one press of the pedal may go on without reaching a stop.
constexpr double kPumpAfterFull = 0.5;
constexpr double kDriveLimit = 40.0;

}  // namespace

// Stops on the road still to be reached: a stop can only be reached when its
// own name is the one it compares.
int stops_left(const engine::Engine& engine) {
  // Counted afresh from the scene at each call. keep_driving compares the result with the count
  // taken at the press, so a fall from 3 to 2 is how an arrival is noticed.
  int left = 0;
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    for (const CarTriggerScene* stop : o->get_all<CarTriggerScene>()) {
      if (stop->is_live() && o->name() == stop->parent_name && !stop->has_arrived()) ++left;
    }
  }
  return left;
}

// Only presses; step() lifts the finger on a later frame, since doing is now Tap. False means the
// button is cooling down or covered at each point tried, and the caller may go on to another.
// again_soon skips the cooldown both ways, for arrows and number keys that are tapped several
// times in a row.
bool Autoplay::State::tap(engine::Engine& e, const ButtonView& b, double now, bool again_soon) {
  if (!again_soon && cooling(*b.object, now)) return false;
  const auto p = autoplay::press_point(e, *b.object);
  if (!p) return false;
  press(e, *p);
  subject = b.object;
  doing = Doing::Tap;
  // Kept for step(), which compares it after the pause: an arrow button stays on show after a tap,
  // so a changed car is the sign that the tap worked.
  car_at_tap = SelectionScene::count;
  busy_at = now;
  if (!again_soon) cooldown.emplace_back(b.object, now + kTapAgain);
  std::string line = "tap " + b.object->name();
  if (b.role == ButtonRole::PageRight || b.role == ButtonRole::PageLeft) {
    line += " (car " + std::to_string(SelectionScene::count) + " on show, car " + std::to_string(opt.car) + " wanted)";
  }
  say(e, line);
  return true;
}

// Starts a hold that keep_fuelling or keep_driving then watches each frame, according to kind.
// Like tap(), it changes nothing and returns false when the button is cooling or cannot be hit.
bool Autoplay::State::hold(engine::Engine& e, const ButtonView& b, Doing kind, double now) {
  if (cooling(*b.object, now)) return false;
  const auto p = autoplay::press_point(e, *b.object);
  if (!p) return false;
  press(e, *p);
  if (opt.taps) {
    // Held by one tap: the finger lifts at once.
    down = false;
    // frame() sends the matching Up on its next turn, before step() runs, so the press and its
    // release fall in different frames.
    release_first = true;
  }
  subject = b.object;
  doing = kind;
  hold_since = now;
  busy_at = now;
  // Negative means the bar has not been seen full during this hold.
  full_since = -1.0;
  if (kind == Doing::HoldFuel) {
    const Scene1* fuel = find_live<Scene1>(e);
    // A bar already full at the press means an earlier hold ended without a way on, so this one
    // lasts kPumpAgain beyond full instead of the usual half second.
    const bool again = fuel && fill_of(fuel->bar) >= 1.0f;
    pump_extra = again ? kPumpAgain : kPumpAfterFull;
    say(e, "hold " + b.object->name() +
               (again ? " again: the bar is full but nothing leads on yet" : " until the fuel bar is full"));
  } else {
    stops_at_press = stops_left(e);
    say(e, "hold " + b.object->name() + " until the next stop (" + std::to_string(stops_at_press) + " to go)");
  }
  return true;
}

// Types at most one digit per call, as each tap needs its release and pause before the next. For
// the digits 3 and 7 the first call taps 3 and makes check_typed 1, and a later call taps 7.
void Autoplay::State::work_check(engine::Engine& e, const autoplay::CheckView& check, double now) {
  if (!check.wanted) {
    if (check.close) tap(e, {check.close, ButtonRole::CheckClose, {}}, now, true);
    return;
  }
  // A different question restarts the typing. decide() empties check_question whenever no check is
  // open, so the same question asked again later is also typed from its first digit.
  if (check.question != check_question) {
    check_question = check.question;
    check_typed = 0;
  }
  const std::vector<int> digits = autoplay::digits_asked(check.question);
  // Everything is typed: nothing more is pressed until the check closes or asks something else. If
  // neither happens, the stall limit ends the run.
  if (check_typed >= digits.size()) return;
  for (const auto& [digit, key] : check.keys) {
    if (digit != digits[check_typed]) continue;
    // Counted only when the key was really pressed; a key that cannot be hit just now is tried
    // again on a later call.
    if (tap(e, {key, ButtonRole::CheckKey, {}}, now, true)) ++check_typed;
    return;
  }
}

// Runs on each frame of the hold and ends it in one of three ways: the button or the scene's fuel
// part is gone, the bar is full for long enough, or the bar fails to fill within kHoldLimit.
void Autoplay::State::keep_fuelling(engine::Engine& e, double now) {
  busy_at = now;
  const engine::SceneObject* button = subject.get();
  const Scene1* fuel = find_live<Scene1>(e);
  if (!button || !button->is_active_in_hierarchy() || !fuel) {
    end_hold(e);
    pause(now, kAfterTap);
    return;
  }
  const bool full = fill_of(fuel->bar) >= 1.0f;
  // Keeps the first moment the bar was full. With full_since at 10.0 and pump_extra at 0.5 the
  // pump is let go at 10.5, or at once if the way on is already shown.
  if (full && full_since < 0.0) full_since = now;
  // Like a child, a moment longer than the bar: what the full bar brings
  // out may come a frame after it.
  const bool way_on = has_way_on(e);
  if (full && (way_on || now - full_since >= pump_extra)) {
    end_hold(e);
    progress(now);
    say(e, "release " + button->name() + ": the fuel bar is full" + (way_on ? ", the way on is shown" : ""));
    pause(now, kAfterTap);
  } else if (!full && now - hold_since > kHoldLimit) {
    end_hold(e);
    say(e, "release " + button->name() + ": the fuel bar did not fill in " + engine::fmt(static_cast<int>(kHoldLimit)) + " s");
    // Without this cooldown decide() would take the same pump again straight after the pause. No
    // progress is noted here, so the stall clock keeps running.
    cooldown.emplace_back(subject, now + kTapAgain);
    pause(now, kAfterTap);
  }
}

// Looks only at which buttons are live, not at where they lead or whether they can be hit.
bool Autoplay::State::has_way_on(engine::Engine& e) const {
  const auto buttons = autoplay::live_buttons(e);
  return std::any_of(buttons.begin(), buttons.end(), [](const ButtonView& b) {
    return b.role == ButtonRole::Next || b.role == ButtonRole::Opening;
  });
}

void Autoplay::State::keep_driving(engine::Engine& e, double now) {
  busy_at = now;
  const engine::SceneObject* button = subject.get();
  const int left = stops_left(e);
  // A stop reached counts even if the pedal vanished in the same frame, hence the check for a null
  // button in the message below. A pedal that went away with no stop reached ends the hold without
  // noting progress.
  if (left < stops_at_press || !button || !button->is_active_in_hierarchy()) {
    end_hold(e);
    if (left < stops_at_press) {
      progress(now);
      say(e, "release " + (button ? button->name() : std::string("drive")) + ": a stop is reached (" +
                 std::to_string(left) + " to go)");
    }
    pause(now, 0.5);
  } else if (now - hold_since > kDriveLimit) {
    // The button is known to be present and active here, as the first branch took the other cases.
    end_hold(e);
    say(e, "release " + button->name() + ": no stop reached in " + engine::fmt(static_cast<int>(kDriveLimit)) + " s");
    cooldown.emplace_back(subject, now + kTapAgain);
    pause(now, kAfterTap);
  }
}

}  // namespace taxi
