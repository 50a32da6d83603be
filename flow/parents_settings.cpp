/*
 * Carries settings between the store and the engine's services. The volume and calm setters write
 * both, so a change is heard or seen at once and is there for the next run; the taps and wind-down
 * setters write the store alone. apply_stored does the reverse at the start, pushing stored values
 * or their defaults onto the services.
 */
#include "flow/parents_settings.h"

#include "interaction/tap_travel.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"

namespace parents {

namespace {

void make_calm(engine::Engine& engine, bool calm) {
  engine::tweens(engine).set_calm(calm);
  // The particle system may be absent, in which case only the tweens change.
  if (auto* particles = engine.service<engine::ParticleSystem>()) particles->set_calm(calm);
}

}  // namespace

engine::ClipKind channel_kind(int channel) {
  switch (channel) {
    case 0: return engine::ClipKind::music;
    case 2: return engine::ClipKind::voice;
    // Besides 1, this takes any number outside the three channels, so a caller that must refuse
    // those checks first.
    default: return engine::ClipKind::effect;
  }
}

const char* volume_key(engine::ClipKind kind) {
  switch (kind) {
    case engine::ClipKind::music: return "musicvolume";
    case engine::ClipKind::voice: return "voicevolume";
    // Leaves for the return below the switch, which gives a key even for a value outside the enum.
    case engine::ClipKind::effect: break;
  }
  return "effectsvolume";
}

float volume_of_step(int step) {
  // Cast before dividing, since whole-number division would give 0 for every step below full. Step
  // 2 of 4 gives a share of 0.5 and a volume of 0.25.
  const float share = static_cast<float>(std::clamp(step, 0, kVolumeSteps)) / static_cast<float>(kVolumeSteps);
  return share * share;
}

int volume_step(engine::Engine& engine, engine::ClipKind kind) {
  engine::SettingsStore& store = engine.settings();
  const char* key = volume_key(kind);
  // The key is looked for first because a stored 0 means silence, which must not be confused with
  // a missing value.
  return store.has_key(key) ? std::clamp(store.get_int(key), 0, kVolumeSteps) : kVolumeSteps;
}

void set_volume_step(engine::Engine& engine, engine::ClipKind kind, int step) {
  step = std::clamp(step, 0, kVolumeSteps);
  engine.settings().set_int(volume_key(kind), step);
  engine::audio(engine).set_channel_volume(kind, volume_of_step(step));
}

// Read from the tweens, not the store, so it also reflects a default applied without a stored key.
bool calm_motion(engine::Engine& engine) { return engine::tweens(engine).is_calm(); }

void set_calm_motion(engine::Engine& engine, bool calm) {
  engine.settings().set_int(kCalmKey, calm ? 1 : 0);
  make_calm(engine, calm);
}

bool taps_only(engine::Engine& engine) { return TapTravel::switched_on(engine); }

void set_taps_only(engine::Engine& engine, bool on) { engine.settings().set_int(TapTravel::kKey, on ? 1 : 0); }

int wind_down_minutes(engine::Engine& engine) {
  const int stored = engine.settings().get_int(kWindDownKey);
  // Only listed minutes get through, which lets the corner's timer buttons find the current choice
  // in the same array.
  for (const int m : kWindDownChoices) {
    if (m == stored) return m;
  }
  return 0;
}

void set_wind_down_minutes(engine::Engine& engine, int minutes) {
  engine.settings().set_int(kWindDownKey, minutes);
  // Cleared even when the minutes are unchanged, so time already played does not count towards the
  // new setting.
  set_minutes_played(engine, 0);
}

int minutes_played(engine::Engine& engine) { return std::max(0, engine.settings().get_int(kPlayedKey)); }

void set_minutes_played(engine::Engine& engine, int minutes) { engine.settings().set_int(kPlayedKey, minutes); }

void apply_stored(engine::Engine& engine, bool calm_by_default) {
  for (int c = 0; c < kChannels; ++c) {
    const engine::ClipKind kind = channel_kind(c);
    engine::audio(engine).set_channel_volume(kind, volume_of_step(volume_step(engine, kind)));
  }
  engine::SettingsStore& store = engine.settings();
  // The default is applied but not stored, so it is consulted at each start until the calm switch
  // is first used.
  make_calm(engine, store.has_key(kCalmKey) ? store.get_int(kCalmKey) != 0 : calm_by_default);
}

}  // namespace parents
