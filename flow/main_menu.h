#pragma once
// The main menu: the back key opens the exit panel, buttons quit or (through
// the adult check) open the maker's pages, and a gear slides the bar of
// buttons in and out.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class MainMenu : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<MainMenu>& t);

  engine::Ref<engine::SceneObject> ExistPanel;
  engine::Ref<engine::SceneObject> btnbarObj;  // carries the bar's animation controller
  // 1 after "btnanime", 0 after "btnanime1" and whenever a main menu starts.
  static inline std::int32_t& barvalue = run_state.main_menu.barvalue;

  void on_first_frame() override;
  void on_frame() override;

  void ExitApplication();
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();
  void bar_fun();
};
