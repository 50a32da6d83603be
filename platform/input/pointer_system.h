#pragma once
// The one pointer (mouse and touch feed the same one). A press goes to the
// frontmost thing under the pointer in drawing order: a collider of either
// family or a UI control. Its components get the pressed moment, then the
// dragged moment every frame while the pointer stays down, and the released
// moment wherever the pointer lifts (nothing if the object is gone, hidden
// or the component removed). Also the back key and the cursor flag.

#include <optional>

#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/service.h"

namespace engine {

class Engine;
class SceneObject;

class PointerSystem : public Service {
 public:
  bool is_down() const { return down_; }
  // Pixels of the 1920x1080 reference, origin at the bottom left.
  Vec2 screen_position() const { return screen_; }
  // The main camera's world point for the pointer at depth z.
  Vec3 world_point(Engine& engine, float z = 0.0f) const;
  SceneObject* pressed_object() const { return pressed_.get(); }

  // The back key was released in this frame.
  bool back_released() const { return back_released_; }

  void set_cursor_visible(bool v) { cursor_visible_ = v; }
  bool cursor_visible() const { return cursor_visible_; }

  void input_phase(Engine& engine) override;

 protected:
  bool down_ = false;
  Vec2 screen_;
  Ref<SceneObject> pressed_;
  bool back_released_ = false;
  bool cursor_visible_ = false;
};

// The engine's pointer; every engine built by add_engine_services has one.
PointerSystem& pointer(Engine& engine);

}  // namespace engine
