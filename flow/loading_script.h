#pragma once
// The loading screen: 2.5 seconds after it starts, objects are shown and
// hidden and the loading animation begins. Moving on is left to the scene.

#include "platform/anim/anim_controller.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/time/routine.h"

class loadingScript : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<loadingScript>& t);

  // Scene-data names: a list ending `_true` is switched on (shown), one ending `_false` off (hidden).
  engine::RefList<engine::SceneObject> listofobj_true;
  engine::RefList<engine::SceneObject> listofobj_false;
  engine::Ref<engine::AnimController> anime;  // may be unset

  void on_first_frame() override;
  engine::Routine wait_fun();
};
