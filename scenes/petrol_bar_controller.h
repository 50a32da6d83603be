#pragma once
// The fuel gauge of the driving scene: it drains while the car is driven and,
// once empty, keeps showing the refill panel until panel_fun fills it again.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_image.h"
#include "shared/run_state.h"

class PetrolBarController : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PetrolBarController>& t);

  engine::Ref<engine::UiImage> bar;
  engine::Ref<engine::SceneObject> panelObj;

  static inline float& waittime = run_state.petrol_bar_controller.waittime;
  static inline bool& barflag = run_state.petrol_bar_controller.barflag;

  void on_first_frame() override;
  void on_frame() override;

  // Flag down, gauge full.
  void Reset();
  void panel_fun();
};
