#pragma once
// The one pointer (mouse and touch feed the same one). A press goes to the
// frontmost thing under the pointer in drawing order, read from the hit
// entries of the frame list the last frame ended with (frame_list.h), the
// picture the child saw: a collider of either family or a UI control (a
// UiButton, disabled or not, or a live ScrollView on an object with a UiRect)
// or a drawn UI image, which covers what lies behind it (the
// press goes to the image's object, or to the scroll view it lies in; see
// frame_list.h for what covers). Its components get the pressed moment, then
// the dragged moment every later frame while the pointer stays down (moving or
// not), and the released moment wherever the pointer lifts (nothing if the
// object is gone or hidden, or the component removed). A component that
// stopped being live during the press (its object hidden, itself disabled or
// removed) hears nothing more of that press, even once it is back. A scroll
// view takes a drag only where no child under the pointer takes the press.
// A press that lands on nothing, or only on the scene's catch-all backdrop,
// goes to the nearest thing that answers within a finger's width (kReachPx)
// where nothing else lies over it: a small child's finger lands beside what
// it aims at. A button's tap counts when the finger lifts on it, or within a
// few pixels of where it pressed (kSlidePx): a finger slides as it lifts.
// With tap holds on, a button that does something on its release (a hold
// control) is held by one tap: its lift is kept back until the next tap on
// it, and forgotten once it stops being live (its step is done).
// Also the back key and the cursor flag.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/service.h"

namespace engine {

class Component;
class Engine;
class Entity;
class FrameList;
class SceneObject;
class ScrollView;
class UiButton;
struct PointerEvent;

// Reads, and may take or add to, each frame's pointer events just before the
// pointer does, once the window's and a script's have all joined the queue.
class PointerFilter {
 public:
  virtual ~PointerFilter() = default;
  virtual void filter(Engine& engine) = 0;
};

class PointerSystem : public Service {
 public:
  // In pixels of the 1920x1080 reference.
  static constexpr float kReachPx = 40.0f;
  static constexpr float kSlidePx = 12.0f;

  bool is_down() const { return down_; }
  // Pixels of the 1920x1080 reference, origin at the bottom left.
  Vec2 screen_position() const { return screen_; }
  // The main camera's world point for the pointer at depth z.
  Vec3 world_point(Engine& engine, float z = 0.0f) const;
  SceneObject* pressed_object() const { return pressed_.get(); }

  // The back key was released in this frame.
  bool back_released() const { return back_released_; }

  // The system's pointer cursor, visible unless the game hides it (the
  // window shows it while the mouse is the pointer).
  void set_cursor_visible(bool v) { cursor_visible_ = v; }
  bool cursor_visible() const { return cursor_visible_; }

  void set_filter(PointerFilter* f) { filter_ = f; }
  void set_tap_holds(bool on);
  bool tap_holds() const { return tap_holds_; }
  SceneObject* held_by_tap() const { return latched_.get(); }

  // The object that a press at this world point would go to, or null.
  SceneObject* hit_test(Engine& engine, const Vec2& world);

  void input_phase(Engine& engine) override;
  void end_of_frame(Engine& engine) override;
  void scene_loaded(Engine& engine) override;

 protected:
  bool down_ = false;
  Vec2 screen_;
  Ref<SceneObject> pressed_;
  bool back_released_ = false;
  bool cursor_visible_ = true;

 private:
  struct Hit {
    SceneObject* object = nullptr;
    ScrollView* scroll = nullptr;  // set when a scroll view itself takes the press
    bool backdrop = false;
  };
  // A component that heard the press, as it was then.
  struct Hearer {
    std::weak_ptr<Entity> component;
    std::uint64_t live_serial = 0;
  };
  Hit find_hit(Engine& engine, const Vec2& world);
  Hit exact_hit(Engine& engine, const Vec2& world);
  // The nearest thing within reach that a press at its edge would go to.
  Hit near_hit(Engine& engine, const Vec2& world);
  template <class F>
  void tell_hearers(Engine& engine, SceneObject& o, const char* moment, bool pressing, F&& f);
  bool still_hears(const Component& c) const;
  bool place(Engine& engine, const PointerEvent& e);
  void press(Engine& engine);
  void drag(Engine& engine);
  void release(Engine& engine);
  void release_to(Engine& engine, SceneObject& o);
  bool slid_off(Engine& engine, SceneObject& o);

  bool pressed_this_frame_ = false;
  std::vector<Hearer> hearers_;
  Ref<ScrollView> scrolling_;
  Vec2 scroll_from_;  // world point of the last scroll step
  Vec2 pressed_at_;   // reference pixels
  FrameList* list_ = nullptr;
  PointerFilter* filter_ = nullptr;
  bool tap_holds_ = false;
  Ref<SceneObject> latched_;
  std::vector<Hearer> latched_hearers_;
  bool letting_go_ = false;  // this press lets the held button go at its lift
};

// The engine's pointer; every engine built by add_engine_services has one.
PointerSystem& pointer(Engine& engine);

}  // namespace engine
