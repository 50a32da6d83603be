#pragma once
// While its object is shown (a panel that dims the scene, such as the exit
// question), the listed pictures are hidden: a guiding hand must not point
// through the dimming at a button the panel has put out of reach. When the
// panel goes, each picture it hid shows again; those hidden already stay so.

#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/view/sprite_renderer.h"

class HidesWhileShown : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<HidesWhileShown>& t);

  engine::RefList<engine::SpriteRenderer> hidden;

  void on_enabled() override;
  void on_disabled() override;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> put_out_;  // what this panel hid, to show again
};
