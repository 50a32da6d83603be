#pragma once
// A tool the child moves with a finger. While held it follows the pointer a
// little lifted, drawn above the scene, with guiding hands, sounds and
// particles; on release it jumps back to where it was picked up and every
// change of the press is undone. The work is done by the targets it enters.

#include <string>

#include "interaction/drag_tool.h"
#include "platform/object/ref.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/scroll_view.h"

class Drag : public DragTool {
 public:
  static void describe(engine::TypeBuilder<Drag>& t);

  void on_pointer_pressed() override;
  void on_pointer_released() override;

  engine::Vec2 scale_val;
  engine::Vec2 scale_Addval;
  engine::RefList<engine::SpriteRenderer> listofSortingOrder;
  engine::RefList<engine::BoxCollider> listofbc_true;
  engine::RefList<engine::SceneObject> listofbc_false;
  engine::RefList<engine::SpriteRenderer> listofhand_false;
  engine::RefList<engine::AudioSource> listofaudio;
  engine::RefList<engine::ParticleEmitter> listofparticle;
  std::string layername;
  bool rotation_flag = false;
  engine::Ref<engine::ScrollView> rect;

 private:
  void keep_held(engine::SceneObject& tool) override;
};
