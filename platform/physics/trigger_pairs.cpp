/*
 * Turns the touching collider pairs of a step into entry and exit calls on the components of both
 * objects. add collects pairs in current_ with plain pointers, so the objects must live until
 * dispatch, which sorts the pairs, walks them beside previous_ and reports the differences.
 * Remembered pairs share ownership of their objects and all parents until the next dispatch or
 * forget_gone.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

bool key_less(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

void tell(Engine& engine, SceneObject& self, SceneObject& other, bool entered, bool flat) {
  // Each side is judged on its own: a gone or inactive object hears nothing, while its partner may
  // still be told.
  if (self.is_gone() || !self.is_active_in_hierarchy()) return;
  const auto comps = self.components();  // a handler may add or remove components
  for (const auto& c : comps) {
    // Asked per component, because an earlier handler in this loop may have removed a later one.
    if (!c->is_live() || c->is_gone()) continue;
    const char* moment = entered ? (flat ? "trigger entered 2d" : "trigger entered")
                                 : (flat ? "trigger left 2d" : "trigger left");
    engine.guard(c.get(), moment, [&] {
      if (flat) {
        entered ? c->on_trigger_entered_2d(other) : c->on_trigger_left_2d(other);
      } else {
        entered ? c->on_trigger_entered(other) : c->on_trigger_left(other);
      }
    });
  }
}

}  // namespace

TriggerPairs::Side TriggerPairs::hold(SceneObject& o) {
  Side s;
  s.object = std::static_pointer_cast<SceneObject>(o.shared_from_this());
  for (SceneObject* p = o.parent(); p; p = p->parent()) {
    s.parents.push_back(std::static_pointer_cast<SceneObject>(p->shared_from_this()));
  }
  return s;
}

void TriggerPairs::add(std::uint64_t a, std::uint64_t b, bool flat, SceneObject& object_a, SceneObject& object_b) {
  // The smaller key goes first and the objects swap with it, so 7,3 and 3,7 become one pair that
  // dispatch can match.
  if (b < a) {
    add(b, a, flat, object_b, object_a);
    return;
  }
  Pair p;
  p.a = a;
  p.b = b;
  p.flat = flat;
  p.object_a = &object_a;
  p.object_b = &object_b;
  current_.push_back(std::move(p));
}

void TriggerPairs::hold_again(SceneObject& o, Side& held, Side& out) {
  bool same = held.object.get() == &o;
  std::size_t i = 0;
  for (const SceneObject* p = o.parent(); same && p; p = p->parent(), ++i) {
    same = i < held.parents.size() && held.parents[i].get() == p;
  }
  // Catches a chain that got shorter: with two parents held and one left, the loop ends at i = 1
  // and a new Side is built.
  same = same && i == held.parents.size();
  out = same ? std::move(held) : hold(o);
}

void TriggerPairs::report(Engine& engine, const Pair& p, bool entered) {
  tell(engine, *p.side_a.object, *p.side_b.object, entered, p.flat);
  tell(engine, *p.side_b.object, *p.side_a.object, entered, p.flat);
}

void TriggerPairs::dispatch(Engine& engine) {
  auto less = [](const Pair& x, const Pair& y) { return key_less(x.a, x.b, y.a, y.b); };
  auto same = [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; };
  std::sort(current_.begin(), current_.end(), less);
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

  // These point into previous_ and current_, so neither vector may change until both report loops
  // are done.
  std::vector<const Pair*> exits, entries;
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    // Both lists are sorted, so one pass suffices: previous 1-2, 3-4 against current 3-4, 5-6
    // gives exit 1-2, 3-4 still touching and entry 5-6.
    if (j == current_.size() || (i < previous_.size() && less(previous_[i], current_[j]))) {
      exits.push_back(&previous_[i++]);
    } else if (i == previous_.size() || less(current_[j], previous_[i])) {
      Pair& p = current_[j++];
      p.side_a = hold(*p.object_a);
      p.side_b = hold(*p.object_b);
      entries.push_back(&p);
    } else {
      // Still touching: no new references to count.
      Pair& p = current_[j++];
      Pair& was = previous_[i++];
      hold_again(*p.object_a, was.side_a, p.side_a);
      hold_again(*p.object_b, was.side_b, p.side_b);
    }
  }
  // Handlers may change colliders; those changes are seen at the next step.
  for (const Pair* p : exits) report(engine, *p, false);
  for (const Pair* p : entries) report(engine, *p, true);
  previous_.swap(current_);
  current_.clear();
}

void TriggerPairs::forget_gone() {
  // Such pairs go without an exit call, even for a partner that is still there.
  std::erase_if(previous_, [](const Pair& p) { return p.side_a.object->is_gone() || p.side_b.object->is_gone(); });
}

}  // namespace engine
