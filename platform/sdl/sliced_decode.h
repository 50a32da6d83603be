#pragma once
// Decodes an Ogg Vorbis clip into a mixer chunk a slice at a time, for a page
// without threads, where a whole decode would hold one frame for hundreds of
// milliseconds. The samples are the ones Mix_LoadWAV gives for the file: the
// same decoder and the same conversion to the open device's format.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class SlicedDecode {
 public:
  // Opens `file`; the mixer's device must be open (its format is the target).
  // A file that cannot be read is done at once, with error() saying why.
  explicit SlicedDecode(const std::filesystem::path& file);
  ~SlicedDecode();
  SlicedDecode(const SlicedDecode&) = delete;
  SlicedDecode& operator=(const SlicedDecode&) = delete;

  // Decodes at most `audio` more of the clip (time at its own rate); true once
  // the whole clip is decoded or the decode failed.
  bool step(std::chrono::milliseconds audio);
  bool done() const { return done_; }
  const std::string& error() const { return error_; }
  // Sample frames of the file decoded so far.
  std::uint64_t decoded_frames() const { return frames_; }
  // The clip's rate in frames a second (0 when it could not be opened).
  long rate() const { return rate_; }
  // The highest sample, as a share of full scale; 1 when the format is not one we read.
  float peak() const;
  // The decoded clip, once done without error; null otherwise, and after the first call.
  ChunkPtr take();

 private:
  void fail(const std::string& why);
  struct Vorbis;
  std::unique_ptr<Vorbis> vorbis_;
  std::filesystem::path file_;
  SDL_AudioStream* stream_ = nullptr;
  std::vector<Uint8> out_;
  std::vector<char> read_;
  int channels_ = 0;
  long rate_ = 0;
  std::uint64_t frames_ = 0;
  int peak_ = 0;
  bool s16_ = false;
  bool done_ = false;
  std::string error_;
};

}  // namespace engine::sdl
