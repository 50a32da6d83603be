#pragma once
// The customer scene: a random background and a random customer who walks
// slowly along; after a while the customer's button appears, and pressing it
// plays the customer's reaction.

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/time/routine.h"

class CharHandle : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CharHandle>& t);

  engine::RefList<engine::SceneObject> listofchar;
  engine::RefList<engine::SceneObject> listofbg;
  // 0: reaction animation, 1: customer button, 3 and 4: shown after the wait.
  engine::RefList<engine::SceneObject> listofthings;

  void on_created() override;
  void charbtn_fun();

 private:
  // Shows one element drawn from all but the last; returns it.
  engine::SceneObject& show_one_at_random(const engine::RefList<engine::SceneObject>& list);
  engine::Routine reveal();
};
