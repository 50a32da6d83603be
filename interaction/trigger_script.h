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
#include "platform/view/sprite_renderer.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "shared/run_values.h"

// The step counter `val` and the praise index `audiovalue` are the run's
// shared values (shared/run_values.h).
class TriggerScript : public engine::Component, public TriggerScriptValues {
 public:
  static void describe(engine::TypeBuilder<TriggerScript>& t);

  void on_trigger_entered(engine::SceneObject& other) override;
  // The contact rule of triggermode: this object's side (name or tag equal to
  // parent_name, which the target decides alone), then the entering one's.
  bool own_side_matches() const;
  bool matches(const engine::SceneObject& other) const;

  // The effect bundle; only the idle-tween step reads the two objects, and
  // looks up the active objects named parent_name and child_name when not given.
  void trigger_fun(engine::SceneObject* parent, engine::SceneObject* child);
  // The finale: a sound, particles, then the next scene.
  engine::Routine wait_fun();

  // The fields keep the scene data's names. A list's suffix says what the step
  // does to each element: `_true` switches it on (or shows it), `_false` off.
  TriggerMode triggermode = TriggerMode::ptp;  // what parent_name and child_name are compared with
  std::string parent_name;  // this target's name (or tag)
  std::string child_name;   // the entering tool's name or tag
  engine::RefList<engine::SceneObject> listofbc_false;  // their box colliders switched off
  engine::RefList<Drag> listofdrag_false;  // drags removed: the tool stays where it is
  engine::RefList<engine::AnimController> listofanimator_true;  // rebound and switched on
  engine::RefList<engine::BoxCollider> listofbc_true;  // switched on: the next targets
  engine::RefList<engine::SceneObject> listofbc_destroy;  // their box colliders removed
  engine::RefList<engine::SceneObject> listofsort_nor;  // sprites moved to the "Default" layer
  engine::RefList<engine::AnimController> listofRebind_anime;  // rebound, then play anime_name
  std::string anime_name;  // the clip listofRebind_anime plays
  engine::RefList<engine::SceneObject> obj_false;    // hidden (set inactive)
  engine::RefList<engine::SceneObject> obj_true;     // shown (set active)
  engine::RefList<engine::SceneObject> obj_destroy;  // destroyed
  engine::RefList<engine::UiButton> listofbtn_false;  // buttons switched off
  engine::RefList<engine::UiButton> listofbtn_true;   // buttons switched on
  engine::RefList<engine::SpriteRenderer> listofhand_false;  // hint hands hidden
  engine::RefList<engine::SpriteRenderer> listofhand_true;   // hint hands shown
  engine::RefList<engine::SpriteRenderer> listofalpha_sp;  // switched on at full opacity
  engine::RefList<engine::SceneObject> listofScale_Stop;  // their tweens paused
  engine::RefList<engine::ParticleEmitter> listofpart;           // started first
  engine::RefList<engine::ParticleEmitter> listofparticle_stop;  // stopped
  engine::RefList<engine::AudioSource> listofaudio;        // played
  engine::RefList<engine::AudioSource> listofaudio_appre;  // praise sounds, one per entry in turn
  std::int32_t count = 0;      // 1 or more: the entry advances the step counter
  std::int32_t money_val = 0;  // added to the number machine_txt shows
  bool scale_false = false;          // pause the idle tweens of parent and child
  bool move_next = false;            // the last step: counter to 0, then the finale
  bool obj_move2 = false;            // move move_obj to pos
  bool preference_bool = false;      // store 1 under preference_name
  engine::Ref<engine::SceneObject> move_obj;     // moved by obj_move2
  engine::Ref<engine::SceneObject> machine_txt;  // the text showing the money
  engine::Vec2 pos;                              // where obj_move2 puts move_obj
  engine::Ref<engine::ParticleEmitter> nxt_particle;  // the finale's particles without a "finalpart"
  std::string scene_name;       // loaded at the end of the finale
  std::string preference_name;  // the setting preference_bool stores
  engine::Ref<engine::SpriteMask> spmask;  // switched on
  engine::Ref<engine::ScrollView> rect;    // switched on, after content shrinks
  engine::Ref<engine::UiRect> content;     // 150 units shorter as rect is switched on
  bool barflag = false;     // raise the wash bar's fill limit by waittime
  float waittime = 0.0f;    // what barflag adds to the wash bar's fill limit

 private:
  void praise();
  void add_money();
};
