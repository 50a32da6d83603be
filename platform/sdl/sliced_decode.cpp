/*
 * Reads 16-bit samples from an Ogg Vorbis file, passes them through an SDL audio stream into the
 * device's format and gathers the result in out_. The constructor opens both ends, step() is
 * repeated until it returns true, and take() then turns the bytes into a mixer chunk. Failures in
 * opening or decoding go through fail(), which also sets done_, so the caller's loop ends either
 * way and error() tells the two apart.
 */
#include "platform/sdl/sliced_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {

namespace {
// The mixer reads Vorbis in pieces of its device buffer (1024 frames); the
// same pieces here keep the converted samples the same.
constexpr int kReadFrames = 1024;
}  // namespace

struct SlicedDecode::Vorbis {
  OggVorbis_File file{};
  // Set only once ov_fopen has succeeded, so the destructor never clears a file that did not open.
  bool open = false;
  ~Vorbis() {
    if (open) ov_clear(&file);
  }
};

SlicedDecode::SlicedDecode(const std::filesystem::path& file) : vorbis_(std::make_unique<Vorbis>()), file_(file) {
  if (const int r = ov_fopen(file.string().c_str(), &vorbis_->file); r != 0) {
    fail("not an Ogg Vorbis file (error " + std::to_string(r) + ")");
    return;
  }
  vorbis_->open = true;
  const vorbis_info* info = ov_info(&vorbis_->file, -1);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!info || Mix_QuerySpec(&freq, &format, &channels) == 0) {
    fail("no audio device to decode for");
    return;
  }
  channels_ = info->channels;
  rate_ = info->rate;
  s16_ = format == AUDIO_S16SYS;
  stream_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels_), static_cast<int>(rate_), format,
                               static_cast<Uint8>(channels), freq);
  if (!stream_) {
    fail(std::string("no conversion to the device's format (") + SDL_GetError() + ")");
    return;
  }
  read_.resize(static_cast<std::size_t>(kReadFrames * 2 * channels_));
}

SlicedDecode::~SlicedDecode() {
  if (stream_) SDL_FreeAudioStream(stream_);
}

void SlicedDecode::fail(const std::string& why) {
  error_ = file_.string() + " could not be read (" + why + ")";
  done_ = true;
  out_.clear();
}

bool SlicedDecode::step(std::chrono::milliseconds audio) {
  if (done_) return true;
  // Two bytes a sample, so 4 for stereo. At 44100 Hz, 10 ms is 441 frames, cut to 432: a budget of
  // 1728 bytes. The minimum of 16 frames keeps a tiny slice from making no progress.
  const std::int64_t frame_bytes = 2 * channels_;
  // Whole blocks of 16 frames: SDL's converter rounds a sample at the seam of
  // an odd-sized piece differently from a whole decode (1 step in 32768).
  std::int64_t budget = std::max<std::int64_t>(16, static_cast<std::int64_t>(rate_) * audio.count() / 1000 / 16 * 16) * frame_bytes;
  auto drain = [&] {
    const std::size_t had = out_.size();
    const int ready = SDL_AudioStreamAvailable(stream_);
    if (ready <= 0) return;
    out_.resize(had + static_cast<std::size_t>(ready));
    const int got = SDL_AudioStreamGet(stream_, out_.data() + had, ready);
    out_.resize(had + static_cast<std::size_t>(std::max(got, 0)));
    if (s16_) {
      const auto* s = reinterpret_cast<const Sint16*>(out_.data() + had);
      // Looks only at the samples just appended. Widening to int first lets -32768 become 32768,
      // which peak() reports as 1.0.
      for (std::size_t i = 0; i < out_.size() / 2 - had / 2; ++i) peak_ = std::max(peak_, std::abs(static_cast<int>(s[i])));
    }
  };
  while (budget >= frame_bytes) {
    const int want = static_cast<int>(std::min<std::int64_t>(budget, static_cast<std::int64_t>(read_.size())));
    int section = 0;
    const long got = ov_read(&vorbis_->file, read_.data(), want, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it
    if (got < 0) {
      fail("Vorbis error " + std::to_string(got));
      return true;
    }
    if (got == 0) {
      // The stream can hold back samples while it resamples; without the flush the end of the clip
      // would be missing.
      SDL_AudioStreamFlush(stream_);
      drain();
      done_ = true;
      return true;
    }
    if (SDL_AudioStreamPut(stream_, read_.data(), static_cast<int>(got)) != 0) {
      fail(std::string("conversion failed: ") + SDL_GetError());
      return true;
    }
    frames_ += static_cast<std::uint64_t>(got / frame_bytes);
    // ov_read may give less than was asked for, so only what came is charged.
    budget -= got;
    drain();
  }
  return false;
}

float SlicedDecode::peak() const { return s16_ ? static_cast<float>(peak_) / 32768.0f : 1.0f; }

ChunkPtr SlicedDecode::take() {
  if (!done_ || !error_.empty() || out_.empty()) return nullptr;
  // Owned as Mix_LoadWAV's chunks are, so Mix_FreeChunk frees both parts.
  auto* buffer = static_cast<Uint8*>(SDL_malloc(out_.size()));
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!buffer || !chunk) {
    SDL_free(buffer);
    SDL_free(chunk);
    return nullptr;
  }
  std::memcpy(buffer, out_.data(), out_.size());
  chunk->allocated = 1;
  chunk->abuf = buffer;
  chunk->alen = static_cast<Uint32>(out_.size());
  chunk->volume = MIX_MAX_VOLUME;
  // Swapping releases the memory, which clear() would keep, and the empty buffer makes a second
  // call return null.
  std::vector<Uint8>().swap(out_);
  return ChunkPtr(chunk);
}

}  // namespace engine::sdl
