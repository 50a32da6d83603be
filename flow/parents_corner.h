#pragma once
// The parents' corner: a panel over the scene the child is in, opened by an
// AdultGate once a grown-up has answered the check (its on_solved calls
// `open_fun`), so that closing it leaves the child exactly where they were:
// no scene is loaded and no run value moves. Three volumes (music, effects,
// voice), each from off to full in steps, heard at once with a sample, and
// the calm-motion switch, the switch for play by taps alone; every change goes to the settings store at once
// (see parents_settings.h). The close key and the back key close it.

#include <cstdint>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

class ParentsCorner : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<ParentsCorner>& t);

  // One lamp per step of each volume, lit up to the step it is at.
  engine::RefList<engine::UiImage> listofmusic;
  engine::RefList<engine::UiImage> listofeffects;
  engine::RefList<engine::UiImage> listofvoice;
  // Played when its volume moves; may be unset (the scene's own music is
  // then the music's sample).
  engine::Ref<engine::AudioSource> music_sample;
  engine::Ref<engine::AudioSource> effects_sample;
  engine::Ref<engine::AudioSource> voice_sample;
  // One lamp per choice of the wind-down timer after "off" (10, 20, 30 minutes),
  // lit up to the one chosen, and its minutes in words ("off", "20 min").
  engine::RefList<engine::UiImage> listofwinddown;
  engine::Ref<engine::UiText> winddown_text;
  engine::Ref<engine::UiImage> calm_lamp;  // lit while calm motion is on
  // The switch shows where it stands: `calm_on` while on, `calm_off` while off.
  engine::Ref<engine::UiButton> calm_button;
  std::string calm_on;
  std::string calm_off;
  // Play by taps alone (tap_travel.h), shown by the same two pictures.
  engine::Ref<engine::UiButton> taps_button;

  void open_fun();
  void close_fun();
  // `channel`: 0 music, 1 effects, 2 voice.
  void louder_fun(int channel);
  void softer_fun(int channel);
  void calm_fun();
  void taps_fun();
  // The wind-down timer one choice longer or shorter (off, 10, 20, 30 minutes).
  void longer_fun();
  void shorter_fun();

  bool is_open() const;
  // The back key was taken by this corner in the current frame.
  bool took_back_key() const;

  void on_frame() override;

 private:
  void move_volume(int channel, int by);
  void move_timer(int by);
  void show();
  engine::RefList<engine::UiImage>& lamps(int channel);
  engine::Ref<engine::AudioSource>& sample(int channel);

  std::int64_t back_taken_at_ = -1;
};
