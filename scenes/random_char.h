#pragma once
// Shows the customer of this visit: the figure whose index is the customer
// index the car build-up advanced.

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class RandomChar : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<RandomChar>& t);

  engine::RefList<engine::SceneObject> listofchar;
  static inline int& count = run_state.random_char.count;

  void on_first_frame() override;
};
