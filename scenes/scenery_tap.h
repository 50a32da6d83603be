#pragma once
// The scenery answers a finger: a press on the scene's painted backdrop (the
// houses, the sky, the hills, the stage), where nothing of its own takes the
// press, bursts a few sparkles at the finger with a soft sound. Its object is
// a box over the whole picture, listed right after the backdrop so that
// everything else lies in front of it for a press. It moves no counter.
//
// A thing of the scenery with a motion of its own (the sun, a cloud, a tree,
// a house) has its own box and names its `motion`: the sun spins, a cloud
// puffs and drifts, a tree sways and drops a leaf, a window lights, a door
// opens, each with the motion's own sound. A new press starts the motion again
// from its rest, so taps never add up; calm motion makes every swing smaller.
// Its box is still scenery to the pointer: a press a finger's width beside a
// button goes to the button.

#include <string>
#include <string_view>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"

class SceneryTap : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<SceneryTap>& t);

  engine::Ref<engine::ParticleEmitter> sparkle;  // moved to the finger and burst there
  // "sparkle" (the catch-all: the burst alone), "sway", "spin", "drift",
  // "bounce", "wave", "roll", "light", "open".
  std::string motion = "sparkle";
  engine::Ref<engine::SceneObject> look;      // what moves; empty: this object
  engine::Ref<engine::SpriteRenderer> shown;  // shown while the motion runs (a lit window, an open door, a leaf)
  float time = 0.0f;                          // seconds the motion lasts; 0: the motion's own
  // How far it carries the look, in the look's parent's units (world units, or
  // pixels on a canvas): a bounce's, a spin's or a wave's height, a drift's
  // way, a roll's lift (the look's half height); 0: the motion's own.
  float reach = 0.0f;

  void on_first_frame() override;
  void on_frame() override;
  void on_pointer_pressed() override;
  // The same answer, called by a button beside its own press (a map place).
  void answer();
  bool is_backdrop() const override { return true; }

  // The clip a motion plays, empty for a motion the game does not know.
  static std::string_view sound_of(std::string_view motion);
  bool is_moving() const { return started_ >= 0.0; }

 private:
  void begin_motion();
  void pose(float p, float calm);
  void come_to_rest();

  double started_ = -1.0;  // when the motion that runs began, in engine time; below 0: at rest
  bool rested_ = false;    // the rest poses below hold what was there before any motion
  engine::Vec3 rest_position_, rest_euler_, rest_scale_, shown_rest_;
};
