#pragma once
// The opening screen: after the opening sequence has played for 5 seconds the
// objects that lead on are shown; next and back load the scene it names.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/time/routine.h"

class splash : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<splash>& t);

  std::string name;  // the scene next and back load
  bool videoflag = false;
  engine::Ref<engine::SceneObject> videooff;  // must be set when videoflag is
  // Scene-data name: a list ending `_true` is switched on (its objects shown).
  engine::RefList<engine::SceneObject> listofobj_true;

  void on_first_frame() override;
  void nxt_fun();
  void back_fun();
  engine::Routine wait_fun();
  engine::Routine wait_fun2();
};
