#pragma once
// Lives for the whole run from the scene that creates it: keeps the screen
// awake and carries the delayed start into the garage, which a scene load in
// between does not cancel.

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

class LoadingManager : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<LoadingManager>& t);

  void on_created() override;
  // Called by name from scene data: PlayMenu follows 2 seconds later.
  void ShowLoading();
  void PlayMenu();
};
