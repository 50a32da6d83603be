#pragma once
// The car on show stands on the stage: whatever height the page turn put it
// at, it drops (or rises) onto the stage with a little bounce, to the height
// its wheels need there (each car's own, from its wheel places and sizes).

#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/tween/tween_system.h"

class StageLanding : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<StageLanding>& t);

  engine::RefList<engine::SceneObject> cars;  // the cars the selection pages through
  engine::ValueList<float> heights;           // per car: the world y it stands at on the stage

  void on_frame() override;

 private:
  std::vector<engine::TweenId> landing_;  // per car: its drop, while it runs
};
