#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <random>

#include "app/autoplay_scan.h"
#include "app/headless.h"
#include "app/session.h"
#include "interaction/trigger_script.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/sdl/game_window.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scenes/bar_obj.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"
#include "scenes/scene1.h"
#include "scenes/selection_scene.h"

namespace taxi {

using autoplay::ButtonRole;
using autoplay::ButtonView;
using autoplay::TargetRole;
using autoplay::TargetView;
using engine::Vec2;

namespace {

// How a child's finger moves: this far in world units per frame at most.
constexpr float kFingerStep = 0.35f;
// The tool's box is on its target when their centres are this close.
constexpr float kOnTarget = 0.06f;
constexpr double kAfterSceneLoad = 0.25;
constexpr double kAfterTap = 0.3;
constexpr double kTapAgain = 3.0;  // the same button is not tapped again sooner
// A next button waits until nothing else was there to do for this long, so
// the pause between two phases is never taken for the end of a scene.
constexpr double kNextPatience = 1.0;
constexpr double kHoldLimit = 25.0;
constexpr double kPumpAfterFull = 0.5;
constexpr double kPumpAgain = 3.0;  // after a full bar with nothing to follow
constexpr double kDriveLimit = 40.0;
constexpr int kStillFrames = 20;   // on a counting target without effect before backing off
constexpr int kBackOffFrames = 12;
constexpr int kRetries = 3;
constexpr int kTouchFrames = 5;    // on a target that does not count

const std::map<std::string, std::string>& successors() {
  static const std::map<std::string, std::string> next = {
      {"Splash", "Loading"},         {"Loading", "MainMenu"},   {"MainMenu", "Garage"},
      {"Garage", "CarSelection"},    {"CarSelection", "GameSelection"}, {"GameSelection", "RacingScene"},
      {"RacingScene", "Scene1"},     {"Scene1", "Reward"},      {"Reward", "Scene3"},
      {"Scene3", "Scene2"},          {"Scene2", "Customer"},    {"Customer", "GameSelection"}};
  return next;
}

int journey_index(const std::string& scene) {
  static const std::array<const char*, 12> order = {"Splash",   "Loading", "MainMenu", "Garage", "CarSelection",
                                                    "GameSelection", "RacingScene", "Scene1", "Reward", "Scene3",
                                                    "Scene2", "Customer"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (scene == order[i]) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
T* find_live(const engine::Engine& engine) {
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    if (T* c = o->get<T>(); c && c->is_live()) return c;
  }
  return nullptr;
}

// Stops on the road still to be reached: a stop can only be reached when its
// own name is the one it compares.
int stops_left(const engine::Engine& engine) {
  int left = 0;
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    for (const CarTriggerScene* stop : o->get_all<CarTriggerScene>()) {
      if (stop->is_live() && o->name() == stop->parent_name && !stop->has_arrived()) ++left;
    }
  }
  return left;
}

float fill_of(const engine::Ref<engine::UiImage>& bar) { return bar ? bar->fill_amount() : 0.0f; }

const char* role_word(TargetRole r) {
  switch (r) {
    case TargetRole::Counting: return "counting";
    case TargetRole::Holding: return "holding";
    case TargetRole::Other: return "plain";
  }
  return "";
}

}  // namespace

struct Autoplay::State {
  enum class Doing { Nothing, Tap, Drag, HoldFuel, HoldDrive, Pause };

  explicit State(AutoplayOptions o) : opt(o), rng(o.seed) {}

  AutoplayOptions opt;
  std::mt19937_64 rng;
  std::vector<std::string> scenes;
  int changes = 0;
  bool saw_customer = false;
  bool finished = false;
  bool reached = false;
  std::string stuck;
  double ended_at = 0.0;

  // The pointer as the autoplay left it.
  bool down = false;
  Vec2 at;
  bool release_first = false;
  bool playing = true;
  bool resumed = false;

  // This scene.
  double progress_at = 0.0;
  double busy_at = 0.0;  // the last time there was something else to do
  int settle = 0;
  int counter = 0;
  std::vector<engine::Ref<engine::Component>> tried;  // targets that did nothing, until the counter moves
  std::vector<std::pair<engine::Ref<engine::SceneObject>, double>> cooldown;

  Doing doing = Doing::Nothing;
  double pause_until = 0.0;
  engine::Ref<engine::SceneObject> subject;  // the tapped or held button, the dragged tool

