/*
 * The engine's frame runs first, so sounds and picture both show the state it left.
 */
#include "platform/backend.h"

#include "platform/object/engine.h"
#include "platform/render/frame_list.h"

namespace engine {

bool run_frame(Engine& engine, Backend& backend) {
  engine.run_frame();
  backend.play_sounds(engine);
  return backend.present(engine, frame_list(engine));
}

}  // namespace engine
