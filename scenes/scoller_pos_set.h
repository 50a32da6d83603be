#pragma once
// Fits one part object to the chosen car: its scale and its collider box, so
// one part object serves every car.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

// Named as the scene data names it, "Scoller" spelling and all.
class ScollerPosSet : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<ScollerPosSet>& t);

  engine::ValueList<engine::Vec2> listofscale;
  engine::ValueList<engine::Vec2> listofBCcenter;
  engine::ValueList<engine::Vec2> listofBCsize;
  engine::Ref<engine::SceneObject> part;
  int count = 0;

  void on_created() override;
};
