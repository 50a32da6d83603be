/*
 * Fades the music channel by the time passed since the first frame, and on waking clears the
 * played minutes, restores the volume and loads the next scene.
 */
#include "flow/wind_down_sleep.h"

#include <algorithm>

#include "flow/parents_settings.h"
#include "flow/wind_down.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"

void WindDownSleep::describe(engine::TypeBuilder<WindDownSleep>& t) {
  t.field("fade", &WindDownSleep::fade);
  t.field("wake_scene", &WindDownSleep::wake_scene);
  t.action("wake_fun", &WindDownSleep::wake_fun);
  t.require_scene(&WindDownSleep::wake_scene);
  t.one_per_scene();
}

void WindDownSleep::on_first_frame() {
  asleep_at_ = engine().clock().time();
  log("The taxi is asleep");
}

void WindDownSleep::on_frame() {
  const engine::ClipKind music = engine::ClipKind::music;
  // With a fade of 20, 5 seconds in leaves 0.75 of the stored volume; a fade of zero or less is
  // silent at once.
  const double left = fade > 0.0f ? 1.0 - (engine().clock().time() - asleep_at_) / fade : 0.0;
  const float stored = parents::volume_of_step(parents::volume_step(engine(), music));
  engine::audio(engine()).set_channel_volume(music, stored * static_cast<float>(std::clamp(left, 0.0, 1.0)));
}

void WindDownSleep::wake_fun() {
  // Left at its limit, the count would send the next scene change straight back to sleep.
  parents::set_minutes_played(engine(), 0);
  if (WindDown* w = wind_down(engine())) w->restart();
  const engine::ClipKind music = engine::ClipKind::music;
  engine::audio(engine()).set_channel_volume(music, parents::volume_of_step(parents::volume_step(engine(), music)));
  engine().load_scene(wake_scene);
}
