// The music's ducking under a voice line, without SDL: it goes under quickly
// when a voice starts, stays there while it speaks and comes back up slowly
// after; what a source and the music play at, and the mix's one scale.

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/sound_levels.h"

namespace taxi_test {
namespace {

TEST(MusicDuck, TheMusicGoesUnderAVoiceLineQuicklyAndComesBackSlowly) {
  // 60 frames a second: a voice speaks for frames 1 to 30.
  const struct {
    int frame;
    float factor;
  } seen[] = {
      {1, 1.0f - 1.0f / 9.0f},      // a ninth of the way down each frame: 0.15 s for the whole drop
      {3, 1.0f - 3.0f / 9.0f},
      {6, 1.0f - 6.0f / 9.0f},
      {7, engine::kMusicUnderVoice},  // under the voice, and no lower
      {30, engine::kMusicUnderVoice},
      {31, engine::kMusicUnderVoice + 1.0f / 36.0f},  // back up over 0.6 s
      {48, engine::kMusicUnderVoice + 18.0f / 36.0f},
      {56, 1.0f},
      {90, 1.0f},
  };
  engine::MusicDuck duck;
  std::size_t next = 0;
  for (int frame = 1; frame <= 90; ++frame) {
    duck.follow(frame <= 30, 1.0 / 60.0);
    if (next < std::size(seen) && seen[next].frame == frame) {
      EXPECT_NEAR(duck.factor(), seen[next].factor, 1e-4) << "frame " << frame;
      ++next;
    }
  }
  EXPECT_EQ(next, std::size(seen));
}

TEST(SoundLevels, WhatPlaysAtWhichLevel) {
  engine::MusicDuck duck;
  EXPECT_FLOAT_EQ(duck.music_level(1.0f, 1.0f), engine::kMusicLevel) << "music sits under the effects";
  EXPECT_FLOAT_EQ(duck.music_level(0.5f, 0.5f), engine::kMusicLevel * 0.25f) << "its channel and its fade";
  for (int i = 0; i < 60; ++i) duck.follow(true, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(duck.music_level(1.0f, 1.0f), engine::kMusicLevel * engine::kMusicUnderVoice);

  EXPECT_FLOAT_EQ(engine::source_level(0.5f, 0.8f), 0.4f);
  EXPECT_FLOAT_EQ(engine::source_level(3.0f, 0.8f), 0.8f) << "a source's volume is at most 1";
  EXPECT_FLOAT_EQ(engine::source_level(-1.0f, 0.8f), 0.0f);

  EXPECT_FLOAT_EQ(engine::mix_scale(0.5f), 1.0f) << "quiet enough: as it is";
  EXPECT_FLOAT_EQ(engine::mix_scale(1.88f), 0.5f) << "loud clips together are scaled under the ceiling";
}

}  // namespace
}  // namespace taxi_test
