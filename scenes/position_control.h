#pragma once
// Places one object at a local position that depends on the chosen car.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

class PositionControl : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PositionControl>& t);

  engine::Ref<engine::SceneObject> obj;
  engine::ValueList<engine::Vec2> listofpos;  // per car

  void on_first_frame() override;
};
