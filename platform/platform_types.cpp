#include "platform/platform_types.h"

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/type_registry.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace engine {

void register_platform_types(TypeRegistry& r) {
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<SpriteMask>("SpriteMask");
  r.add<Camera>("Camera");
  r.add<BoxCollider>("BoxCollider");
  r.add<BoxCollider2D>("BoxCollider2D");
  r.add<CircleCollider2D>("CircleCollider2D");
  r.add<PolygonCollider2D>("PolygonCollider2D");
  r.add<RigidBody2D>("RigidBody2D");
  r.add<WheelJoint2D>("WheelJoint2D");
  r.add<AnimController>("AnimController");
  r.add<AudioSource>("AudioSource");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<Canvas>("Canvas");
  r.add<UiRect>("UiRect");
  r.add<UiButton>("UiButton");
  r.add<UiText>("UiText");
  r.add<UiImage>("UiImage");
  r.add<ScrollView>("ScrollView");
}

}  // namespace engine
