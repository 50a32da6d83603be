#pragma once
// A tool that only slides sideways: held, it follows the pointer's x at the
// height where it was pressed; released, it glides back to its start x.

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref_list.h"
#include "platform/object/signal.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"
#include "platform/tween/tween_system.h"

class DragScript2 : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<DragScript2>& t);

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
  engine::RefList<engine::AnimController> listofanimefun;
  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::SpriteRenderer> listofhand_true;
  engine::RefList<engine::SceneObject> listofScale_Stop;
  engine::RefList<engine::AudioSource> listofaudio_false;
  engine::RefList<engine::ParticleEmitter> listofparticle_false;

 private:
  engine::Vec3 screenPoint;  // only z is read: the pointer's depth
  engine::Vec3 offset;       // tool minus pointer, from the press
  engine::TweenId glide_ = 0;  // the slide back of the last release
};
