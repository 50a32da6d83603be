/*
 * Shows a grown-up's settings on a panel and changes them. Each setting's action writes through
 * the parents functions and then calls show, which reads the values back and repaints lamps, text
 * and switch pictures, so the panel holds no copy that could go stale. Closing only stops the
 * samples and hides the object. The back key is watched in on_frame, which also notes the frame
 * for took_back_key.
 */
#include "flow/parents_corner.h"

#include <algorithm>
#include <iterator>

#include "flow/parents_settings.h"
#include "flow/wind_down.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/step_failure.h"
#include "platform/view/sprite_check.h"

namespace {
const engine::Color kLit{1.0f, 0.824f, 0.247f, 1.0f};     // yellow
const engine::Color kDark{0.47f, 0.44f, 0.55f, 0.55f};  // a grey that reads as off
}  // namespace

void ParentsCorner::describe(engine::TypeBuilder<ParentsCorner>& t) {
  t.field("listofmusic", &ParentsCorner::listofmusic);
  t.field("listofeffects", &ParentsCorner::listofeffects);
  t.field("listofvoice", &ParentsCorner::listofvoice);
  t.field("music_sample", &ParentsCorner::music_sample);
  t.field("effects_sample", &ParentsCorner::effects_sample);
  t.field("voice_sample", &ParentsCorner::voice_sample);
  t.field("listofwinddown", &ParentsCorner::listofwinddown);
  t.field("winddown_text", &ParentsCorner::winddown_text);
  t.field("calm_lamp", &ParentsCorner::calm_lamp);
  t.field("calm_button", &ParentsCorner::calm_button);
  t.field("calm_on", &ParentsCorner::calm_on);
  engine::require_sprite(t, &ParentsCorner::calm_on, "calm_on");
  t.field("calm_off", &ParentsCorner::calm_off);
  engine::require_sprite(t, &ParentsCorner::calm_off, "calm_off");
  t.field("taps_button", &ParentsCorner::taps_button);
  t.action("open_fun", &ParentsCorner::open_fun);
  t.action("close_fun", &ParentsCorner::close_fun);
  t.action("louder_fun", &ParentsCorner::louder_fun);
  t.action("softer_fun", &ParentsCorner::softer_fun);
  t.action("calm_fun", &ParentsCorner::calm_fun);
  t.action("taps_fun", &ParentsCorner::taps_fun);
  t.action("longer_fun", &ParentsCorner::longer_fun);
  t.action("shorter_fun", &ParentsCorner::shorter_fun);
  // The first choice is off and has no lamp, so the four choices need at least three lamps.
  t.require_min_size(&ParentsCorner::listofwinddown, std::size(parents::kWindDownChoices) - 1);
  t.require_min_size(&ParentsCorner::listofmusic, parents::kVolumeSteps);
  t.require_min_size(&ParentsCorner::listofeffects, parents::kVolumeSteps);
  t.require_min_size(&ParentsCorner::listofvoice, parents::kVolumeSteps);
  t.require_set(&ParentsCorner::effects_sample);
  t.require_set(&ParentsCorner::voice_sample);
  // show uses this lamp without a null test, unlike the two buttons and the timer text, so it has
  // to be set.
  t.require_set(&ParentsCorner::calm_lamp);
}

// is_gone comes first, so that the object is not asked for once the component is gone.
bool ParentsCorner::is_open() const { return !is_gone() && object().is_active_in_hierarchy(); }

// Holds for one frame only, because the stored frame number is compared with the current one. A
// caller has to ask in the same frame, after this component's on_frame has run.
bool ParentsCorner::took_back_key() const { return back_taken_at_ == engine().clock().frame(); }

void ParentsCorner::open_fun() {
  object().set_active(true);
  // Repainted at each opening, since a value may have changed while the panel was hidden.
  show();
}

void ParentsCorner::close_fun() {
  // Samples are stopped here so that a preview does not play on after the panel has closed. The
  // test is needed because music_sample may be unset.
  for (int c = 0; c < parents::kChannels; ++c) {
    if (sample(c)) sample(c)->stop();
  }
  object().set_active(false);
}

