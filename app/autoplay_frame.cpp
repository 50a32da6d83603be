// The autoplay's frame: what it does next, from tapping and holding to
// dragging; and its end, finished or given up, with what it was waiting for.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_state.h"
#include "interaction/tap_travel.h"
#include "platform/ui/ui_button.h"
#include "platform/view/camera.h"
#include "scenes/game_scene.h"
#include "scenes/scene1.h"
#include "scenes/selection_scene.h"
#include "shared/run_values.h"

namespace taxi {

// --- the frame ---

namespace {

// Seconds of game time left alone after a scene loads; entered() turns them into a number of
// frames.
constexpr double kAfterSceneLoad = 0.25;
// A next button waits until nothing else was there to do for this long, so
// the pause between two phases is never taken for the end of a scene.
constexpr double kNextPatience = 1.0;

// The scene that normally follows each one. decide() prefers a button leading there; a scene
// missing from the table simply has no preferred exit. The last entry closes the circle, from
// Customer back to GameSelection.
const std::map<std::string, std::string>& successors() {
  static const std::map<std::string, std::string> next = {
      {"Splash", "Loading"},         {"Loading", "MainMenu"},   {"MainMenu", "Garage"},
      {"Garage", "CarSelection"},    {"CarSelection", "GameSelection"}, {"GameSelection", "RacingScene"},
      {"RacingScene", "Scene1"},     {"Scene1", "Reward"},      {"Reward", "Scene3"},
      {"Scene3", "Scene2"},          {"Scene2", "Customer"},    {"Customer", "GameSelection"}};
  return next;
}

// The place of a scene in the journey, or -1 for an unknown name. The order is that of play, so
// Scene3 (9) comes before Scene2 (10). It must agree with successors(), as decide() uses it to
// tell forward from back.
int journey_index(const std::string& scene) {
  static const std::array<const char*, 12> order = {"Splash",   "Loading", "MainMenu", "Garage", "CarSelection",
                                                    "GameSelection", "RacingScene", "Scene1", "Reward", "Scene3",
                                                    "Scene2", "Customer"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (scene == order[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// One frame of playing. The order matters: ended and stopped states come first, then the fresh
// start after a resume, then a release still owed, and only then a new decision.
void Autoplay::State::frame(engine::Engine& e) {
  if (finished) {
    release(e);
    return;
  }
  const double now = e.clock().time();
  if (!playing) {
    release(e);
    return;
  }
  // What was remembered before the stop may no longer be true. The clocks restart at now, so time
  // spent stopped does not count towards the stall limit, and the step counter is read again so
  // that a change made meanwhile is not taken for progress.
  if (resumed) {
    resumed = false;
    doing = Doing::Nothing;
    tap_to_check = false;
    tried.clear();
    cooldown.clear();
    progress_at = busy_at = now;
    counter = TriggerScriptValues::val;
  }
  // An Up still owed, after a one-tap hold or a scene change under a pressed finger, takes the
  // whole frame. Returning here keeps a new press from arriving together with it.
  if (release_first) {
    release_first = false;
    push(e, engine::PointerEvent::Kind::Up, at);
    return;
  }
  // Any change of the step counter is progress, whoever caused it. Targets already tried may be
  // wanted again in the new step, so that list is emptied too.
  if (TriggerScriptValues::val != counter) {
    counter = TriggerScriptValues::val;
    progress(now);
    tried.clear();
  }
  // Counts down in frames, not seconds. The stall check below is skipped as well while the scene
  // settles.
  if (settle > 0) {
    --settle;
    return;
  }
  step(e, now);
  // With the default of 60 seconds and the last progress at 100.0, it gives up on the first frame
  // later than 160.0. The finished test matters because a step may itself have ended the run.
  if (!finished && now - progress_at > opt.stall_seconds) give_up(e, now);
}

// Carries on with what is under way; only when nothing is, or a pause has just run out, does it
// reach decide(). A tap thus runs through press, release, pause and a check of its effect before
// anything new is chosen.
void Autoplay::State::step(engine::Engine& e, double now) {
  switch (doing) {
    case Doing::Tap:
      release(e);
      pause(now, kAfterTap);
      tap_to_check = true;
      return;
    case Doing::Pause:
      // The epsilon lets a pause end on the frame meant for it, even when adding up frame times
      // leaves the clock a hair short.
      if (now + engine::Clock::kEpsilon < pause_until) return;
      doing = Doing::Nothing;
      if (tap_to_check) {
        // A tap moved things on if its button went away or the car on show changed.
        tap_to_check = false;
        const engine::SceneObject* b = subject.get();
        const auto* button = b ? b->get<engine::UiButton>() : nullptr;
        // Judged only now, after the pause, to give the scene time to react. A tap that changed
        // neither the button nor the car is no progress, so tapping in vain cannot put off the
        // stall limit for ever.
        if (!button || !button->is_live() || SelectionScene::count != car_at_tap) progress(now);
      }
      break;
    case Doing::Drag:
      keep_dragging(e, now);
      return;
    case Doing::Carry:
      keep_carrying(e, now);
      return;
    case Doing::HoldFuel:
      keep_fuelling(e, now);
      return;
    case Doing::HoldDrive:
      keep_driving(e, now);
      return;
    case Doing::Nothing:
      break;
  }
  decide(e, now);
}

// Goes through the possible moves in order of urgency and returns at the first one that really
// presses something. A move refused because its button is cooling or covered falls through to the
// next, and if none succeeds the frame passes without a press.
void Autoplay::State::decide(engine::Engine& e, double now) {
  // The adult check covers the whole screen: first of all.
  if (const auto check = autoplay::open_check(e)) {
    work_check(e, *check, now);
    return;
  }
  check_question.clear();
  const std::vector<ButtonView> buttons = autoplay::live_buttons(e);
  // Tries each button of the role until act accepts one, so a covered button does not hide a
  // second one of the same role.
  auto first_of = [&](ButtonRole role, auto&& act) {
    for (const ButtonView& b : buttons) {
      if (b.role == role && act(b)) return true;
    }
    return false;
  };
  auto tap_it = [&](const ButtonView& b) { return tap(e, b, now); };

  // The refill panel covers the road: first of all.
  if (first_of(ButtonRole::Refill, tap_it)) return;
  if (start_drag(e, now)) return;

  // Only a bar that is not yet full is pumped here; a full one is left to the last lines of this
  // function, after the ways onward have been tried.
  if (Scene1* fuel = find_live<Scene1>(e); fuel && fill_of(fuel->bar) < 1.0f) {
    if (first_of(ButtonRole::HoldFuel, [&](const ButtonView& b) { return hold(e, b, Doing::HoldFuel, now); })) return;
  }
  if (GameScene::instance && GameScene::instance->is_live() && stops_left(e) > 0) {
    if (first_of(ButtonRole::HoldDrive, [&](const ButtonView& b) { return hold(e, b, Doing::HoldDrive, now); })) return;
  }

  const bool choosing = std::any_of(buttons.begin(), buttons.end(), [](const ButtonView& b) { return b.role == ButtonRole::Choose; });
  if (choosing && SelectionScene::instance && SelectionScene::instance->is_live()) {
    // Values outside the range are pulled in, so a negative car becomes 0 and one too high becomes
    // the last.
    const int want = std::clamp(opt.car, 0, SelectionScene::kCars - 1);
    const int on_show = SelectionScene::count;
    if (on_show != want) {
      // The number of steps to the right, from 0 to kCars - 1. Adding kCars before the second
      // remainder is needed because % keeps a minus sign: with 9 cars, want 0 and car 7 on show,
      // -7 becomes 2, so it goes right. Want 8 with car 1 on show gives 7, more than half, so it
      // goes left, which takes 2.
      const int right = ((want - on_show) % SelectionScene::kCars + SelectionScene::kCars) % SelectionScene::kCars;
      const ButtonRole arrow = right <= SelectionScene::kCars / 2 ? ButtonRole::PageRight : ButtonRole::PageLeft;
      // The cooldown is skipped, as the same arrow may be needed several times running.
      if (first_of(arrow, [&](const ButtonView& b) { return tap(e, b, now, true); })) return;
    } else if (first_of(ButtonRole::Choose, tap_it)) {
      return;
    }
  }

  for (const ButtonRole role : {ButtonRole::Accept, ButtonRole::Claim, ButtonRole::Goodbye}) {
    if (first_of(role, tap_it)) return;
  }

  std::vector<const ButtonView*> places;
  for (const ButtonView& b : buttons) {
    if (b.role == ButtonRole::Place) places.push_back(&b);
  }
  if (!places.empty()) {
    // The order comes from the seeded generator, so the same seed and the same course of play pick
    // the same places. Places that are cooling or covered are passed over.
    std::shuffle(places.begin(), places.end(), rng);
    for (const ButtonView* b : places) {
      if (tap(e, *b, now)) return;
    }
  }

  if (now - busy_at < kNextPatience) return;
  // Forward along the journey: its next scene first, then anything not back.
  const std::string here = e.scene_name();
  const auto succ = successors().find(here);
  const std::string wanted = succ == successors().end() ? std::string() : succ->second;
  const int here_at = journey_index(here);
  // Pass 0 takes only a button to the expected next scene. Pass 1 takes one whose destination is
  // empty, unknown or later in the journey: from Scene3 (9) a button to Garage (3) is refused,
  // while one to Customer (11) is allowed.
  for (const int pass : {0, 1}) {
    for (const ButtonView& b : buttons) {
      if (b.role != ButtonRole::Next && b.role != ButtonRole::Opening) continue;
      const int to = journey_index(b.leads_to);
      const bool fits = pass == 0 ? !wanted.empty() && b.leads_to == wanted
                                  : b.leads_to != here && (b.leads_to.empty() || to < 0 || to > here_at);
      if (fits && tap(e, b, now)) return;
    }
  }
  // A full fuel bar that brought nothing out yet: pump a little more.
  if (Scene1* fuel = find_live<Scene1>(e); fuel && fill_of(fuel->bar) >= 1.0f && now - busy_at >= kPumpAgain &&
                                           !has_way_on(e)) {
    // hold() sees the full bar and sets the longer pump_extra itself. A cooling or covered pump is
    // simply tried again on a later frame.
    first_of(ButtonRole::HoldFuel, [&](const ButtonView& b) { return hold(e, b, Doing::HoldFuel, now); });
  }
}

// The direction comes from its own generator, aim_rng, so turning the offset on does not disturb
// the choices drawn from rng. An offset of zero or less draws nothing.
engine::Vec2 Autoplay::State::off_aim(engine::Engine& e, Vec2 p) {
  if (opt.press_offset_px <= 0.0f) return p;
  const double turn = std::uniform_real_distribution<double>(0.0, 2.0 * 3.14159265358979)(aim_rng);
  const float dx = opt.press_offset_px * static_cast<float>(std::cos(turn));
  const float dy = opt.press_offset_px * static_cast<float>(std::sin(turn));
  const engine::Camera* cam = engine::Camera::main(e);
  if (!cam) return {p.x + dx, p.y + dy};
  // The shift is made in screen space and taken back to the world, so its length in pixels does
  // not depend on the camera's zoom. Without a main camera it is added to the point directly.
  const engine::Vec3 s = cam->world_to_screen({p.x, p.y, 0.0f});
  const engine::Vec3 w = cam->screen_to_world({s.x + dx, s.y + dy, 0.0f});
  return {w.x, w.y};
}

// --- the end ---

void Autoplay::State::finish(engine::Engine& e, const std::string& why) {
  finished = true;
  // This flag separates a journey played to its end from one given up, and decides the exit code.
  reached = true;
  ended_at = e.clock().time();
  doing = Doing::Nothing;
  say(e, "done: " + why);
  if (auto* sys = e.service<RecordingSystemService>()) sys->end_run();
}

void Autoplay::State::give_up(engine::Engine& e, double now) {
  // Described first, while the scene is still as it was when nothing moved on.
  stuck = awaited(e);
  finished = true;
  ended_at = now;
  say(e, "gave up in " + e.scene_name() + " after " + engine::fmt(static_cast<int>(opt.stall_seconds)) +
             " s without progress, waiting for " + stuck);
  release(e);
  if (auto* sys = e.service<RecordingSystemService>()) sys->end_run();
}

std::string Autoplay::State::awaited(engine::Engine& e) {
  std::string out = "step counter " + engine::fmt(TriggerScriptValues::val);
  const auto targets = autoplay::live_targets(e);
  const auto tools = autoplay::live_tools(e);
  int shown = 0;
  for (const TargetView& t : targets) {
    // At most four targets are written out; a fifth only adds the dots.
    if (shown++ == 4) {
      out += ", ...";
      break;
    }
    // After the name comes "(not on show)" if no live tool fits the target, "(tried)" if one fits
    // and the target was already tried, and nothing if a fitting tool has not been tried on it.
    const bool has_tool = std::any_of(tools.begin(), tools.end(), [&](const auto& k) { return autoplay::accepts(t, *k.object); });
    out += "; " + std::string(role_word(t.role)) + " target " + t.object->name() + " wants " +
           (t.by_tag ? "a tool tagged " : "") + t.wants + (has_tool ? (was_tried(*t.component) ? " (tried)" : "") : " (not on show)");
  }
  if (targets.empty()) out += "; no live target";
  const auto buttons = autoplay::live_buttons(e);
  if (buttons.empty()) {
    out += "; no button to press";
  } else {
    out += "; buttons:";
    for (const ButtonView& b : buttons) out += " " + b.object->name();
  }
  if (GameScene::instance && GameScene::instance->is_live()) out += "; " + std::to_string(stops_left(e)) + " stop(s) to go";
  return out;
}

void Autoplay::State::entered(engine::Engine& e) {
  const std::string name = e.scene_name();
  const double now = e.clock().time();
  const bool first = scenes.empty();
  scenes.push_back(name);
  // The opening scene is not a change, so a scene_limit of 2 ends the run on entering the third
  // scene.
  if (!first) ++changes;
  // Written to the settings once, when the first scene is entered.
  if (first && opt.taps) e.settings().set_int(TapTravel::kKey, 1);
  // A finger down across a scene change is marked as lifted here, and the Up is sent from the next
  // playing frame.
  if (down) {
    down = false;
    release_first = true;
  }
  doing = Doing::Nothing;
  tap_to_check = false;
  tried.clear();
  cooldown.clear();
  // Both point at things of the scene just left, so they are dropped along with whatever was being
  // done.
  target = nullptr;
  subject = nullptr;
  // Rounded to whole frames; a frame of 1/60 s, for example, would make it 15.
  settle = static_cast<int>(std::lround(kAfterSceneLoad / engine::Engine::kHeadlessFrame));
  progress_at = busy_at = now;
  counter = TriggerScriptValues::val;
  if (finished) return;
  say(e, "scene " + name);
  // GameSelection also comes early in the journey, so reaching it is the end only after Customer
  // has been seen. This end holds even when a scene_limit is set and not yet met.
  if (!first && saw_customer && name == "GameSelection") {
    finish(e, "the journey is back at the map");
  } else if (opt.scene_limit > 0 && changes >= opt.scene_limit) {
    finish(e, std::to_string(changes) + " scene change(s)");
  }
  if (name == "Customer") saw_customer = true;
}

}  // namespace taxi
