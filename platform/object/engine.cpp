/*
 * Takes scene objects and their components from creation through their moments to freeing. Adding,
 * switching, removing and destroying update flags and run the matching moments through guard(),
 * but leave dead entries in the lists. flush_structure() erases them later, once the moments of a
 * frame have run or when a scene is unloaded. advance() drives the frame and carries out a load
 * requested by load_scene() after that flush, through build_and_enter(). Moments may change the
 * lists being walked, so the loops that run them mostly use copies or indexes and test state again
 * before each call.
 */
#include "platform/object/engine.h"

#include <cmath>

#include "platform/object/component.h"
#include "platform/object/json_errors.h"
#include "platform/object/scene_loader.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"

namespace engine {

namespace {
// The window loop never runs more physics steps than this in one frame, so a
// long stall does not freeze the game catching up.
constexpr int kMaxStepsPerFrame = 8;

// Goes by index because a moment may add a component, and the push_back could reallocate the list
// under an iterator. The lock keeps the component alive while f runs; expired and gone entries are
// only skipped here and are erased in flush_structure().
template <class F>
void for_each_live(std::vector<std::weak_ptr<Component>>& list, F&& f) {
  const std::size_t n = list.size();  // components added meanwhile wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    auto c = list[i].lock();
    if (c && c->is_live() && !c->is_gone()) f(*c);
  }
}
}  // namespace

Engine::Engine(const Project& project, const TypeRegistry& registry, SettingsStore& settings, std::uint64_t seed)
    : project_(project), registry_(registry), settings_(settings), random_(seed), routines_(clock_) {
  settings_.set_error_sink([this](const std::string& m) { log_.error(m); });
}

// The sink captures this engine, while the settings store is only referenced and can live on, so
// the sink is cleared before log_ goes away.
Engine::~Engine() { settings_.set_error_sink(nullptr); }

void Engine::report_failure(const Component* c, const std::string& moment, const std::string& what) {
  if (!c) {
    log_.error(moment + ": " + what);
    return;
  }
  log_.error(c->type_name() + " on '" + c->object().name() + "' (" + moment + "): " + what);
}

// Each object gets a slot and that slot's current generation as its handle. The first object gets
// slot 0, generation 1; once it is freed the slot returns to the free list with generation 2, so
// the old handle no longer resolves even when a new object sits there.
SceneObject& Engine::create_object(std::string name, SceneObject* parent) {
  auto obj = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  ref.serial_ = ++object_serials_;
  // With no slot to reuse, a fresh one is put on the free list first, so both cases continue along
  // the same path below.
  if (free_slots_.empty()) {
    free_slots_.push_back(static_cast<std::uint32_t>(slots_.size()));
    slots_.emplace_back();
  }
  const std::uint32_t slot = free_slots_.back();
  free_slots_.pop_back();
  slots_[slot].object = &ref;
  ref.handle_ = {slot, slots_[slot].generation};
  objects_.push_back(std::move(obj));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  ref.refresh_hierarchy_activity();
  return ref;
}

