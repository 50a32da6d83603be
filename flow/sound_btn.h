#pragma once
// The sound switch: one button shown while sound is on, one while it is off,
// and the master volume, which holds across scenes for the rest of the run.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class SOUNDBTN : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<SOUNDBTN>& t);

  // 2: never switched (on), 1: switched on, 0: switched off. Not stored.
  static inline std::int32_t& val = run_state.sound_btn.val;
  engine::Ref<engine::SceneObject> soundOffBtn;
  engine::Ref<engine::SceneObject> soundOnBtn;

  void on_first_frame() override;
  void SoundOff();
  void SoundOn();
};
