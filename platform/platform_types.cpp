/*
 * Enters each platform component class in the registry under a text name, one add() call per
 * class. A new component kind needs its header included here as well as its own line below.
 */
#include "platform/platform_types.h"

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/type_registry.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/wheel_joint.h"
#include "platform/view/camera.h"
#include "platform/render/sprite_mask.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace engine {

// The names are plain strings, independent of the C++ identifiers: renaming a class leaves its
// registered name as it was, while editing a string changes the name the registry is given for
// that type.
void register_platform_types(TypeRegistry& r) {
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<SpriteMask>("SpriteMask");
  r.add<Camera>("Camera");
  r.add<BoxCollider>("BoxCollider");
  r.add<PhysicsBox>("PhysicsBox");
  r.add<PhysicsCircle>("PhysicsCircle");
  r.add<PhysicsPolygon>("PhysicsPolygon");
  r.add<PhysicsBody>("PhysicsBody");
  r.add<WheelJoint>("WheelJoint");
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