SceneObject* Engine::find_active(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->is_active_in_hierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

void Engine::keep_across_loads(SceneObject& object) {
  // unload_scene() destroys parentless objects with everything below them, so a surviving object
  // left under a parent would still go with that parent.
  if (object.parent()) object.set_parent(nullptr, true);
  object.survives_loads_ = true;
}

// ---- changes ----

void Engine::note_change(Component& c) {
  // Returning before the flag is set matters: a change ignored while notes are held does not keep
  // a later one from being listed.
  if (!feeding_changes_ || notes_held_ || c.change_noted_ || !c.type().feeds_changes) return;
  c.change_noted_ = true;
  changes_.push_back({&c, false});
}

void Engine::note_own_changes(SceneObject& object) {
  for (const auto& c : object.components_) {
    if (!c->removed_) note_change(*c);
  }
}

void Engine::note_moved(SceneObject& root) {
  // A count of zero means nothing in this subtree feeds changes, so moving a large plain branch
  // ends here without a walk.
  if (!feeding_changes_ || notes_held_ || root.fed_below_ == 0) return;
  note_own_changes(root);
  for (SceneObject* k : root.children_) note_moved(*k);
}

void Engine::take_changes(std::vector<ChangeNote>& out) {
  feeding_changes_ = true;
  // The swap hands over the list and keeps the caller's old buffer for the next notes, so its old
  // contents must be cleared.
  out.swap(changes_);
  changes_.clear();
  for (const ChangeNote& n : out) {
    // A gone note's component has been freed, so its pointer must not be followed, not even to
    // reset the flag.
    if (!n.gone) n.component->change_noted_ = false;
  }
}

// ---- lifecycle ----

void Engine::on_component_added(Component& c) {
  auto weak = std::static_pointer_cast<Component>(c.shared_from_this());
  // The serial must be set before the index sees the component, since the index sorts by object
  // serial and then by this one.
  c.serial_ = ++component_serials_;
  index_.add(c, c.type().key, c.object().serial_, c.serial_);
  note_change(c);
  if (c.type().ticks_frame) frame_ticks_.push_back(weak);
  if (c.type().ticks_physics) physics_ticks_.push_back(weak);
  // While a scene is being built nothing is activated here; activate() does it once all the
  // objects exist.
  if (!building_ && c.object().is_active_in_hierarchy()) activate_component(c);
}

// A component gets on_created() once, even when it is disabled, and goes live only if enabled.
// Each moment may destroy, remove or switch off the component, hence the second round of tests
// after on_created().
void Engine::activate_component(Component& c) {
  if (c.is_gone()) return;
  if (!c.created_) {
    c.created_ = true;
    guard(&c, "created", [&] { c.on_created(); });
  }
  if (c.is_gone() || !c.object().is_active_in_hierarchy()) return;
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    ++c.live_serial_;
    note_change(c);
    guard(&c, "enabled", [&] { c.on_enabled(); });
    if (!c.started_) pending_starts_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
  }
}

void Engine::deactivate_component(Component& c) {
  if (c.live_) {
    c.live_ = false;
    note_change(c);
    guard(&c, "disabled", [&] { c.on_disabled(); });
  }
  // Runs for components that were not live too, because a disabled one may still have routines:
  // on_enabled_changed() does not cancel them.
  routines_.cancel_routines_of(c);
}

void Engine::on_enabled_changed(Component& c) {
  // A component not yet created is left alone: activate_component() reads enabled_ itself when its
  // object becomes active.
  if (building_ || c.is_gone() || !c.created_ || !c.object().is_active_in_hierarchy()) return;
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    ++c.live_serial_;
    guard(&c, "enabled", [&] { c.on_enabled(); });
    if (!c.started_) pending_starts_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    guard(&c, "disabled", [&] { c.on_disabled(); });
  }
}

void Engine::on_component_removed(Component& c) {
  note_change(c);
  // A destroyed object's parents no longer count anything of it.
  if (c.type().feeds_changes && !c.object().destroyed_) c.object().count_fed(-1);
  if (c.live_) {
    c.live_ = false;
    guard(&c, "disabled", [&] { c.on_disabled(); });
  }
  routines_.cancel_routines_of(c);
  c.removed_ = true;
  structure_dirty_ = true;
}

void Engine::on_activity_changed(SceneObject& root) {
  apply_activity(root, !root.parent() || root.parent()->is_active_in_hierarchy());
}

