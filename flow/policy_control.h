#pragma once
// The privacy-consent panel for parents. Until consent is given the panel
// stays as the scene shows it; accepting stores the consent and the starting
// coins, and from then on every run hides the panel from its first frame.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class PolicyControl : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PolicyControl>& t);

  // Empty, or [0] the panel and [1], [2] the objects shown once consent is given.
  engine::RefList<engine::SceneObject> listofobj;
  bool splash = false;
  static inline engine::Ref<PolicyControl>& instance = run_state.policy_control.instance;

  void on_frame() override;
  void btn_accept();
  void PrivacyPolicyLink();

 private:
  void show_consented();
};
