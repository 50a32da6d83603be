#pragma once
// The target side of a step: when the right tool enters its trigger volume it
// runs its effect bundle, in a fixed order, and as its last step advances the
// step counter that the scene controllers watch.

#include <cstdint>
#include <string>

#include "interaction/drag.h"
#include "interaction/trigger_mode.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

class TriggerScript : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<TriggerScript>& t);
  static void reset_shared() {
    val = 0;
    audiovalue = 7;
  }

  void on_trigger_entered(engine::SceneObject& other) override;

  // The effect bundle; only the idle-tween step reads the two objects.
  void trigger_fun(engine::SceneObject* parent, engine::SceneObject* child);
  // The finale: a sound, particles, then the next scene.
  engine::Routine wait_fun();

  TriggerMode triggermode = TriggerMode::ptp;
  std::string parent_name;
  std::string child_name;
  engine::RefList<engine::SceneObject> listofbc_false;
  engine::RefList<Drag> listofdrag_false;
  engine::RefList<engine::AnimController> listofanimator_true;
  engine::RefList<engine::BoxCollider> listofbc_true;
  engine::RefList<engine::SceneObject> listofbc_destroy;
  engine::RefList<engine::SceneObject> listofsort_nor;
  engine::RefList<engine::AnimController> listofRebind_anime;
  std::string anime_name;
  engine::RefList<engine::SceneObject> obj_false;
  engine::RefList<engine::SceneObject> obj_true;
  engine::RefList<engine::SceneObject> obj_destroy;
  engine::RefList<engine::UiButton> listofbtn_false;
  engine::RefList<engine::UiButton> listofbtn_true;
  engine::RefList<engine::SpriteRenderer> listofhand_false;
  engine::RefList<engine::SpriteRenderer> listofhand_true;
  engine::RefList<engine::SpriteRenderer> listofalpha_sp;
  engine::RefList<engine::SceneObject> listofScale_Stop;
  engine::RefList<engine::ParticleEmitter> listofpart;
  engine::RefList<engine::ParticleEmitter> listofparticle_stop;
  engine::RefList<engine::AudioSource> listofaudio;
  engine::RefList<engine::AudioSource> listofaudio_appre;
  std::int32_t count = 0;
  std::int32_t money_val = 0;
  bool scale_false = false;
  bool move_next = false;
  bool obj_move2 = false;
  bool preference_bool = false;
  engine::Ref<engine::SceneObject> move_obj;
  engine::Ref<engine::SceneObject> machine_txt;
  engine::Vec2 pos;
  engine::Ref<engine::ParticleEmitter> nxt_particle;
  std::string scene_name;
  std::string preference_name;
  engine::Ref<engine::SpriteMask> spmask;
  engine::Ref<engine::ScrollView> rect;
  engine::Ref<engine::UiRect> content;
  bool barflag = false;
  float waittime = 0.0f;

  // Shared by every target of the run.
  static inline std::int32_t val = 0;         // the step counter
  static inline std::int32_t audiovalue = 7;  // index of the next praise sound

 private:
  bool matches(const engine::SceneObject& other) const;
  void praise();
  void add_money();
};