void Engine::apply_activity(SceneObject& object, bool parent_active) {
  const bool now = object.active_self_ && parent_active && !object.destroyed_;
  // Example: switching off a parent whose child is already off by its own flag finds false equal
  // to false at the child and leaves that whole branch untouched.
  if (now == object.active_in_hierarchy_) return;  // nothing below changes either
  object.active_in_hierarchy_ = now;
  if (!building_) {
    // Snapshot: a moment may add or remove components.
    const auto comps = object.components_;
    for (const auto& c : comps) {
      // An earlier component's moment may have switched the object back or destroyed it; the
      // nested call has then handled the components, and going on would undo its result.
      if (!object.destroyed_ && object.active_in_hierarchy_ == now) {
        now ? activate_component(*c) : deactivate_component(*c);
      }
    }
  }
  const auto kids = object.children_;
  for (SceneObject* k : kids) {
    // Skips a child that a moment has moved to another parent, and passes on the current state,
    // not `now`, which may be stale by this point.
    if (k->parent_ == &object) apply_activity(*k, object.active_in_hierarchy_);
  }
}

void Engine::activate(const std::vector<SceneObject*>& objects) {
  // File order; each object's components get their creation moment when the
  // object is active, before any first-frame moment runs.
  for (SceneObject* o : objects) {
    if (o->destroyed_ || !o->is_active_in_hierarchy()) continue;
    const auto comps = o->components_;
    for (const auto& c : comps) {
      if (o->is_active_in_hierarchy()) activate_component(*c);
    }
  }
}

void Engine::destroy(SceneObject& object) {
  // The count is taken off the parents once, for the whole subtree, before destroy_tree() marks
  // anything; the recursion itself never touches it.
  if (object.destroyed_) return;
  // The parents no longer count what goes with it.
  if (object.fed_below_ && object.parent_) object.parent_->count_fed(-object.fed_below_);
  destroy_tree(object);
}

void Engine::destroy_tree(SceneObject& object) {
  if (object.destroyed_) return;
  if (object.fed_below_) note_own_changes(object);
  // Children first are left to the recursion; the object reads as gone at once.
  const auto comps = object.components_;
  for (const auto& c : comps) {
    if (!c->removed_) deactivate_component(*c);
  }
  for (SceneObject* k : std::vector<SceneObject*>(object.children_)) destroy_tree(*k);
  // Set only after the disabled moments of this object and its children have run; the memory stays
  // until flush_structure().
  object.destroyed_ = true;
  object.active_in_hierarchy_ = false;
  structure_dirty_ = true;
}

// The order matters: notes and index entries still point at components, so they are settled before
// any component is freed.
void Engine::flush_structure() {
  if (!structure_dirty_) return;
  structure_dirty_ = false;
  // Listed changes outlive the components they name: from here on, a key.
  for (ChangeNote& n : changes_) {
    if (!n.gone && n.component->is_gone()) n.gone = true;
  }
  index_.drop_gone();  // before the components below are freed
  for (const auto& o : objects_) {
    if (o->destroyed_) {
      // Only a surviving parent needs its child list repaired; a destroyed one is freed in the
      // same pass.
      if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
      continue;
    }
    std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->removed_; });
  }
  // Keep the dying objects alive until all of them are unlinked.
  std::vector<std::shared_ptr<SceneObject>> dying;
  std::erase_if(objects_, [&](const std::shared_ptr<SceneObject>& o) {
    if (!o->destroyed_) return false;
    dying.push_back(o);
    ObjectSlot& slot = slots_[o->handle_.slot];
    slot.object = nullptr;
    // Generation 0 is skipped when the counter wraps, so no slot ever carries it.
    if (++slot.generation == 0) slot.generation = 1;  // every handle to it now reads as nothing
    free_slots_.push_back(o->handle_.slot);
    return true;
  });
  auto expired = [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    return !c || c->is_gone();
  };
  std::erase_if(frame_ticks_, expired);
  std::erase_if(physics_ticks_, expired);
}

// ---- scenes ----

void Engine::load_scene(const std::string& name) {
  if (!project_.has_scene(name)) {
    log_.error("scene '" + name + "' is not a scene of the project; staying in '" + scene_name_ + "'");
    return;
  }
  // A second request in the same frame replaces the first; an unknown name leaves an earlier
  // request in place.
  pending_load_ = name;
}

