#pragma once
// Marks a held tool leaves on the car where it passes: the soap lays foam,
// the shower and the water slider rinse it off. While the finger holds
// `tool`, every listed mark within `reach` of the point where the tool works
// (its middle plus `offset`: the slider's rain lands below it) is shown
// (`lay`) or hidden. It looks only: the step's counters, bar and sounds are
// the targets' own.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

class ToolMarks : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<ToolMarks>& t);

  engine::Ref<engine::SceneObject> tool;        // the tool that lays or rinses
  engine::RefList<engine::SceneObject> marks;   // each with a sprite renderer
  engine::Vec2 offset;                          // from the tool's middle to where it works
  float reach = 0.6f;                           // world units from there
  bool lay = true;                              // shows the marks it passes; false: hides them

  void on_frame() override;
};
