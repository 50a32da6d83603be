#pragma once

// Small PCM WAV files the audio tests write for themselves.

#include <cstdint>
#include <filesystem>

namespace taxi_test {

struct WavShape {
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::int16_t level = 0;      // a square tone of this level; 0 is silence
  bool info_chunk = false;     // a "LIST" chunk before the data, as many tools write one
};

// 16-bit PCM of `frames` frames; the folder is made when missing.
void write_wav_frames(const std::filesystem::path& file, std::uint32_t frames, const WavShape& shape = {});
// The same, `seconds` long at the shape's rate.
void write_wav(const std::filesystem::path& file, double seconds, const WavShape& shape = {});

}  // namespace taxi_test
