#pragma once
// The car selection: the child pages through the taxis with a left and a
// right button and chooses the one on show; every later scene shows that car.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_text.h"
#include "shared/run_state.h"

class SelectionScene : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<SelectionScene>& t);

  static constexpr int kCars = 9;

  engine::RefList<engine::SceneObject> listofcar;
  engine::ValueList<std::string> listofcoin;
  // 0-2: selection controls, 3: camera, 5: badge, 6: coin label.
  engine::RefList<engine::SceneObject> listofthings;
  engine::Ref<engine::UiText> txt0;
  engine::Ref<engine::UiText> txt1;

  static inline int& count = run_state.selection_scene.count;
  static inline int& carvalue = run_state.selection_scene.carvalue;
  static inline engine::Ref<SelectionScene>& instance = run_state.selection_scene.instance;

  void on_first_frame() override;

  void btnright_fun();
  void btnleft_fun();
  void carbtn_fun();
  void coinCheck();

 private:
  void show_car(int index, float height);

  int btncointxt = 0;
  int cointxt = 0;
};
