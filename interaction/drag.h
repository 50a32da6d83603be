#pragma once
// A tool the child moves with a finger. While held it follows the pointer a
// little lifted, drawn above the scene, with guiding hands, sounds and
// particles; on release it jumps back to where it was picked up and every
// change of the press is undone. The work is done by the targets it enters.

#include <string>

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/signal.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/scroll_view.h"

class Drag : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Drag>& t);

  void on_pointer_pressed() override;
  void on_pointer_dragged() override;
  void on_pointer_released() override;

  engine::Signal ActionDownEvent;
  engine::Signal ActionMoveEvent;
  engine::Signal ActionUpEvent;
  engine::Vec2 box_center;
  engine::Vec2 box_size;
  engine::Vec2 box_center2;
  engine::Vec2 box_size2;
  engine::Vec2 scale_val;
  engine::Vec2 scale_Addval;
  engine::RefList<engine::SpriteRenderer> listofSortingOrder;
  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::BoxCollider> listofbc_true;
  engine::RefList<engine::SceneObject> listofbc_false;
  engine::RefList<engine::AnimController> listofanimefun;
  engine::RefList<engine::SpriteRenderer> listofhand_true;
  engine::RefList<engine::SpriteRenderer> listofhand_false;
  engine::RefList<engine::SceneObject> listofScale_Stop;
  engine::RefList<engine::AudioSource> listofaudio;
  engine::RefList<engine::ParticleEmitter> listofparticle;
  engine::RefList<engine::AudioSource> listofaudio_false;
  std::string layername;
  bool rotation_flag = false;
  engine::Ref<engine::ScrollView> rect;

 private:
  engine::Vec3 screenPoint;  // only z is read: the pointer's depth
  engine::Vec3 offset;       // tool minus pointer, from the press
};