  // Dragging.
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::Component> target_part;
  TargetRole role = TargetRole::Other;
  bool sideways = false;
  bool press_checked = false;
  int counter_at_target = 0;
  double on_target_since = -1.0;
  int near_frames = 0;
  int retries = 0;
  int backing_off = 0;
  Vec2 back_dir{0.0f, 1.0f};
  double leg_since = 0.0;

  // Tapping.
  bool tap_to_check = false;
  int car_at_tap = 0;

  // Holding a control.
  double hold_since = 0.0;
  double full_since = -1.0;
  double pump_extra = 0.0;  // how long the pump stays held once the bar is full
  int stops_at_press = 0;

  // --- the pointer ---
  void push(engine::Engine& e, engine::PointerEvent::Kind kind, Vec2 p) {
    engine::PointerEvent ev;
    ev.kind = kind;
    ev.world = p;
    if (auto* q = e.service<engine::InputQueue>()) q->push(ev);
  }
  void press(engine::Engine& e, Vec2 p) {
    // Someone else's finger (the window's mouse, a test) is let go first.
    if (engine::pointer(e).is_down()) push(e, engine::PointerEvent::Kind::Up, p);
    push(e, engine::PointerEvent::Kind::Down, p);
    down = true;
    at = p;
  }
  void move(engine::Engine& e, Vec2 p) {
    push(e, engine::PointerEvent::Kind::Move, p);
    at = p;
  }
  void release(engine::Engine& e) {
    if (down) push(e, engine::PointerEvent::Kind::Up, at);
    down = false;
  }

  void say(engine::Engine& e, const std::string& what) { e.log().message("autoplay: " + what); }
  void progress(double now) { progress_at = now; }
  void pause(double now, double seconds) {
    doing = Doing::Pause;
    pause_until = now + seconds;
  }

  bool cooling(const engine::SceneObject& o, double now) {
    std::erase_if(cooldown, [&](const auto& c) { return !c.first || c.second <= now; });
    return std::any_of(cooldown.begin(), cooldown.end(), [&](const auto& c) { return c.first.get() == &o; });
  }
  bool was_tried(const engine::Component& c) const {
    return std::any_of(tried.begin(), tried.end(), [&](const auto& t) { return t.get() == &c; });
  }

  void frame(engine::Engine& e);
  void step(engine::Engine& e, double now);
  void decide(engine::Engine& e, double now);
  bool tap(engine::Engine& e, const ButtonView& b, double now, bool again_soon = false);
  bool hold(engine::Engine& e, const ButtonView& b, Doing kind, double now);
  bool start_drag(engine::Engine& e, double now);
  bool aim(engine::Engine& e, engine::SceneObject& tool, double now);
  void keep_dragging(engine::Engine& e, double now);
  bool target_done(engine::Engine& e, const engine::SceneObject& tool, double now);
  void keep_fuelling(engine::Engine& e, double now);
  bool has_way_on(engine::Engine& e) const;
  void keep_driving(engine::Engine& e, double now);
  void finish(engine::Engine& e, const std::string& why);
  void give_up(engine::Engine& e, double now);
  std::string awaited(engine::Engine& e);
  void entered(engine::Engine& e);
};

// --- the frame ---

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
  if (resumed) {
    resumed = false;
    doing = Doing::Nothing;
    tap_to_check = false;
    tried.clear();
    cooldown.clear();
    progress_at = busy_at = now;
    counter = TriggerScript::val;
  }
  if (release_first) {
    release_first = false;
    push(e, engine::PointerEvent::Kind::Up, at);
    return;
  }
  if (TriggerScript::val != counter) {
    counter = TriggerScript::val;
    progress(now);
    tried.clear();
  }
  if (settle > 0) {
    --settle;
    return;
  }
  step(e, now);
  if (!finished && now - progress_at > opt.stall_seconds) give_up(e, now);
}

