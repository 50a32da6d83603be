#pragma once
// The target of a held step: entering starts its animations, particles and
// sounds and, when it drives the wash bar, lets the bar grow; leaving stops
// them and the bar's growth. It never touches the step counter.

#include <string>

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"
#include "shared/run_values.h"

// `barflaghandle` is one of the run's shared values (shared/run_values.h).
class TriggerScriptExtra : public engine::Component, public TriggerScriptExtraValues {
 public:
  static void describe(engine::TypeBuilder<TriggerScriptExtra>& t);

  void on_trigger_entered(engine::SceneObject& other) override;
  void on_trigger_left(engine::SceneObject& other) override;

  // The entry and exit bundles; the two objects are not used.
  void trigger_fun(engine::SceneObject* parent, engine::SceneObject* child);
  void triggerExit_fun(engine::SceneObject* parent, engine::SceneObject* child);

  std::string parent_name;
  std::string child_name;
  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::AnimController> listofanimator_true;
  engine::RefList<engine::SpriteRenderer> listofsprite_false;
  engine::RefList<engine::ParticleEmitter> listofparticle;
  engine::RefList<engine::ParticleEmitter> listofparticle_false;
  engine::RefList<engine::AudioSource> listofaudio;
  bool barflag = false;
  float waittime = 0.0f;

  // The contact rule: this object's name is parent_name (the side the target
  // decides alone) and the entering one's is child_name.
  bool own_side_matches() const;
  bool matches(const engine::SceneObject& other) const;
};
