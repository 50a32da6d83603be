#pragma once
// A tool let go without doing its work (dropped beside its place, or only
// tapped) answers the child: its sounds play and its animations start again,
// e.g. a soft whoosh and a wiggle as a repair part flies home to the tray.
// A target that takes the tool removes its drag component, so a fitted
// part never answers this way.

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

class ReleaseAnswer : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<ReleaseAnswer>& t);

  engine::RefList<engine::AudioSource> listofaudio;        // played
  engine::RefList<engine::AnimController> listofanime;     // enabled and rebound: default state from its start

  void on_first_frame() override;

 private:
  void answer();
};
