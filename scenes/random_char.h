#pragma once
// Shows the customer of this visit: the figure whose index is the customer
// index the car build-up advanced, dressed as the cast's figure for the
// trip's place (its picture and arm), and, where it greets the child, with
// its own greeting in the greeting's clip.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

namespace engine {
class AudioSource;
}

class RandomChar : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<RandomChar>& t);

  engine::RefList<engine::SceneObject> listofchar;
  engine::Ref<engine::AudioSource> greeting;  // optional: the voice the customer greets with
  static inline int& count = run_state.random_char.count;

  void on_first_frame() override;
};
