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

class TriggerScriptExtra : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<TriggerScriptExtra>& t);
  static void reset_shared() { barflaghandle = false; }

  void on_trigger_entered(engine::SceneObject& other) override;
  void on_trigger_left(engine::SceneObject& other) override;

  // The entry and exit bundles; the two objects are looked up but not used.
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

  // The first entry of the current bar step has been counted.
  static inline bool barflaghandle = false;

 private:
  bool matches(const engine::SceneObject& other) const;
};
