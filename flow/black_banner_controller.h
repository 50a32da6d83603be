#pragma once
// Hides one object of its scene before the first frame.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"

class BlackBannerController : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<BlackBannerController>& t);

  engine::Ref<engine::SceneObject> obj;  // may be unset

  void on_first_frame() override;
};
