#pragma once
// The sound switch: one button shown while sound is on, one while it is off,
// and the master volume, which holds across scenes for the rest of the run.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"

class SOUNDBTN : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<SOUNDBTN>& t);
  static void reset_shared() { val = 2; }

  // 2: never switched (on), 1: switched on, 0: switched off. Not stored.
  static inline std::int32_t val = 2;
  engine::Ref<engine::SceneObject> soundOffBtn;
  engine::Ref<engine::SceneObject> soundOnBtn;

  void on_first_frame() override;
  void SoundOff();
  void SoundOn();
};
