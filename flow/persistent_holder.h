#pragma once
// An object that survives every later scene load and keeps the screen awake.
// No check for an earlier copy: loading its scene again adds another.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

class PersistentHolder : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PersistentHolder>& t);
  static void reset_shared() { instance = nullptr; }

  static inline engine::Ref<PersistentHolder> instance;  // the newest; nothing reads it

  void on_created() override;
};
