#pragma once
// Actions that animation events and buttons of the scene data call by name:
// most do one thing to every element of one list; a few fade sprites in,
// reveal sprites one by one, store progress flags, move objects or change
// scene after a short finale. Several per scene share only their counter.

#include <cstdint>
#include <string>

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"
#include "platform/time/routine.h"
#include "platform/ui/ui_button.h"
#include "shared/run_state.h"

class EventFun : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<EventFun>& t);

  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::SceneObject> listofbc_true;
  engine::RefList<engine::SpriteRenderer> listofsp_true;
  engine::RefList<engine::SpriteRenderer> listofsp_false;
  engine::RefList<engine::SpriteRenderer> listofsp_count;
  engine::RefList<engine::SpriteRenderer> listofalpha_inc;
  engine::RefList<engine::UiButton> listofbtn_true;
  engine::RefList<engine::SceneObject> listofobj_false;
  engine::RefList<engine::SceneObject> listofobj_true;
  engine::RefList<engine::SceneObject> listofobj_Destroy;
  engine::RefList<engine::SceneObject> listofscale_resume;
  engine::RefList<engine::AnimController> listofanime_true;
  engine::RefList<engine::AnimController> listofanime_false;
  engine::RefList<engine::AudioSource> listofaudio;
  engine::RefList<engine::AudioSource> listofaudio_false;
  engine::RefList<engine::ParticleEmitter> listofparticle;
  engine::RefList<engine::ParticleEmitter> listofparticle_stop;
  engine::Ref<engine::SceneObject> listofmove_obj;   // may be unset
  engine::Ref<engine::SceneObject> listofmove_obj2;  // may be unset
  engine::Vec2 move_distance;
  engine::Vec2 move_distance2;
  bool obj_flag = false;
  engine::Ref<engine::SceneObject> obj_anime;  // carries an animation controller
  engine::RefList<engine::SpriteRenderer> listofovenhand_false;
  // Next sprite of listofsp_count to show; back to 0 whenever an EventFun is created.
  static inline std::int32_t& count = run_state.event_fun.count;
  engine::Ref<engine::ParticleEmitter> nxt_particle;  // may be unset
  std::string scene_name;
  std::string preference_name;
  engine::RefList<engine::SpriteRenderer> listofsp_nxtfalse;
  std::string nxtSceneName;
  std::string playerpref_name;
  bool barflag = false;
  engine::RefList<engine::SceneObject> listofthings;  // empty, or at least 4
  engine::RefList<engine::SceneObject> listofcar;     // each carries a CarWheelHandler

  void on_created() override;

  // One thing to every element of one list.
  void sptrue_fun();
  void spfalse_fun();
  void btnsptrue_fun();
  void objtrue_fun();
  void obj_false();
  void obj_Destroy();
  void animetrue_fun();
  void animator_falsefun();
  void sound_fun();
  void soundfalse_fun();
  void particle_fun();
  void particleStop_fun();
  void scaletrue_fun();
  void BCtrue_fun();
  void selectionscene_fun();
  void selectionscene_fun2();

  // Small sequences.
  void TriggerCount_fun();
  void count_fun();
  void playerpref_1();
  void pref_storefun();
  void GameScene_fun();
  void move_fun();
  void move_fun2();
  void car_fun();
  void fade_fun();
  void nxt_fun();
  void nxtSceneFun();
  void wait_nxtfun();
  // Hides the oven's hint hands; with 1 also loads scene_name after a pause (the scene data's name).
  void oven_flag(int i);
  void oven_nxt();

  // Timed routines; also startable by name through the actions of the same name.
  engine::Routine Color_fade();
  engine::Routine wait_fun();
  void start_Color_fade();
  void start_wait_fun();
};