void Engine::expect_scene(const std::string& name) {
  if (!project_.has_scene(name) || expected_name_ == name) return;
  // Set even if the read below fails, so repeated calls do not read the file or tell the services
  // again.
  expected_name_ = name;
  expected_data_.reset();
  try {
    expected_data_ = std::make_shared<nlohmann::json>(parse_json_file(project_.scene_path(name)));
  } catch (const std::runtime_error&) {
    // The load reads it again and reports what is wrong, as it always did.
  }
  for (const auto& s : services_) s->scene_expected(*this, name);
}

void Engine::unload_scene() {
  // Services hear of the unload while the old objects still exist.
  for (const auto& s : services_) s->scene_unloading(*this);
  const auto snapshot = objects_;
  for (const auto& o : snapshot) {
    if (!o->parent_ && !o->survives_loads_) destroy(*o);
  }
  flush_structure();
  pending_starts_.clear();
}

bool Engine::build_and_enter(const std::string& name, const std::string* text) {
  load_problems_.clear();
  // Read first, so a missing or malformed file leaves the current scene standing.
  const std::string label = text ? name : project_.scene_path(name).string();
  nlohmann::json data;
  // Data read while the load was expected is used as it was read.
  std::shared_ptr<nlohmann::json> expected;
  // Data read ahead serves only a load of the same scene from its file; any load drops the
  // expectation, whichever scene it named.
  if (!text && expected_name_ == name) expected = std::move(expected_data_);
  expected_name_.clear();
  expected_data_.reset();
  try {
    if (expected) {
      data = std::move(*expected);
    } else {
      data = text ? parse_json_text(*text, label) : parse_json_file(project_.scene_path(name));
    }
  } catch (const std::runtime_error& e) {
    load_problems_.push_back(e.what());
    log_.error(std::string(e.what()) + "; staying in '" + scene_name_ + "'");
    return false;
  }
  // From here on the old scene is gone, so a fatal build problem returns false without bringing it
  // back.
  unload_scene();
  SceneLoader loader(*this);
  SceneLoader::Result r = loader.build(data, label);
  load_problems_ = r.problems;
  for (const auto& p : r.problems) log_.error(p);
  scene_name_ = name;
  for (const auto& s : services_) s->scene_loaded(*this);
  // Activation comes last, so creation moments already see the new scene name and services that
  // know the scene.
  activate(r.objects);
  return !r.fatal;
}

bool Engine::load_scene_now(const std::string& name) {
  if (!project_.has_scene(name)) {
    log_.error("scene '" + name + "' is not a scene of the project");
    load_problems_ = {"scene '" + name + "' is not a scene of the project"};
    return false;
  }
  return build_and_enter(name, nullptr);
}

bool Engine::load_scene_text(std::string_view json, const std::string& name) {
  const std::string text(json);
  return build_and_enter(name, &text);
}

// ---- frames ----

void Engine::run_pending_starts() {
  // The size is read anew each round, so components that become live during a first-frame moment
  // get theirs in this same call. A component queued twice is caught by started_, which is set
  // before the call so that a failing moment is not repeated.
  for (std::size_t i = 0; i < pending_starts_.size(); ++i) {
    auto c = pending_starts_[i].lock();
    if (!c || c->started_ || !c->live_ || c->is_gone()) continue;
    c->started_ = true;
    guard(c.get(), "first frame", [&] { c->on_first_frame(); });
  }
  pending_starts_.clear();
}

