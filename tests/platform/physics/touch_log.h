#pragma once
// A component kind for physics and pointer tests: it logs the trigger and
// pointer moments its object gets, and can follow the pointer like a tool.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {
class TypeRegistry;
}

namespace taxi_test {

class TouchLog : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<TouchLog>& t);

  void on_trigger_entered(engine::SceneObject& other) override;
  void on_trigger_left(engine::SceneObject& other) override;
  void on_trigger_entered_2d(engine::SceneObject& other) override;
  void on_trigger_left_2d(engine::SceneObject& other) override;
  void on_pointer_pressed() override;
  void on_pointer_dragged() override;
  void on_pointer_released() override;

  // Follows the pointer while held, keeping the offset of the press.
  bool follow = false;
  bool log_drags = false;
  // 2D entries: only this object's name counts (empty: every one), and the
  // entering object's first 2D box collider is then disabled, as a stop does.
  std::string only;
  bool disable_other = false;

 private:
  engine::Vec3 offset_;
};

void register_touch_log(engine::TypeRegistry& r);

}  // namespace taxi_test
