#pragma once
// This frame's raw input, from the window or from a script: pointer events at
// world points or at named objects, and the back key. The pointer layer reads
// it in the input phase; it is emptied at the end of every frame.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/math.h"
#include "platform/object/service.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  // Where, in world units; or at the named active object's position.
  std::optional<Vec2> world;
  std::optional<Vec2> screen;  // reference pixels, from the window
  std::string object_name;
};

class InputScript;

class InputQueue : public Service {
 public:
  InputQueue();
  ~InputQueue() override;
  // Events of a scripted run join the queue at their times.
  void set_script(std::unique_ptr<InputScript> script);
  void input_phase(Engine& engine) override;

  void push(PointerEvent e) { pointer_.push_back(std::move(e)); }
  void press_back() { back_released_ = true; }

  const std::vector<PointerEvent>& pointer_events() const { return pointer_; }
  // This frame's pointer events so far, taken out of the queue.
  std::vector<PointerEvent> take_pointer_events() { return std::exchange(pointer_, {}); }
  bool back_released() const { return back_released_; }

  void end_of_frame(Engine&) override {
    pointer_.clear();
    back_released_ = false;
  }

 private:
  std::unique_ptr<InputScript> script_;
  std::vector<PointerEvent> pointer_;
  bool back_released_ = false;
};

}  // namespace engine
