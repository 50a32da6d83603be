/*
 * Adds up frame time into whole played minutes and, once the set limit is reached, redirects a
 * scene change that is already pending to the sleep scene.
 */
#include "flow/wind_down.h"

#include "flow/parents_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"

void WindDown::animate_phase(engine::Engine& engine, double dt) {
  if (engine.scene_name() == kSleepScene) return;
  const int minutes = parents::wind_down_minutes(engine);
  if (minutes == 0) return;
  seconds_ += dt;
  if (seconds_ >= 60.0) {
    // Subtracting keeps the remainder (60.02 leaves 0.02), so the count does not drift.
    seconds_ -= 60.0;
    parents::set_minutes_played(engine, parents::minutes_played(engine) + 1);
  }
  // The child finished the scene in hand: the next one is sleep.
  if (engine.has_pending_load() && parents::minutes_played(engine) >= minutes) engine.load_scene(kSleepScene);
}

void WindDown::scene_loaded(engine::Engine& engine) {
  // WindDownSleep sets this channel itself while the sleep scene runs.
  if (engine.scene_name() == kSleepScene) return;
  const engine::ClipKind music = engine::ClipKind::music;
  engine::audio(engine).set_channel_volume(music, parents::volume_of_step(parents::volume_step(engine, music)));
}

WindDown* wind_down(engine::Engine& engine) { return engine.service<WindDown>(); }
