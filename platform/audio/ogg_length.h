#pragma once
// The length and sample rate of an Ogg Vorbis file, read from its first page
// (the Vorbis identification header) and its last (the final sample count):
// nothing is decoded, so it costs a file read.

#include <filesystem>

namespace engine {

struct OggVorbisLength {
  double seconds = 0.0;
  long rate = 0;  // samples a second
};

// Throws std::runtime_error saying what is wrong with the file.
OggVorbisLength ogg_vorbis_length(const std::filesystem::path& file);

}  // namespace engine
