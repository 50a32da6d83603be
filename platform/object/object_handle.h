#pragma once
// An object by its slot among the engine's objects and the generation of that
// slot: it reads as nothing once the object is freed, without holding it or
// counting references (tweens look up thousands a frame). Engine::resolve
// turns it back into the object.

#include <cstdint>

namespace engine {

struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no object
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace engine
