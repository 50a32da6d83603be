#pragma once
// Common base of scene objects and components, so that one weak handle type can
// refer to either and read as empty once its target is gone.

#include <memory>

namespace engine {

class Entity : public std::enable_shared_from_this<Entity> {
 public:
  virtual ~Entity() = default;
  // True once destroyed or removed, even before the end of the frame frees it.
  virtual bool is_gone() const = 0;
};

}  // namespace engine
