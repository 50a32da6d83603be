// The autoplay's tools and targets: which tool goes to which target, and the
// finger that drags it there, on, out and in again.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay_state.h"
#include "interaction/tap_travel.h"
#include "scenes/bar_obj.h"
#include "shared/run_values.h"

namespace taxi {

// --- tools and targets ---

namespace {

// How a child's finger moves: this far in world units per frame at most.
constexpr float kFingerStep = 0.35f;
// The tool's box is on its target when their centres are this close.
constexpr float kOnTarget = 0.06f;
constexpr int kStillFrames = 20;   // on a counting target without effect before backing off
constexpr int kBackOffFrames = 12;
constexpr int kRetries = 3;
constexpr int kTouchFrames = 5;    // on a target that does not count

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

const char* role_word(TargetRole r) {
  switch (r) {
    case TargetRole::Counting: return "counting";
    case TargetRole::Holding: return "holding";
    case TargetRole::Other: return "plain";
  }
  return "";
}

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
    subject = p.tool;
    sideways = p.sideways;
    press_checked = false;
    busy_at = now;
    head_for(*p.target, now);
    if (opt.taps) {
      tap_at(e, *point);
      doing = Doing::Carry;
      carry_stage = 0;
      carry_travelled = false;
      carry_frames = 0;
      say(e, "tap " + p.tool->name() + " then " + p.target->object->name());
      return true;
    }
    press(e, *point);
    doing = Doing::Drag;
    say(e, "drag " + p.tool->name() + " to " + p.target->object->name());
    return true;
  }
  return false;
}

void Autoplay::State::head_for(const TargetView& t, double now) {
  target = t.object;
  target_part = t.component;
  role = t.role;
  counter_at_target = TriggerScriptValues::val;
  on_target_since = -1.0;
  near_frames = retries = backing_off = 0;
  leg_since = now;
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
  head_for(*p.target, now);
  say(e, "drag " + tool.name() + " on to " + p.target->object->name());
  return true;
}

bool Autoplay::State::target_done(engine::Engine& e, const engine::SceneObject& tool, double now) {
  const engine::Component* part = target_part.get();
  if (!part || !autoplay::target_is_live(*part)) {
    progress(now);
    return true;
  }
  if (TriggerScriptValues::val != counter_at_target) return true;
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

// By taps: the tool was tapped; then where it goes is tapped, the tool
// travels there by itself and is let go; then it is looked at as a drag is.
void Autoplay::State::keep_carrying(engine::Engine& e, double now) {
  busy_at = now;
  engine::SceneObject* tool = subject.get();
  const TapTravel* travel = e.service<TapTravel>();
  if (!travel || !tool || !tool->is_active_in_hierarchy() || !target) {
    pause(now, kAfterTap);
    return;
  }
  ++carry_frames;
  if (carry_stage == 0) {
    if (travel->picked() != tool) {
      say(e, "the tap did not pick " + tool->name());
      cooldown.emplace_back(subject, now + kTapAgain);
      pause(now, kAfterTap);
      return;
    }
    const Vec2 tc = autoplay::collider_center(*target);
    const Vec2 kc = autoplay::collider_center(*tool);
    const engine::Vec3 tp = tool->world_position();
    // Where the tool's box centre lands on the target's: the tool's place
    // goes there less its box's own offset.
    const Vec2 to{tc.x - (kc.x - tp.x), sideways ? tp.y : tc.y - (kc.y - tp.y)};
    tap_at(e, to);
    carry_stage = 1;
    carry_frames = 0;
    return;
  }
  if (travel->travelling()) {
    carry_travelled = true;
    if (now - leg_since <= kHoldLimit + 5.0) return;
  }
  if (!carry_travelled && carry_frames < 3) return;
  // The trip is over: a target it did nothing to is left until the counter moves.
  if (TriggerScriptValues::val == counter_at_target && target_part && autoplay::target_is_live(*target_part)) {
    tried.emplace_back(target_part.get());
    say(e, "leave " + tool->name() + " from " + target->name() + ": the trip did nothing");
  }
  pause(now, kAfterTap);
}

}  // namespace taxi
