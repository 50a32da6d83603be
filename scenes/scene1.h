#pragma once
// The fuel station: shows the chosen car and, while the child fuels, fills
// the fuel bar, plays the pump sound and runs the fuelling animation.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_image.h"
#include "shared/run_state.h"

class Scene1 : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Scene1>& t);

  engine::RefList<engine::SceneObject> listofcar;
  // 0: animation ("maincam1", "maincam3"), 1: pump sound, 2: object whose idle tween pauses.
  engine::RefList<engine::SceneObject> listofthings;
  engine::Ref<engine::UiImage> bar;
  float waittime = 0.0f;  // seconds of fuelling from empty to full
  bool animebool = false;  // "maincam3" was started in this scene

  static inline float& count = run_state.scene1.count;
  static inline bool& barflag = run_state.scene1.barflag;
  static inline int& carcount = run_state.scene1.carcount;

  void on_first_frame() override;
  void on_frame() override;

  void petrol_fun();
  void fueldown_fun();
  void fuelup_fun();
};
