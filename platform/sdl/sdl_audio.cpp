#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>

#include "platform/audio/audio_source.h"
#include "platform/compat/background_task.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sliced_decode.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;
constexpr int kMusicChannels = 2;  // 0 and 1: a music fading out beside the next one
constexpr std::chrono::seconds kDecodeAfter{2};  // into a scene

// The highest sample of a chunk in the device's format, as a share of full
// scale; 1 when the format is not one we read (0 for a chunk of no samples).
float peak_of(const Mix_Chunk& c) {
  if (c.alen == 0) return 0.0f;  // no samples: silence in any format
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || format != AUDIO_S16SYS) return 1.0f;
  const auto* s = reinterpret_cast<const Sint16*>(c.abuf);
  int peak = 0;
  for (Uint32 i = 0; i < c.alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return static_cast<float>(peak) / 32768.0f;
}

// A stream whose sound was zeroed decodes to silence and would play as
// nothing without a word: it is as unreadable as a missing one.
std::string silent_clip(const std::filesystem::path& p) {
  return p.string() + " could not be read (no sound in it: every sample is silent)";
}

int to_mixer_volume(float v) {
  // Rounded down, so the scaled sum stays under its ceiling.
  return std::clamp(static_cast<int>(std::floor(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

struct SdlAudio::Chunk {
  ChunkPtr chunk;
  float peak = 1.0f;
};

namespace {
struct Loaded {
  ChunkPtr chunk;
  float peak = 1.0f;
  std::string error;
};

// The whole clip at once, with its peak, or why it could not be read.
Loaded load_whole(const std::filesystem::path& p) {
  Loaded l;
  l.chunk.reset(Mix_LoadWAV(p.string().c_str()));
  if (l.chunk) {
    l.peak = peak_of(*l.chunk);
    if (l.peak == 0.0f) {
      l.chunk.reset();
      l.error = silent_clip(p);
    }
  } else {
    l.error = p.string() + " could not be read (" + Mix_GetError() + ")";
  }
  return l;
}
}  // namespace

struct SdlAudio::Pending {
  std::future<Loaded> result;               // on a thread of its own
  std::unique_ptr<SlicedDecode> slices;     // or a slice each frame
};

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path sounds_dir)
    : SdlAudio(engine, std::move(sounds_dir), kHasBackgroundThreads ? MusicDecoding::kBackground : MusicDecoding::kSliced) {}

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path sounds_dir, MusicDecoding decoding)
    : engine_(engine), dir_(std::move(sounds_dir)), decoding_(decoding) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine_.log().message(std::string("No audio device (") + SDL_GetError() + "): the game runs silent.");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine_.log().message(std::string("No audio device (") + Mix_GetError() + "): the game runs silent.");
    // Nothing else starts or stops SDL subsystems until this object goes, which waits for it.
    closing_ = start_background([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kMusicChannels);
  channel_owner_.assign(kChannels, nullptr);
}

SdlAudio::~SdlAudio() {
  if (closing_.valid()) closing_.wait();
  if (!open_) return;
  Mix_HaltChannel(-1);
  loading_.clear();  // waits for decodes still running
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlAudio::clip_file(const std::string& clip) const {
  const std::filesystem::path rel(clip);
  bool inside = !clip.empty() && !rel.is_absolute();
  for (const auto& part : rel) inside = inside && part != "..";
  if (!inside) return {};
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path p = dir_ / rel;
    p += ext;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

void SdlAudio::report_missing(const std::string& clip, const std::string& asking) {
  const std::filesystem::path rel(clip);
  bool inside = !clip.empty() && !rel.is_absolute();
  for (const auto& part : rel) inside = inside && part != "..";
  if (missing_.insert(clip).second && inside) {
    engine_.log().error(asking + ": no sound '" + clip + "' (looked for " + (dir_ / rel).string() + ".wav and .ogg)");
  }
}

SdlAudio::Chunk* SdlAudio::chunk(const std::string& clip, const std::string& asking) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (missing_.count(clip)) return nullptr;
  const std::filesystem::path p = clip_file(clip);
  if (p.empty()) {
    report_missing(clip, asking);
    return nullptr;
  }
  ChunkPtr c(Mix_LoadWAV(p.string().c_str()));
  if (!c) {
    engine_.log().error(asking + ": " + p.string() + " could not be read (" + Mix_GetError() + ")");
    missing_.insert(clip);
    return nullptr;
  }
  const float peak = peak_of(*c);
  if (peak == 0.0f) {
    engine_.log().error(asking + ": " + silent_clip(p));
    missing_.insert(clip);
    return nullptr;
  }
  auto& slot = chunks_[clip];
  slot = std::make_unique<Chunk>(Chunk{std::move(c), peak});
  return slot.get();
}

SdlAudio::Chunk* SdlAudio::chunk_in_background(const std::string& clip, const std::string& asking, bool start) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (missing_.count(clip)) return nullptr;
  auto loading = loading_.find(clip);
  if (loading == loading_.end()) {
    if (!start) return nullptr;
    const std::filesystem::path p = clip_file(clip);
    if (p.empty()) {
      report_missing(clip, asking);
      return nullptr;
    }
    // A long clip takes tens of milliseconds to decode: never on a frame.
    auto pending = std::make_unique<Pending>();
    if (decoding_ == MusicDecoding::kSliced && p.extension() == ".ogg") {
      pending->slices = std::make_unique<SlicedDecode>(p);
      loading_.emplace(clip, std::move(pending));
      return nullptr;
    }
    if (decoding_ == MusicDecoding::kSliced) {
      // A WAV is only copied and converted: at once.
      std::promise<Loaded> done;
      done.set_value(load_whole(p));
      pending->result = done.get_future();
      loading_.emplace(clip, std::move(pending));
      return nullptr;
    }
    pending->result = start_background([p] {
#ifdef __linux__
      // On a busy machine the frames go first: this thread alone runs nicer.
      setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
      Loaded loaded = load_whole(p);
      // SDL keeps an error text for each thread it meets; this one is not SDL's own, so it frees it.
      SDL_TLSCleanup();
      return loaded;
    });
    loading_.emplace(clip, std::move(pending));
    return nullptr;
  }
  Loaded l;
  if (SlicedDecode* slices = loading->second->slices.get()) {
    if (!slices->done()) return nullptr;
    l.peak = slices->peak();
    l.chunk = slices->take();
    l.error = slices->error();
    if (!l.chunk && l.error.empty()) l.error = clip_file(clip).string() + " could not be read (no sound in it)";
    if (l.chunk && l.peak == 0.0f) {
      l.chunk.reset();
      l.error = silent_clip(clip_file(clip));
    }
  } else {
    if (loading->second->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    l = loading->second->result.get();
  }
  loading_.erase(loading);
  if (!l.chunk) {
    engine_.log().error(asking + ": " + l.error);
    missing_.insert(clip);
    return nullptr;
  }
  auto& slot = chunks_[clip];
  slot = std::make_unique<Chunk>(Chunk{std::move(l.chunk), l.peak});
  return slot.get();
}

void SdlAudio::halt(Track& t, const AudioSource* owner) {
  if (t.channel >= 0 && channel_owner_[static_cast<std::size_t>(t.channel)] == owner) {
    Mix_HaltChannel(t.channel);
    channel_owner_[static_cast<std::size_t>(t.channel)] = nullptr;
  }
  t.channel = -1;
}

int SdlAudio::free_channel() const {
  for (int ch = kMusicChannels; ch < kChannels; ++ch) {
    if (!channel_owner_[static_cast<std::size_t>(ch)] && !Mix_Playing(ch)) return ch;
  }
  return -1;
}

bool SdlAudio::voice_heard(Engine& engine) const {
  const AudioSystem* system = engine.service<AudioSystem>();
  const AudioSource* speaker = system ? system->speaker() : nullptr;
  if (!speaker) return false;
  auto it = tracks_.find(speaker);
  return it != tracks_.end() && it->second.channel >= 0;
}

void SdlAudio::follow_music(Engine& engine, double dt) {
  AudioSystem* system = engine.service<AudioSystem>();
  if (!system) return;
  const SoundManifest& manifest = system->manifest(engine);
  const std::string wanted = manifest.music_for(engine.scene_name());
  if (!music_listed_) {
    // Every music decodes in the background from the start, one at a time
    // (each takes a core for tens of milliseconds), so that a scene change
    // never waits for one.
    music_listed_ = true;
    for (const auto& [scene, clip] : manifest.music_of_scene) {
      if (std::find(music_to_decode_.begin(), music_to_decode_.end(), clip) == music_to_decode_.end()) {
        music_to_decode_.push_back(clip);
      }
    }
  }
  auto asking = [&](const std::string& clip) { return (dir_ / "manifest.json").string() + ", music '" + clip + "'"; };
  if (engine.scene_name() != scene_) {
    scene_ = engine.scene_name();
    scene_since_ = std::chrono::steady_clock::now();
  }
  // A scene's first moments are its busiest frames: decodes start after them.
  // Slices are small enough to start at once; their music is held until then,
  // so that it comes in when a decode on a thread would have brought it.
  const bool settled = std::chrono::steady_clock::now() - scene_since_ >= kDecodeAfter;
  const bool sliced = decoding_ == MusicDecoding::kSliced;
  for (auto& [clip, pending] : loading_) {
    if (pending->slices) pending->slices->step(kSliceOfAudio);
  }
  for (auto it = loading_.begin(); it != loading_.end() && (settled || !sliced);) {
    const std::string clip = (it++)->first;
    chunk_in_background(clip, asking(clip), false);  // takes a finished decode
  }
  if (loading_.empty() && (settled || sliced)) {
    // The music wanted now goes first.
    auto next = std::find(music_to_decode_.begin(), music_to_decode_.end(), wanted);
    if (next == music_to_decode_.end() && !music_to_decode_.empty()) next = music_to_decode_.begin();
    if (next != music_to_decode_.end()) {
      chunk_in_background(*next, asking(*next));
      music_to_decode_.erase(next);
    }
  }
  const bool same = !music_.empty() && music_.back().clip == wanted && !music_.back().leaving;
  if (!same) {
    for (auto& m : music_) m.leaving = true;
    // Back to a music still fading out: it comes back from where it is.
    auto back = std::find_if(music_.begin(), music_.end(), [&](const Music& m) { return m.clip == wanted; });
    if (back != music_.end()) {
      Music m = *back;
      m.leaving = false;
      music_.erase(back);
      music_.push_back(m);
    } else if (!wanted.empty()) {
      // Until its decode is done the music starts a frame later.
      auto decoded = chunks_.find(wanted);
      Chunk* c = decoded != chunks_.end()      ? decoded->second.get()
                 : settled || !sliced ? chunk_in_background(wanted, asking(wanted), false)
                                      : nullptr;
      if (c) {
        // Two music channels: the oldest music still fading out gives way.
        if (static_cast<int>(music_.size()) >= kMusicChannels) {
          Mix_HaltChannel(music_.front().channel);
          music_.erase(music_.begin());
        }
        int ch = 0;
        while (std::any_of(music_.begin(), music_.end(), [&](const Music& m) { return m.channel == ch; })) ++ch;
        Mix_Volume(ch, 0);
        if (Mix_PlayChannel(ch, c->chunk.get(), -1) == ch) {
          music_.push_back(Music{wanted, ch, 0.0f, false});
          // The scene's sources log their own starts; music is the mixer's alone.
          engine.log().message("[audio] play: " + wanted);
        }
      }
    }
  }
  for (auto& m : music_) {
    m.fade = m.leaving ? approach(m.fade, 0.0f, dt, kMusicFadeOut) : approach(m.fade, 1.0f, dt, kMusicFadeIn);
  }
  std::erase_if(music_, [](const Music& m) {
    if (!m.leaving || m.fade > 0.0f) return false;
    Mix_HaltChannel(m.channel);
    return true;
  });
  const bool under_voice = voice_heard(engine);
  duck_.follow(under_voice, dt);
}

void SdlAudio::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
    last_update_ = {};  // the time away does not count towards fades
  }
}

void SdlAudio::update(Engine& engine) {
  if (!open_ || paused_) return;
  const auto now = std::chrono::steady_clock::now();
  const double dt = last_update_ == std::chrono::steady_clock::time_point{}
                        ? 0.0
                        : std::min(0.1, std::chrono::duration<double>(now - last_update_).count());
  last_update_ = now;
  AudioSystem* system = engine.service<AudioSystem>();
  // The master volume times the channel of the clip's kind (music, effect, voice).
  auto level = [&](const std::string& clip) {
    return system ? system->level(system->manifest(engine).kind_of(clip)) : 1.0f;
  };

  struct Start {
    const AudioSource* source;
    Chunk* chunk;
  };
  std::vector<Start> starts;
  std::set<const AudioSource*> seen;
  for (const auto& o : engine.objects()) {
    for (const AudioSource* s : o->get_all<AudioSource>()) {
      seen.insert(s);
      Track& t = tracks_[s];
      if (t.life.expired()) {
        // A new source where a freed one was: its channel is not ours.
        halt(t, s);
        t = Track{s->weak_from_this()};
      }
      const bool wanted = s->is_heard() && s->is_live() && !s->clip.empty();
      if (!wanted) {
        halt(t, s);
        t.finished = false;
        continue;
      }
      // Played again while playing: from the start.
      if ((t.channel >= 0 || t.finished) && s->play_count() != t.plays) {
        halt(t, s);
        t.finished = false;
      }
      // Our channel ended, or went to another source after ending.
      if (t.channel >= 0 && (channel_owner_[static_cast<std::size_t>(t.channel)] != s || !Mix_Playing(t.channel))) {
        if (channel_owner_[static_cast<std::size_t>(t.channel)] == s) channel_owner_[static_cast<std::size_t>(t.channel)] = nullptr;
        t.channel = -1;
        t.finished = !s->loop;
      }
      if (t.channel < 0 && !t.finished) {
        Chunk* c = chunk(s->clip, "AudioSource on object '" + o->name() + "', field 'clip'");
        t.plays = s->play_count();
        t.finished = true;  // until its channel starts below
        if (c) starts.push_back(Start{s, c});
      }
    }
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (!seen.count(it->first) || it->second.life.expired()) {
      halt(it->second, it->first);
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
  follow_music(engine, dt);

  // Every level this frame: sources at their volume, music under them; the
  // sum of the clips' peaks at those levels decides the common scale.
  auto source_level = [&](const AudioSource& s) { return engine::source_level(s.volume, level(s.clip)); };
  auto music_level = [&](const Music& m) {
    return duck_.music_level(system ? system->level(ClipKind::music) : 1.0f, m.fade);
  };
  auto peak = [&](const std::string& clip) {
    auto it = chunks_.find(clip);
    return it == chunks_.end() ? 1.0f : it->second->peak;
  };
  float sum = 0.0f;
  for (const auto& [s, t] : tracks_) {
    if (t.channel >= 0) sum += peak(s->clip) * source_level(*s);
  }
  for (const Start& st : starts) sum += st.chunk->peak * source_level(*st.source);
  for (const Music& m : music_) sum += peak(m.clip) * music_level(m);
  scale_ = engine::mix_scale(sum);

  // Lower what plays before anything new starts, so no mixed buffer passes the ceiling.
  for (const auto& [s, t] : tracks_) {
    if (t.channel >= 0) Mix_Volume(t.channel, to_mixer_volume(source_level(*s) * scale_));
  }
  for (const Music& m : music_) Mix_Volume(m.channel, to_mixer_volume(music_level(m) * scale_));
  for (const Start& st : starts) {
    const int ch = free_channel();
    if (ch < 0) break;  // every channel busy: this clip is not heard
    Mix_Volume(ch, to_mixer_volume(source_level(*st.source) * scale_));
    if (Mix_PlayChannel(ch, st.chunk->chunk.get(), st.source->loop ? -1 : 0) != ch) continue;
    Track& t = tracks_[st.source];
    t.channel = ch;
    t.finished = false;
    channel_owner_[static_cast<std::size_t>(ch)] = st.source;
  }
}

std::size_t SdlAudio::playing_channels() const {
  std::size_t n = 0;
  for (std::size_t ch = 0; ch < channel_owner_.size(); ++ch) {
    if (channel_owner_[ch] && Mix_Playing(static_cast<int>(ch))) ++n;
  }
  return n;
}

std::string SdlAudio::music() const {
  if (music_.empty() || music_.back().leaving) return {};
  return music_.back().clip;
}

int SdlAudio::music_volume() const {
  if (music_.empty() || music_.back().leaving) return 0;
  return Mix_Volume(music_.back().channel, -1);
}

}  // namespace engine::sdl
