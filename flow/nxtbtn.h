#pragma once
// The navigation button: next freezes the screen and loads the named scene
// 1.5 seconds later; back loads it at once. Both restart the step counter.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_button.h"

class nxtbtn : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<nxtbtn>& t);

  std::string scene_name;
  // Scene-data names: a list ending `_false` is switched off (objects hidden, buttons disabled).
  engine::RefList<engine::SceneObject> listofobj_false;
  engine::RefList<engine::UiButton> listofbtn_false;
  engine::RefList<engine::SceneObject> listofscale_stop;

  void nxt_btn();
  void back_btn();
  void wait_fun();
};
