#pragma once
// Shows the customer of this visit: the figure whose index is the customer
// index the car build-up advanced.

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

class RandomChar : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<RandomChar>& t);
  static void reset_shared() { count = 0; }

  engine::RefList<engine::SceneObject> listofchar;
  static inline int count = 0;

  void on_first_frame() override;
};
