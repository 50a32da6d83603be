#pragma once
// A parent control: a button that does what it is for (open a page, give
// consent) only once a grown-up has passed the adult check. Its button calls
// `ask_fun`; a solved check runs `on_solved`. The component also marks the
// control as one for parents: small, grey, in a corner, not a child's button.

#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

class AdultCheck;

class AdultGate : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<AdultGate>& t);

  engine::Ref<AdultCheck> check;
  std::vector<engine::ActionCall> on_solved;

  void ask_fun();
  // Called by the check when its question was answered.
  void run_solved();
};
