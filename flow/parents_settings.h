#pragma once
// What a grown-up sets in the parents' corner, kept in the settings store as
// integer keys that survive a restart, and how it reaches the engine:
//   "musicvolume", "effectsvolume", "voicevolume"  0 (off) .. kVolumeSteps (full)
//   "calmmotion"                                   0 off, 1 on
//   "tapsonly"                                     0 off (the default), 1 on: play by taps alone
//   "winddown"                                     minutes of play before sleep: 0 (off), 10, 20, 30
//   "winddownplayed"                               whole minutes played since it was set
// A store without a key reads its default: full volume, and calm motion as
// the platform prefers it (the browser's prefers-reduced-motion), else off.
// The corner keeps no run value of its own: the store and the engine's
// services (the audio channels, the tweens' and particles' calm) hold it all.

#include "platform/audio/sound_manifest.h"

namespace engine {
class Engine;
}

namespace parents {

inline constexpr int kVolumeSteps = 4;

// The corner's three channels in their order on screen: 0 music, 1 effects, 2 voice.
inline constexpr int kChannels = 3;
engine::ClipKind channel_kind(int channel);
const char* volume_key(engine::ClipKind kind);
inline constexpr const char* kCalmKey = "calmmotion";

// The channel volume of a step: its square, so that each step sounds about
// as far from the next (0, 1/16, 1/4, 9/16, 1).
float volume_of_step(int step);

// The stored step, or kVolumeSteps when the store has none (or a value out of range, clamped).
int volume_step(engine::Engine& engine, engine::ClipKind kind);
// Stores the step (clamped) and sets the channel's volume at once.
void set_volume_step(engine::Engine& engine, engine::ClipKind kind, int step);

// What the engine does now.
bool calm_motion(engine::Engine& engine);
// Stores the switch and makes the tweens and particles calm (or not) at once.
void set_calm_motion(engine::Engine& engine, bool calm);

// Play by taps alone (tap_travel.h), read by the engine's services every frame.
bool taps_only(engine::Engine& engine);
void set_taps_only(engine::Engine& engine, bool on);

// The wind-down timer: its minutes (0 off; a stored value not on the list reads 0) and the whole
// minutes played towards it. Setting the timer starts its count again.
inline constexpr int kWindDownChoices[] = {0, 10, 20, 30};
inline constexpr const char* kWindDownKey = "winddown";
inline constexpr const char* kPlayedKey = "winddownplayed";
int wind_down_minutes(engine::Engine& engine);
void set_wind_down_minutes(engine::Engine& engine, int minutes);
int minutes_played(engine::Engine& engine);
void set_minutes_played(engine::Engine& engine, int minutes);

// At the start of a run, before the first scene: every stored value onto the
// engine's services; without "calmmotion" in the store, `calm_by_default`.
void apply_stored(engine::Engine& engine, bool calm_by_default);

}  // namespace parents
