#pragma once
// The wash bar: a filled image that grows while the child holds a tool on a
// target that drives it, and completes the held steps of the wash.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/ui_image.h"
#include "shared/run_values.h"

// `waittime`, `count` and `barflag` are the run's shared values
// (shared/run_values.h), written by the targets that drive the bar.
class barObj : public engine::Component, public barObjValues {
 public:
  static void describe(engine::TypeBuilder<barObj>& t);

  engine::Ref<engine::UiImage> bar;
  engine::RefList<engine::BoxCollider> listofsoap;
  engine::RefList<engine::BoxCollider> listofwater;
  engine::RefList<engine::SceneObject> listofthings;

  // The wash bar of the current scene.
  static inline engine::Ref<barObj>& instance = run_state.bar_obj.instance;

  void on_first_frame() override;
  void on_frame() override;

  // Empties the bar: limit 0, flag down, fill 0.
  void Reset();

 private:
  void grow();
  void complete();
  void switch_things(std::initializer_list<std::size_t> indices, bool active);
  void restart_tool_animation(const char* state);
};
