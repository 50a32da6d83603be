/*
 * Shows one of two objects according to a static value that outlasts the scene. SoundOff and
 * SoundOn change that value, the master volume and the objects together, while the first frame of
 * a new scene just brings its objects into line with the value.
 */
#include "flow/sound_btn.h"

#include "platform/audio/audio_system.h"

void SOUNDBTN::describe(engine::TypeBuilder<SOUNDBTN>& t) {
  t.field("soundOffBtn", &SOUNDBTN::soundOffBtn);
  t.field("soundOnBtn", &SOUNDBTN::soundOnBtn);
  t.action("SoundOff", &SOUNDBTN::SoundOff);
  t.action("SoundOn", &SOUNDBTN::SoundOn);
  // The methods below use both references without a check.
  t.require_set(&SOUNDBTN::soundOffBtn);
  t.require_set(&SOUNDBTN::soundOnBtn);
}

// The volume is left alone here: the last switch of the run still holds.
void SOUNDBTN::on_first_frame() {
  // The default 2 counts as on, so soundOnBtn shows before the first switch.
  if (val == 1 || val == 2) {
    soundOnBtn->set_active(true);
    soundOffBtn->set_active(false);
    log("Sound 0n");
  } else {
    soundOffBtn->set_active(true);
    soundOnBtn->set_active(false);
    log("Sound 0FF");
  }
}

void SOUNDBTN::SoundOff() {
  val = 0;
  engine::audio(engine()).set_master_volume(0.0f);
  soundOffBtn->set_active(true);
  soundOnBtn->set_active(false);
}

void SOUNDBTN::SoundOn() {
  val = 1;
  engine::audio(engine()).set_master_volume(1.0f);
  soundOnBtn->set_active(true);
  soundOffBtn->set_active(false);
}
