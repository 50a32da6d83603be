#pragma once
// The autoplay's state, shared by the files that hold its play: what it is
// doing, where the pointer is, and the helpers more than one of them reads.

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_scan.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_image.h"

namespace taxi {

using autoplay::ButtonRole;
using autoplay::ButtonView;
using autoplay::TargetRole;
using autoplay::TargetView;
using engine::Vec2;

constexpr double kAfterTap = 0.3;
constexpr double kTapAgain = 3.0;  // the same button is not tapped again sooner
constexpr double kHoldLimit = 25.0;
constexpr double kPumpAgain = 3.0;  // after a full bar with nothing to follow

template <class T>
T* find_live(const engine::Engine& engine) {
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    if (T* c = o->get<T>(); c && c->is_live()) return c;
  }
  return nullptr;
}

// In autoplay_buttons.cpp, with the driving.
int stops_left(const engine::Engine& engine);

inline float fill_of(const engine::Ref<engine::UiImage>& bar) { return bar ? bar->fill_amount() : 0.0f; }

// In autoplay_tools.cpp, with the targets.
const char* role_word(TargetRole r);

struct Autoplay::State {
  enum class Doing { Nothing, Tap, Drag, Carry, HoldFuel, HoldDrive, Pause };

  explicit State(AutoplayOptions o) : opt(o), rng(o.seed), aim_rng(o.seed ^ 0x9e3779b97f4a7c15ull) {}

  AutoplayOptions opt;
  std::mt19937_64 rng;
  std::mt19937_64 aim_rng;  // the press offsets' own, so the choices stay those of the seed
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

  // Carrying by taps: the tool is tapped, then where it goes.
  int carry_stage = 0;
  bool carry_travelled = false;
  int carry_frames = 0;

  // Tapping.
  bool tap_to_check = false;
  int car_at_tap = 0;

  // The adult check: the question being answered and the digits tapped of it.
  std::string check_question;
  std::size_t check_typed = 0;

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
    p = off_aim(e, p);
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
  // A tap: down now, up at the start of the next frame.
  void tap_at(engine::Engine& e, Vec2 p) {
    press(e, p);
    down = false;
    release_first = true;
  }
  // Lets a held control go: a finger lifts, or by taps a second tap on it.
  void end_hold(engine::Engine& e);

  // The point moved by the press offset, in a fresh direction.
  Vec2 off_aim(engine::Engine& e, Vec2 p);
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
  // The finger's next leg goes to `t`.
  void head_for(const TargetView& t, double now);
  void keep_dragging(engine::Engine& e, double now);
  void keep_carrying(engine::Engine& e, double now);
  bool target_done(engine::Engine& e, const engine::SceneObject& tool, double now);
  // Answers the adult check when it guards the consent, closes it otherwise.
  void work_check(engine::Engine& e, const autoplay::CheckView& check, double now);
  void keep_fuelling(engine::Engine& e, double now);
  bool has_way_on(engine::Engine& e) const;
  void keep_driving(engine::Engine& e, double now);
  void finish(engine::Engine& e, const std::string& why);
  void give_up(engine::Engine& e, double now);
  std::string awaited(engine::Engine& e);
  void entered(engine::Engine& e);
};

}  // namespace taxi
