/*
 * Writes a 16-bit PCM WAV header and a square tone byte by byte, low byte first, so the result
 * doesn't depend on the machine's byte order.
 */
#include "tests/support/wav_file.h"

#include <fstream>

namespace taxi_test {

void write_wav_frames(const std::filesystem::path& file, std::uint32_t frames, const WavShape& shape) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  const std::uint16_t align = static_cast<std::uint16_t>(shape.channels * 2);
  const std::uint32_t data = frames * align, info = shape.info_chunk ? 12 : 0;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xff)), out.put(static_cast<char>(v >> 8)); };
  out << "RIFF";
  // Bytes after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data header, plus 12 for
  // the optional LIST chunk.
  u32(36 + info + data);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(shape.channels), u32(shape.rate), u32(shape.rate * align), u16(align), u16(16);
  if (shape.info_chunk) {
    out << "LIST";
    u32(4);
    out << "INFO";
  }
  out << "data";
  u32(data);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The sign flips every 25 frames, so 22050 Hz gives 22050 / 50 = 441 Hz.
    const auto sample = static_cast<std::uint16_t>((i / 25) % 2 ? shape.level : -shape.level);
    for (std::uint16_t c = 0; c < shape.channels; ++c) u16(sample);
  }
}

void write_wav(const std::filesystem::path& file, double seconds, const WavShape& shape) {
  write_wav_frames(file, static_cast<std::uint32_t>(seconds * shape.rate), shape);
}

}  // namespace taxi_test
