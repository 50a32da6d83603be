#pragma once
// A call of a component action by name, as buttons, animation events and
// scripted input hold it. The receiver is a component kind on an object of the
// scene data, on the caller's own object when none is named, or on an active
// object found by name when the call is made (which reaches objects that
// survived a scene load).

#include <optional>
#include <string>

#include "platform/object/ref.h"

namespace engine {

class SceneObject;

struct ActionCall {
  Ref<SceneObject> target;
  std::string find_name;
  std::string component;
  std::string action;
  std::optional<int> arg;
};

}  // namespace engine
