#pragma once
// The coin bar: a text showing the child's coin total and a claim button that
// adds the reward, stores and saves the total, and moves on to the wash.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/time/routine.h"
#include "platform/ui/ui_text.h"
#include "shared/run_state.h"

class CoinBar : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CoinBar>& t);

  engine::Ref<engine::UiText> bartxt;
  bool valueflag = false;
  engine::Ref<engine::SceneObject> claimbtn;  // carries a UiButton; may be unset
  static inline std::int32_t& baramount = run_state.coin_bar.baramount;
  static inline engine::Ref<CoinBar>& instance = run_state.coin_bar.instance;

  void on_created() override;
  void claimbtn_fun();
  // The reward without a scene change; started by name from scene data only.
  engine::Routine wait_fun();
  void start_wait_fun();
  engine::Routine wait_nxt();

 private:
  void add_reward();
};
