/*
 * Fills an engine with its platform services, from input and physics through animation and audio
 * to the frame list. Each service is built here and handed over as a unique_ptr, so this function
 * keeps none of them.
 */
#include "platform/platform_services.h"

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_service.h"
#include "platform/render/frame_list.h"
#include "platform/view/sprite_assets.h"
#include "platform/system/system_service.h"
#include "platform/tween/tween_system.h"

namespace engine {

void add_engine_services(Engine& engine) {
  engine.add_service(std::make_unique<InputQueue>());
  engine.add_service(std::make_unique<PointerSystem>());
  engine.add_service(std::make_unique<PhysicsService>());
  engine.add_service(std::make_unique<SpriteAssets>(engine));
  engine.add_service(std::make_unique<TweenSystem>());
  engine.add_service(std::make_unique<AnimationSystem>());
  engine.add_service(std::make_unique<ParticleSystem>());
  engine.add_service(std::make_unique<AudioSystem>());
  // The call chains because add_service gives back the service just added, still as a
  // SystemService; it receives a pointer to the engine's own log.
  engine.add_service(std::make_unique<SystemService>()).set_log(&engine.log());
  // Last, so that it lists the frame as every other service left it.
  engine.add_service(std::make_unique<FrameList>());
}

}  // namespace engine
