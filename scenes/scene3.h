#pragma once
// The wash scene: shows the chosen car and, at fixed values of the step
// counter, moves it on and rearranges the scene for the next tool.

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class Scene3 : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Scene3>& t);

  engine::RefList<engine::SceneObject> listofcar;
  engine::RefList<engine::SceneObject> listoftool;     // 0: first phase, 1: second phase
  engine::RefList<engine::SceneObject> listofdirtObj;  // 0: first phase, 1: second phase
  engine::RefList<engine::SceneObject> listofdirt3;    // hidden together at 56
  // 0: bar step panel, 1-2: sprites hidden at 3, 4: animation, 5: hidden at 3, 6: sound.
  engine::RefList<engine::SceneObject> listofthings;

  static inline int& count = run_state.scene3.count;

  void on_first_frame() override;
  void on_frame() override;

 private:
  void open_bar_step();
};
