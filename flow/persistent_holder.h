#pragma once
// An object that survives every later scene load and keeps the screen awake.
// No check for an earlier copy: loading its scene again adds another.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class PersistentHolder : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PersistentHolder>& t);

  static inline engine::Ref<PersistentHolder>& instance = run_state.persistent_holder.instance;

  void on_created() override;
};
