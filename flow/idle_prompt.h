#pragma once
// After a while without a touch, one gentle prompt: the guiding hand goes to
// the first of the listed targets that the child can use now (a live button
// or tool, never a grown-ups' control), stays a few seconds and goes. Then
// the scene is quiet until the next touch starts a new wait. While one of the
// scene's own guiding hands shows, the child has a prompt already: the idle
// hand stays away, so that only one hand is ever seen.
//
// With the prompt comes the scene's spoken hint, once a quiet spell, on the
// voice channel, also when the hand that prompts is the scene's own: while
// another voice speaks it waits, for as long as the hand would show, and is
// left out if that voice lasts longer. A touch cuts it short, so that what
// the touch does is heard.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

namespace engine {
class SceneObject;
}

class IdlePrompt : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<IdlePrompt>& t);

  float wait = 20.0f;                                  // seconds without a touch before the prompt
  float show = 3.0f;                                   // seconds the hand stays
  engine::Ref<engine::SceneObject> hand;               // the prompt's own hand, hidden in the scene data
  engine::Vec2 offset{0.17f, -1.25f};                  // the hand's place from its target's centre, world units
  engine::RefList<engine::SceneObject> listoftargets;  // in the order the child meets them
  engine::RefList<engine::SceneObject> listofhands;    // the scene's own guiding hands
  engine::Ref<engine::SceneObject> hint;               // its AudioSource says the scene's hint; may be empty

  void on_created() override;
  void on_frame() override;

 private:
  engine::SceneObject* next_target() const;
  bool other_hand_shows() const;
  void say_hint_when_quiet();
  void stop_hint();
  double last_touch_ = 0.0;
  double shown_at_ = -1.0;  // when the hand came, or -1 while it is not up
  bool prompted_ = false;   // the prompt of this quiet spell has been given
  bool hint_said_ = false;  // the hint of this prompt has started
  double hint_until_ = -1.0;  // the hint may start until then
};
