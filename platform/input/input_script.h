#pragma once
// A scripted run: timed calls of actions (a button press) and pointer and
// back-key events, fed into the frame as if a child did them. The format is
// documented in docs/command-line.md.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_queue.h"

namespace engine {

class Engine;

struct ScriptEvent {
  double time = 0.0;
  enum class Kind { Call, Pointer, Back } kind = Kind::Call;
  // Call: the action on the named active object's component.
  std::string object;
  std::string component;
  std::string action;
  std::optional<int> arg;
  PointerEvent pointer;
};

class InputScript {
 public:
  // Throw std::runtime_error naming the file, the event and the field.
  static InputScript from_file(const std::filesystem::path& file);
  static InputScript from_text(std::string_view text, const std::string& label = "input script");
  explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  const std::vector<ScriptEvent>& events() const { return events_; }
  // Feeds due events: calls run at once, pointer and key events go to the queue.
  void feed(Engine& engine, InputQueue& queue);

 private:
  std::vector<ScriptEvent> events_;  // by time
  std::size_t next_ = 0;
};

}  // namespace engine