void Engine::advance(double dt) {
  run_pending_starts();
  for (const auto& s : services_) s->input_phase(*this);

  physics_accumulator_ += dt;
  const double step = project_.physics_step;
  int steps = 0;
  // With a step of 0.02 s and frames of 1/60 s, the first frame leaves 0.0167 and runs no step;
  // the second reaches 0.0333, runs one and keeps 0.0133. The epsilon lets a sum that rounding
  // left just under a step still count.
  while (physics_accumulator_ + Clock::kEpsilon >= step && steps < kMaxStepsPerFrame) {
    physics_accumulator_ -= step;
    ++steps;
    run_pending_starts();
    for_each_live(physics_ticks_, [&](Component& c) {
      // A component enabled during this walk is live but not started; it waits until
      // run_pending_starts() has given it its first-frame moment.
      if (c.started_) guard(&c, "physics step", [&] { c.on_physics_step(); });
    });
    for (const auto& s : services_) s->physics_step(*this, step);
  }
  // Time beyond the limit is dropped: a 1 s stall with a 0.02 s step simulates 0.16 s and forgets
  // the rest.
  if (steps == kMaxStepsPerFrame) physics_accumulator_ = 0.0;

  run_pending_starts();
  for_each_live(frame_ticks_, [&](Component& c) {
    if (c.started_) guard(&c, "frame", [&] { c.on_frame(); });
  });

  routines_.run(
      [this](Component& c, const char* moment, const std::exception_ptr& error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          report_failure(&c, moment, e.what());
        }
      },
      [this](Component& c, const std::string& action, std::optional<int> arg) { call_action(c, action, arg); });

  for (const auto& s : services_) s->animate_phase(*this, dt);
  flush_structure();
  if (pending_load_) {
    const std::string name = *pending_load_;
    // Cleared before building, so a load requested by the new scene's creation moments is kept for
    // the next frame.
    pending_load_.reset();
    build_and_enter(name, nullptr);
  }
  for (const auto& s : services_) s->end_of_frame(*this);
}

void Engine::run_frame() {
  clock_.begin_fixed_frame(kHeadlessFrame);
  advance(kHeadlessFrame);
}

void Engine::run_frame(double dt) {
  // Written as a negated comparison because NaN fails every comparison; negative, NaN and infinite
  // times all become a frame of zero length.
  if (!(dt >= 0.0) || !std::isfinite(dt)) dt = 0.0;
  clock_.begin_frame(dt);
  advance(dt);
}

void Engine::run_frames(int n) {
  for (int i = 0; i < n; ++i) run_frame();
}

// Rounds to the nearest whole frame: 1 s gives 60, 0.01 s gives 1 and 0.005 s gives none.
void Engine::run_seconds(double seconds) { run_frames(static_cast<int>(std::llround(seconds / kHeadlessFrame))); }

// ---- actions ----

void Engine::call_action(Component& c, const std::string& action, std::optional<int> arg) {
  if (c.is_gone()) return;
  const ActionInfo* a = c.type().action(action);
  if (!a) {
    report_failure(&c, "action " + action, c.type_name() + " has no action '" + action + "'");
    return;
  }
  const std::string moment = "action " + action;
  guard(&c, moment.c_str(), [&] { a->call(c, arg); });
}

// The receiver is the set target, else the named active object, else the caller; a set target that
// yields null does not fall back to the name. True means the component was found, even if the
// action is unknown or fails, which call_action() logs.
bool Engine::invoke(const ActionCall& call, SceneObject* caller) {
  SceneObject* target = nullptr;
  if (call.target.is_set()) {
    target = call.target.get();
  } else if (!call.find_name.empty()) {
    target = find_active(call.find_name);
  } else {
    target = caller;
  }
  const std::string what = call.component + "." + call.action;
  if (!target) {
    log_.error("call of " + what + ": no receiver" +
               (call.find_name.empty() ? std::string() : " (no active object named '" + call.find_name + "')"));
    return false;
  }
  for (const auto& c : target->components()) {
    if (!c->is_gone() && c->type_name() == call.component) {
      call_action(*c, call.action, call.arg);
      // Returning at once also avoids walking on through a component list the action may have
      // changed.
      return true;
    }
  }
  log_.error("call of " + what + ": object '" + target->name() + "' has no " + call.component);
  return false;
}

}  // namespace engine
