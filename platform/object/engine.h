#pragma once
// The engine: the objects of the current scene and of those that survive
// scene loads, the frame loop and its fixed order, scene loading by name, the
// failure boundary, and the services that take part in the frame.
//
// One frame: clock -> first-frame moments -> input -> fixed physics steps
// (components' step moments, then the services' step with trigger reports)
// -> every-frame moments -> routines and delayed calls -> tweens and
// animations -> deferred destroys and removals -> pending scene load.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/component_index.h"
#include "platform/object/log.h"
#include "platform/object/object_handle.h"
#include "platform/object/project.h"
#include "platform/object/routine_scheduler.h"
#include "platform/object/service.h"
#include "platform/object/step_failure.h"
#include "platform/object/type_registry.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"

namespace engine {

class Component;
class SceneObject;
class SettingsStore;

// A component of a change-feeding kind that changed (see Component). Once
// `gone`, the component has been freed and the pointer is only a key.
struct ChangeNote {
  Component* component = nullptr;
  bool gone = false;
};

class Engine {
 public:
  // A headless frame lasts exactly this long.
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  Engine(const Project& project, const TypeRegistry& registry, SettingsStore& settings, std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Project& project() const { return project_; }
  const TypeRegistry& registry() const { return registry_; }
  SettingsStore& settings() { return settings_; }
  Log& log() { return log_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }

  // Objects.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // Reads as gone at once; freed at the end of the frame.
  void destroy(SceneObject& object);
  // The object the handle stands for while it is not freed, else null.
  SceneObject* resolve(ObjectHandle h) const {
    return h.slot < slots_.size() && slots_[h.slot].generation == h.generation ? slots_[h.slot].object : nullptr;
  }
  struct ObjectSlot {
    SceneObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  // The slot table itself, for loops over thousands of handles that keep it
  // in registers: valid until an object is made or freed.
  struct ObjectSlots {
    const ObjectSlot* data;
    std::size_t size;
    // True while the handle stands for `object` (what resolve() gave for it).
    bool holds(ObjectHandle h, const SceneObject* object) const {
      return h.slot < size && data[h.slot].generation == h.generation && data[h.slot].object == object;
    }
  };
  ObjectSlots object_slots() const { return {slots_.data(), slots_.size()}; }
  // The first active object with this name, or null.
  SceneObject* find_active(std::string_view name) const;
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  // The object (moved to the top of the hierarchy) survives later scene loads.
  void keep_across_loads(SceneObject& object);

  // The components of exactly kind T (not of kinds derived from it), in the
  // order a walk over objects() and their components gives. Gone ones stay
  // listed until the end of the frame: check is_live(). Adding a component of
  // the kind while walking the view invalidates it.
  template <class T>
  KindView<T> components_of() const {
    return KindView<T>(index_.of(type_key<T>()));
  }
  // The same by registration key, with the walk-order keys for merging kinds.
  const ComponentIndex::List& components_of_kind(const void* key) const { return index_.of(key); }
  // A fresh number for a changed transform; see SceneObject::transform_version.
  std::uint64_t next_transform_version() { return ++transform_versions_; }
  // The counter itself, for objects that take versions without a call.
  std::uint64_t* transform_versions() { return &transform_versions_; }

  // Scenes.
  const std::string& scene_name() const { return scene_name_; }
  // Ends the current scene at the end of this frame and loads `name`.
  void load_scene(const std::string& name);
  bool has_pending_load() const { return pending_load_.has_value(); }
  // Replaces the current scene at once (start-up and tests). False when the
  // scene cannot be loaded at all; data errors are logged either way.
  bool load_scene_now(const std::string& name);
  // Loads scene data given as text, for fixtures.
  bool load_scene_text(std::string_view json, const std::string& name);
  // The scene a delayed load will bring (a "next" tap waits a moment before
  // it loads): its data is read now and the services may get ready for it
  // (the window rasterises its sprites). Nothing of it is built before the
  // load, which then builds from the data read here.
  void expect_scene(const std::string& name);
  const std::string& expected_scene() const { return expected_name_; }
  // The expected scene's data as read; null when none is expected or it could not be read.
  const nlohmann::json* expected_scene_data() const { return expected_data_.get(); }
  // Problems found by the last load (also logged as engine errors).
  const std::vector<std::string>& load_problems() const { return load_problems_; }

  // Frames.
  void run_frame();           // one headless frame of exactly 1/60 s
  void run_frame(double dt);  // real time, from the window loop
  void run_frames(int n);
  void run_seconds(double seconds);

  // Actions by name.
  void call_action(Component& c, const std::string& action, std::optional<int> arg = std::nullopt);
  // Resolves the receiver of a call and makes it; `caller` is the object that
  // holds the call (a button, an animated object). False when nobody received it.
  bool invoke(const ActionCall& call, SceneObject* caller);

  // Services.
  template <class S>
  S& add_service(std::unique_ptr<S> s) {
    S& ref = *s;
    services_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* service() const {
    for (const auto& s : services_) {
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    }
    return nullptr;
  }

  // The failure boundary: runs f, and logs a StepFailure (or any other error)
  // as an engine error naming the component, its object and what was missing.
  template <class F>
  void guard(const Component* c, const char* moment, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      report_failure(c, moment, e.what());
    }
  }
  void report_failure(const Component* c, const std::string& moment, const std::string& what);

  // The changes of change-feeding components since the last take, each
  // component once, in the order they first changed. The first take starts
  // the listing: until then nothing is noted.
  void take_changes(std::vector<ChangeNote>& out);
  bool feeds_changes() const { return feeding_changes_; }

  // While held, nothing is noted: a service writing poses it already knows
  // of (the physics' write-back) notes itself what else those moves touch.
  void hold_notes(bool held) { notes_held_ = held; }

  // Called by objects and components when their state changes.
  void note_change(Component& c);
  void note_moved(SceneObject& root);
  void on_component_added(Component& c);
  void on_activity_changed(SceneObject& root);
  void on_enabled_changed(Component& c);
  void on_component_removed(Component& c);

  // Hooks the scene loader uses to build objects without running moments.
  void begin_building() { ++building_; }
  void end_building() { --building_; }
  void activate(const std::vector<SceneObject*>& objects);

 private:
  void advance(double dt);
  void run_pending_starts();
  void run_ticks(bool physics);
  void flush_structure();
  void unload_scene();
  bool build_and_enter(const std::string& name, const std::string* text);
  void activate_component(Component& c);
  void deactivate_component(Component& c);
  void apply_activity(SceneObject& object, bool parent_active);
  void destroy_tree(SceneObject& object);
  void note_own_changes(SceneObject& object);

  const Project& project_;
  const TypeRegistry& registry_;
  SettingsStore& settings_;
  Log log_;
  Clock clock_;
  Random random_;
  std::vector<std::unique_ptr<Service>> services_;

  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<ObjectSlot> slots_;
  std::vector<std::uint32_t> free_slots_;
  ComponentIndex index_;
  std::uint64_t object_serials_ = 0;
  std::uint64_t component_serials_ = 0;
  std::uint64_t transform_versions_ = 0;
  bool notes_held_ = false;
  // Declared after the objects so that routines end before objects are freed.
  RoutineScheduler routines_;
  std::vector<std::weak_ptr<Component>> pending_starts_;
  std::vector<std::weak_ptr<Component>> frame_ticks_;
  std::vector<std::weak_ptr<Component>> physics_ticks_;
  std::vector<ChangeNote> changes_;
  bool feeding_changes_ = false;
  bool structure_dirty_ = false;
  int building_ = 0;
  double physics_accumulator_ = 0.0;

  std::string scene_name_;
  std::optional<std::string> pending_load_;
  std::string expected_name_;
  std::shared_ptr<nlohmann::json> expected_data_;
  std::vector<std::string> load_problems_;
};

}  // namespace engine
