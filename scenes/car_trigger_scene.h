#pragma once
// A marked place along the road: when the car's expected part drives into its
// 2D trigger volume, the car stops where it is and the place plays its reaction.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/wheel_joint.h"

class CarTriggerScene : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CarTriggerScene>& t);

  std::string parent_name;  // this object's own name must be this
  std::string child_name;   // the name of the object that must enter
  engine::Ref<engine::SceneObject> animerebind;
  std::string animename;
  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::SceneObject> obj_false;
  engine::RefList<engine::SceneObject> listofanime;
  engine::RefList<engine::ParticleEmitter> listofparticle;
  engine::RefList<engine::AudioSource> listofaudio;
  engine::Ref<engine::WheelJoint> backwheel;
  engine::Ref<engine::WheelJoint> frontwheel;

  void on_first_frame() override;
  void on_trigger_entered_2d(engine::SceneObject& other) override;

  bool has_arrived() const { return carflag; }

 private:
  bool carflag = false;
};