void Autoplay::State::step(engine::Engine& e, double now) {
  switch (doing) {
    case Doing::Tap:
      release(e);
      pause(now, kAfterTap);
      tap_to_check = true;
      return;
    case Doing::Pause:
      if (now + engine::Clock::kEpsilon < pause_until) return;
      doing = Doing::Nothing;
      if (tap_to_check) {
        // A tap moved things on if its button went away or the car on show changed.
        tap_to_check = false;
        const engine::SceneObject* b = subject.get();
        const auto* button = b ? b->get<engine::UiButton>() : nullptr;
        if (!button || !button->is_live() || SelectionScene::count != car_at_tap) progress(now);
      }
      break;
    case Doing::Drag:
      keep_dragging(e, now);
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

void Autoplay::State::decide(engine::Engine& e, double now) {
  const std::vector<ButtonView> buttons = autoplay::live_buttons(e);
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

  if (Scene1* fuel = find_live<Scene1>(e); fuel && fill_of(fuel->bar) < 1.0f) {
    if (first_of(ButtonRole::HoldFuel, [&](const ButtonView& b) { return hold(e, b, Doing::HoldFuel, now); })) return;
  }
  if (GameScene::instance && GameScene::instance->is_live() && stops_left(e) > 0) {
    if (first_of(ButtonRole::HoldDrive, [&](const ButtonView& b) { return hold(e, b, Doing::HoldDrive, now); })) return;
  }

  const bool choosing = std::any_of(buttons.begin(), buttons.end(), [](const ButtonView& b) { return b.role == ButtonRole::Choose; });
  if (choosing && SelectionScene::instance && SelectionScene::instance->is_live()) {
    const int want = std::clamp(opt.car, 0, SelectionScene::kCars - 1);
    const int on_show = SelectionScene::count;
    if (on_show != want) {
      const int right = ((want - on_show) % SelectionScene::kCars + SelectionScene::kCars) % SelectionScene::kCars;
      const ButtonRole arrow = right <= SelectionScene::kCars / 2 ? ButtonRole::PageRight : ButtonRole::PageLeft;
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
    first_of(ButtonRole::HoldFuel, [&](const ButtonView& b) { return hold(e, b, Doing::HoldFuel, now); });
  }
}

// --- buttons ---

bool Autoplay::State::tap(engine::Engine& e, const ButtonView& b, double now, bool again_soon) {
  if (!again_soon && cooling(*b.object, now)) return false;
  const auto p = autoplay::press_point(e, *b.object);
  if (!p) return false;
  press(e, *p);
  subject = b.object;
  doing = Doing::Tap;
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

bool Autoplay::State::hold(engine::Engine& e, const ButtonView& b, Doing kind, double now) {
  if (cooling(*b.object, now)) return false;
  const auto p = autoplay::press_point(e, *b.object);
  if (!p) return false;
  press(e, *p);
  subject = b.object;
  doing = kind;
  hold_since = now;
  busy_at = now;
  full_since = -1.0;
  if (kind == Doing::HoldFuel) {
    const Scene1* fuel = find_live<Scene1>(e);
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

void Autoplay::State::keep_fuelling(engine::Engine& e, double now) {
  busy_at = now;
  const engine::SceneObject* button = subject.get();
  const Scene1* fuel = find_live<Scene1>(e);
  if (!button || !button->is_active_in_hierarchy() || !fuel) {
    release(e);
    pause(now, kAfterTap);
    return;
  }
  const bool full = fill_of(fuel->bar) >= 1.0f;
  if (full && full_since < 0.0) full_since = now;
  // Like a child, a moment longer than the bar: what the full bar brings
  // out may come a frame after it.
  const bool way_on = has_way_on(e);
  if (full && (way_on || now - full_since >= pump_extra)) {
    release(e);
    progress(now);
    say(e, "release " + button->name() + ": the fuel bar is full" + (way_on ? ", the way on is shown" : ""));
    pause(now, kAfterTap);
  } else if (!full && now - hold_since > kHoldLimit) {
    release(e);
    say(e, "release " + button->name() + ": the fuel bar did not fill in " + engine::fmt(static_cast<int>(kHoldLimit)) + " s");
    cooldown.emplace_back(subject, now + kTapAgain);
    pause(now, kAfterTap);
  }
}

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
  if (left < stops_at_press || !button || !button->is_active_in_hierarchy()) {
    release(e);
    if (left < stops_at_press) {
      progress(now);
      say(e, "release " + (button ? button->name() : std::string("drive")) + ": a stop is reached (" +
                 std::to_string(left) + " to go)");
    }
    pause(now, 0.5);
  } else if (now - hold_since > kDriveLimit) {
    release(e);
    say(e, "release " + button->name() + ": no stop reached in " + engine::fmt(static_cast<int>(kDriveLimit)) + " s");
    cooldown.emplace_back(subject, now + kTapAgain);
    pause(now, kAfterTap);
  }
}

// --- tools and targets ---

namespace {

struct Pairing {
  const TargetView* target;
  engine::SceneObject* tool;
  bool sideways;
  int rank;
  bool guided;
  float reach;
};

int rank_of(TargetRole r) { return r == TargetRole::Counting ? 0 : r == TargetRole::Holding ? 1 : 2; }

// Every tool on show with every target that takes it, best first: counting
// targets, then held ones, then the rest; those a guiding hand shows first;
// then the nearest.
std::vector<Pairing> pairings(engine::Engine& e, const std::vector<TargetView>& targets,
                              const std::vector<autoplay::ToolView>& tools, const engine::SceneObject* only_tool) {
  const std::vector<Vec2> hands = autoplay::visible_hands(e);
  auto near_hand = [&](Vec2 p) {
    return std::any_of(hands.begin(), hands.end(), [&](Vec2 h) { return autoplay::distance(h, p) < 1.5f; });
  };
  std::vector<Pairing> out;
  for (const TargetView& t : targets) {
    const Vec2 tc = autoplay::collider_center(*t.object);
    for (const autoplay::ToolView& k : tools) {
      if (only_tool && k.object != only_tool) continue;
      if (!autoplay::accepts(t, *k.object)) continue;
      const Vec2 kc = autoplay::collider_center(*k.object);
      out.push_back({&t, k.object, k.sideways, rank_of(t.role), near_hand(tc) || near_hand(kc), autoplay::distance(tc, kc)});
    }
  }
  std::sort(out.begin(), out.end(), [](const Pairing& a, const Pairing& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.guided != b.guided) return a.guided;
    return a.reach < b.reach;
  });
  return out;
}

}  // namespace

bool Autoplay::State::start_drag(engine::Engine& e, double now) {
  std::vector<TargetView> targets = autoplay::live_targets(e);
  const auto tools = autoplay::live_tools(e);
  auto untried = [&](std::vector<TargetView>& v) {
    std::erase_if(v, [&](const TargetView& t) { return was_tried(*t.component); });
  };
  untried(targets);
  auto pairs = pairings(e, targets, tools, nullptr);
  if (pairs.empty()) {
    // Targets that wake only while their tool is held.
    for (const autoplay::ToolView& k : tools) {
      auto woken = autoplay::woken_by_press(*k.object);
      untried(woken);
      targets.insert(targets.end(), woken.begin(), woken.end());
    }
    pairs = pairings(e, targets, tools, nullptr);
  }
  std::vector<const engine::SceneObject*> covered;
  for (const Pairing& p : pairs) {
    if (std::find(covered.begin(), covered.end(), p.tool) != covered.end()) continue;
    const auto point = autoplay::press_point(e, *p.tool);
    if (!point) {
      covered.push_back(p.tool);
      continue;
    }
    press(e, *point);
    subject = p.tool;
    sideways = p.sideways;
    press_checked = false;
    doing = Doing::Drag;
    busy_at = now;
    target = p.target->object;
    target_part = p.target->component;
    role = p.target->role;
    counter_at_target = TriggerScript::val;
    on_target_since = -1.0;
    near_frames = retries = backing_off = 0;
    leg_since = now;
    say(e, "drag " + p.tool->name() + " to " + p.target->object->name());
    return true;
  }
  return false;
}

// Picks the next target for the tool in hand; false when there is none.
bool Autoplay::State::aim(engine::Engine& e, engine::SceneObject& tool, double now) {
  std::vector<TargetView> targets = autoplay::live_targets(e);
  std::erase_if(targets, [&](const TargetView& t) { return was_tried(*t.component); });
  const auto tools = autoplay::live_tools(e);
  // The tool in hand goes on only while it is the best there is; else it is
  // put down and the better one picked up.
  const auto pairs = pairings(e, targets, tools, nullptr);
  const auto mine = std::find_if(pairs.begin(), pairs.end(), [&](const Pairing& p) { return p.tool == &tool; });
  if (mine == pairs.end() || mine->rank != pairs.front().rank || mine->guided != pairs.front().guided) return false;
  const Pairing& p = *mine;
  target = p.target->object;
  target_part = p.target->component;
  role = p.target->role;
  counter_at_target = TriggerScript::val;
  on_target_since = -1.0;
  near_frames = retries = backing_off = 0;
  leg_since = now;
  say(e, "drag " + tool.name() + " on to " + p.target->object->name());
  return true;
}

bool Autoplay::State::target_done(engine::Engine& e, const engine::SceneObject& tool, double now) {
  const engine::Component* part = target_part.get();
  if (!part || !autoplay::target_is_live(*part)) {
    progress(now);
    return true;
  }
  if (TriggerScript::val != counter_at_target) return true;
  auto give_up_on = [&](const std::string& why) {
    tried.emplace_back(target_part.get());
    say(e, "leave " + tool.name() + " from " + target->name() + ": " + why);
    return true;
  };
  switch (role) {
    case TargetRole::Holding: {
      const bool full = barObj::instance && barObj::instance->bar && barObj::instance->bar->fill_amount() >= 1.0f;
      // A full bar that did not move the counter on is not waited for.
      if (full) return give_up_on("the bar is full but nothing follows");
      if (on_target_since >= 0.0 && now - on_target_since > kHoldLimit) return give_up_on("the bar does not fill");
      break;
    }
    case TargetRole::Other:
      if (near_frames >= kTouchFrames) {
        tried.emplace_back(target_part.get());
        return true;
      }
      break;
    case TargetRole::Counting:
      if (retries > kRetries) return give_up_on(std::string(role_word(role)) + " target does not count");
      break;
  }
  if (now - leg_since > kHoldLimit + 5.0) return give_up_on("cannot reach it");
  return false;
}

void Autoplay::State::keep_dragging(engine::Engine& e, double now) {
  busy_at = now;
  engine::SceneObject* tool = subject.get();
  if (!tool || !tool->is_active_in_hierarchy()) {
    // The phase is over and took the tool away.
    release(e);
    pause(now, kAfterTap);
    return;
  }
  if (!press_checked) {
    press_checked = true;
    if (engine::pointer(e).pressed_object() != tool) {
      say(e, "the press did not take " + tool->name());
      release(e);
      cooldown.emplace_back(subject, now + kTapAgain);
      pause(now, kAfterTap);
      return;
    }
  }
  if (!target || target_done(e, *tool, now)) {
    if (!aim(e, *tool, now)) {
      release(e);
      pause(now, kAfterTap);
      return;
    }
  }
  const Vec2 tc = autoplay::collider_center(*target);
  const Vec2 kc = autoplay::collider_center(*tool);
  Vec2 d{tc.x - kc.x, sideways ? 0.0f : tc.y - kc.y};
  if (backing_off > 0) {
    --backing_off;
    d = {back_dir.x * kFingerStep, back_dir.y * kFingerStep};
  } else if (std::hypot(d.x, d.y) <= kOnTarget) {
    if (on_target_since < 0.0) on_target_since = now;
    ++near_frames;
    if (role == TargetRole::Counting && near_frames > kStillFrames) {
      // Already inside when the target woke up, or entered before it could
      // count: out and in again.
      ++retries;
      near_frames = 0;
      backing_off = kBackOffFrames;
      back_dir = sideways ? Vec2{kc.x > 0.0f ? -1.0f : 1.0f, 0.0f} : Vec2{0.0f, kc.y > 0.0f ? -1.0f : 1.0f};
    }
    return;
  }
  const float len = std::hypot(d.x, d.y);
  if (len > kFingerStep) d = {d.x / len * kFingerStep, d.y / len * kFingerStep};
  move(e, {at.x + d.x, at.y + d.y});
}

// --- the end ---

void Autoplay::State::finish(engine::Engine& e, const std::string& why) {
  finished = true;
  reached = true;
  ended_at = e.clock().time();
  doing = Doing::Nothing;
  say(e, "done: " + why);
  if (auto* sys = e.service<RecordingSystemService>()) sys->end_run();
}

void Autoplay::State::give_up(engine::Engine& e, double now) {
  stuck = awaited(e);
  finished = true;
  ended_at = now;
  say(e, "gave up in " + e.scene_name() + " after " + engine::fmt(static_cast<int>(opt.stall_seconds)) +
             " s without progress, waiting for " + stuck);
  release(e);
  if (auto* sys = e.service<RecordingSystemService>()) sys->end_run();
}

std::string Autoplay::State::awaited(engine::Engine& e) {
  std::string out = "step counter " + engine::fmt(TriggerScript::val);
  const auto targets = autoplay::live_targets(e);
  const auto tools = autoplay::live_tools(e);
  int shown = 0;
  for (const TargetView& t : targets) {
    if (shown++ == 4) {
      out += ", ...";
      break;
    }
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
  if (!first) ++changes;
  if (down) {
    down = false;
    release_first = true;
  }
  doing = Doing::Nothing;
  tap_to_check = false;
  tried.clear();
  cooldown.clear();
  target = nullptr;
  subject = nullptr;
  settle = static_cast<int>(std::lround(kAfterSceneLoad / engine::Engine::kHeadlessFrame));
  progress_at = busy_at = now;
  counter = TriggerScript::val;
  if (finished) return;
  say(e, "scene " + name);
  if (!first && saw_customer && name == "GameSelection") {
    finish(e, "the journey is back at the map");
  } else if (opt.scene_limit > 0 && changes >= opt.scene_limit) {
    finish(e, std::to_string(changes) + " scene change(s)");
  }
  if (name == "Customer") saw_customer = true;
}

// --- the service ---

Autoplay::Autoplay(AutoplayOptions options) : s_(std::make_unique<State>(options)) {}
Autoplay::~Autoplay() = default;

void Autoplay::input_phase(engine::Engine& engine) { s_->frame(engine); }
void Autoplay::scene_loaded(engine::Engine& engine) { s_->entered(engine); }
bool Autoplay::done() const { return s_->finished; }

void Autoplay::set_playing(bool playing) {
  if (playing && !s_->playing) s_->resumed = true;
  s_->playing = playing;
}

AutoplaySummary Autoplay::summary(engine::Engine& engine) const {
  AutoplaySummary out;
  out.scenes = s_->scenes;
  out.simulated_seconds = s_->finished ? s_->ended_at : engine.clock().time();
  out.engine_errors = engine.log().error_count();
  out.finished = s_->reached;
  out.stuck = s_->stuck;
  return out;
}

void RecordingSystemService::quit() {
  quit_asked_ = true;
  requests_.push_back({Request::Kind::Quit, {}});
}

Autoplay& add_autoplay(engine::Engine& engine, const AutoplayOptions& options) {
  engine.add_service(std::make_unique<RecordingSystemService>()).set_log(&engine.log());
  return engine.add_service(std::make_unique<Autoplay>(options));
}

std::string describe(const AutoplaySummary& s) {
  std::string out = s.finished ? "autoplay finished: " : "autoplay did not finish: ";
  out += std::to_string(s.scenes.size()) + " scene(s)";
  for (std::size_t i = 0; i < s.scenes.size(); ++i) out += (i == 0 ? " (" : ", ") + s.scenes[i];
  if (!s.scenes.empty()) out += ")";
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", s.simulated_seconds);
  out += " in " + std::string(secs) + " s of game time, " + std::to_string(s.engine_errors) + " engine error(s)";
  if (!s.stuck.empty()) out += "; stuck waiting for " + s.stuck;
  return out;
}

int run_autoplay(const Options& o, std::ostream& out, std::ostream& err) {
  AutoplayOptions ao;
  ao.car = o.car;
  ao.seed = o.seed;
  Autoplay* player = nullptr;
  auto session = open_session(o, out, err, [&](engine::Engine& e) { player = &add_autoplay(e, ao); });
  if (!session) return 2;
  engine::Engine& eng = *session->engine;
  if (o.mode == Options::Mode::Window) {
    std::string problem;
    engine::sdl::WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    auto window = engine::sdl::GameWindow::open(eng, wo, problem);
    if (!window) {
      err << "taxi: cannot open the game's window: " << problem << ".\n"
          << "Without a display, use --autoplay --headless.\n";
      return 2;
    }
    if (!session->load_start_scene(err)) return 2;
    window->run();
  } else {
    if (!session->load_start_scene(err)) return 2;
    // Far more than any journey takes; a stuck scene gives up long before.
    const long long frames = frames_to_run(o, 1800.0);
    for (long long i = 0; i < frames && !player->done(); ++i) eng.run_frame();
  }
  session->settings->save();
  const AutoplaySummary s = player->summary(eng);
  out << describe(s) << "\n";
  out.flush();
  return s.finished && s.engine_errors == 0 ? 0 : 1;
}

}  // namespace taxi
