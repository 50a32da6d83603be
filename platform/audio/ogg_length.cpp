/*
 * Gets the playing time of an Ogg Vorbis file without decoding it. The whole file is loaded into
 * memory, the sample rate comes from the first page and the sample count from the last, and their
 * quotient is the seconds. Each failed check throws a std::runtime_error that starts with the
 * file's path.
 */
#include "platform/audio/ogg_length.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

std::uint64_t little_endian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  // Goes from the highest byte down, so the bytes 44 AC 00 00 give 0xAC44, 44100.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

bool page_at(const std::vector<unsigned char>& b, std::size_t at) {
  // The size test comes first and covers the 27 fixed header bytes, so callers may read up to b[at
  // + 26] after a match.
  return at + 27 <= b.size() && b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S';
}

}  // namespace

OggVorbisLength ogg_vorbis_length(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!page_at(b, 0)) throw std::runtime_error(file.string() + ": not an Ogg file (no 'OggS' page)");
  // The first packet: 1, "vorbis", version (4 bytes), channels (1), rate (4).
  const std::size_t packet = 27 + b[26];
  if (packet + 16 > b.size() || b[packet] != 1 || std::string(b.begin() + static_cast<long>(packet) + 1,
                                                              b.begin() + static_cast<long>(packet) + 7) != "vorbis") {
    throw std::runtime_error(file.string() + ": not Ogg Vorbis (no Vorbis identification header)");
  }
  OggVorbisLength out;
  out.rate = static_cast<long>(little_endian(b, packet + 12, 4));
  if (out.rate <= 0) throw std::runtime_error(file.string() + ": Vorbis header without a sample rate");
  // The last page's granule position is the number of samples in the stream.
  for (std::size_t at = b.size() - 27; at > 0; --at) {
    // Searching from the end makes the first match the last page.
    if (!page_at(b, at)) continue;
    // 96000 samples at a rate of 48000 give 2.0 seconds.
    out.seconds = static_cast<double>(little_endian(b, at + 6, 8)) / static_cast<double>(out.rate);
    return out;
  }
  throw std::runtime_error(file.string() + ": Ogg file with a single page (no sound in it)");
}

}  // namespace engine