engine::RefList<engine::UiImage>& ParentsCorner::lamps(int channel) {
  return channel == 0 ? listofmusic : channel == 2 ? listofvoice : listofeffects;
}

engine::Ref<engine::AudioSource>& ParentsCorner::sample(int channel) {
  return channel == 0 ? music_sample : channel == 2 ? voice_sample : effects_sample;
}

void ParentsCorner::louder_fun(int channel) { move_volume(channel, +1); }
void ParentsCorner::softer_fun(int channel) { move_volume(channel, -1); }

void ParentsCorner::move_volume(int channel, int by) {
  // channel_kind, lamps and sample all treat an unknown number as effects, so without this check a
  // wrong channel would quietly move the effects volume.
  if (channel < 0 || channel >= parents::kChannels) {
    throw engine::StepFailure("channel " + std::to_string(channel) + " is none of 0 (music), 1 (effects), 2 (voice)");
  }
  const engine::ClipKind kind = parents::channel_kind(channel);
  // The sum may be one step out of range; set_volume_step clamps it, so louder at step 4 stays at
  // 4 and softer at 0 stays at 0.
  parents::set_volume_step(engine(), kind, parents::volume_step(engine(), kind) + by);
  // Played after the volume is set, so the sample is heard at the new level. It also plays when
  // the step was already at its end.
  if (sample(channel)) sample(channel)->play();
  show();
}

void ParentsCorner::longer_fun() { move_timer(+1); }
void ParentsCorner::shorter_fun() { move_timer(-1); }

void ParentsCorner::move_timer(int by) {
  const auto& choices = parents::kWindDownChoices;
  const int last = static_cast<int>(std::size(choices)) - 1;
  const int now = parents::wind_down_minutes(engine());
  int at = 0;
  while (at < last && choices[at] != now) ++at;
  // With 20 minutes stored, at is 2, so longer picks 30 and shorter picks 10. At 30, longer asks
  // for index 4, which is clamped back to 3 and keeps 30.
  parents::set_wind_down_minutes(engine(), choices[std::clamp(at + by, 0, last)]);
  // Restarted only after the new minutes are stored. There may be no WindDown to restart, hence
  // the test.
  if (WindDown* w = wind_down(engine())) w->restart();
  show();
}

void ParentsCorner::calm_fun() {
  parents::set_calm_motion(engine(), !parents::calm_motion(engine()));
  show();
}

void ParentsCorner::taps_fun() {
  parents::set_taps_only(engine(), !parents::taps_only(engine()));
  show();
}

void ParentsCorner::show() {
  for (int c = 0; c < parents::kChannels; ++c) {
    const int step = parents::volume_step(engine(), parents::channel_kind(c));
    int i = 0;
    // Step 2 lights the first two lamps and step 0 none; lamps beyond the step are painted dark
    // again, so a lowered volume shows at once.
    for (engine::UiImage& lamp : lamps(c)) lamp.color = i++ < step ? kLit : kDark;
  }
  const int minutes = parents::wind_down_minutes(engine());
  const auto& choices = parents::kWindDownChoices;
  // Starts at 1 to skip off. For 20 minutes the lamps for 10 and 20 are lit and the one for 30 is
  // dark; a lamp with no matching choice stays dark, because the bound is tested before the array
  // is read.
  std::size_t choice = 1;
  for (engine::UiImage& lamp : listofwinddown) {
    lamp.color = choice < std::size(choices) && minutes >= choices[choice] ? kLit : kDark;
    ++choice;
  }
  if (winddown_text) winddown_text->text = minutes == 0 ? "off" : std::to_string(minutes) + " min";
  const bool calm = parents::calm_motion(engine());
  calm_lamp->color = calm ? kLit : kDark;
  if (calm_button) calm_button->sprite = calm ? calm_on : calm_off;
  if (taps_button) taps_button->sprite = parents::taps_only(engine()) ? calm_on : calm_off;
}

void ParentsCorner::on_frame() {
  if (!is_open() || !engine::pointer(engine()).back_released()) return;
  // Stamped only if the panel was open, so a back press while it is closed is not claimed.
  back_taken_at_ = engine().clock().frame();
  close_fun();
}
