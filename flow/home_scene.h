#pragma once
// The home garage's menu: the back key opens the exit panel; quitting, and
// the three pages of its own that the parents' corner opens once a grown-up
// has passed the adult check (an AdultGate calls them).

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"

class HomeScene : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<HomeScene>& t);

  engine::Ref<engine::SceneObject> ExistPanel;

  void on_frame() override;

  void ExitApplication();
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();
};
