#pragma once
// Base of every component. A component overrides only the moments it needs;
// the engine calls them at fixed points of the frame (see engine.h).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/object/entity.h"
#include "platform/time/routine.h"

namespace engine {

class Engine;
class SceneObject;
struct ComponentType;

// A kind whose changes a service must hear of (the physics kinds) declares
//   static constexpr bool kFeedsChanges = true;
// and calls fields_changed() from every setter of a field the service reads.
// The engine then lists the component whenever it is added, removed, enabled
// or disabled, switched with its object, or moved with any parent, so that
// the service looks only at what changed.
class Component : public Entity {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }
  const std::string& type_name() const;

  bool is_enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not gone.
  bool is_live() const { return live_; }
  // Grows each time the component goes live: a moment that spans frames (a
  // press) can tell a component that went away and came back since.
  std::uint64_t live_serial() const { return live_serial_; }
  bool is_gone() const override;
  // Creation order among the engine's components (0 until added).
  std::uint64_t serial() const { return serial_; }
  // Grows with every fields_changed(): a service can tell a component whose
  // fields were set from one that was only listed because it moved.
  std::uint64_t field_writes() const { return field_writes_; }

  // Moments.
  virtual void on_created() {}
  virtual void on_first_frame() {}
  virtual void on_frame() {}
  virtual void on_physics_step() {}
  virtual void on_enabled() {}
  virtual void on_disabled() {}
  virtual void on_pointer_pressed() {}
  virtual void on_pointer_dragged() {}
  virtual void on_pointer_released() {}
  // A catch-all behind the whole scene (its painted backdrop): a press that
  // lands only on it, near something that answers, goes to that thing.
  virtual bool is_backdrop() const { return false; }
  // Box colliders of tools and targets.
  virtual void on_trigger_entered(SceneObject& /*other*/) {}
  virtual void on_trigger_left(SceneObject& /*other*/) {}
  // 2D colliders of the physical car, the road and its stops.
  virtual void on_trigger_entered_2d(SceneObject& /*other*/) {}
  virtual void on_trigger_left_2d(SceneObject& /*other*/) {}

 protected:
  Component() = default;
  void start_routine(Routine routine);
  // Calls one of this component's actions by name after `seconds`.
  void call_later(const std::string& action, double seconds, std::optional<int> arg = std::nullopt);
  void log(const std::string& line) const;
  // A field of a kind that feeds changes was set.
  void fields_changed();

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneLoader;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool live_ = false;
  std::uint64_t live_serial_ = 0;
  std::uint64_t field_writes_ = 0;
  bool created_ = false;
  bool started_ = false;
  bool removed_ = false;
  bool change_noted_ = false;  // listed in the engine's changes since they were last taken
};

}  // namespace engine
