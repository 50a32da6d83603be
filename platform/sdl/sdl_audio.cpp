#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;
}

struct SdlAudio::Chunk {
  ChunkPtr chunk;
};

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path sounds_dir) : engine_(engine), dir_(std::move(sounds_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine_.log().message(std::string("No audio device (") + SDL_GetError() + "): the game runs silent.");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine_.log().message(std::string("No audio device (") + Mix_GetError() + "): the game runs silent.");
    // Nothing else starts or stops SDL subsystems until this object goes, which waits for it.
    closing_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  channel_owner_.assign(kChannels, nullptr);
}

SdlAudio::~SdlAudio() {
  if (closing_.joinable()) closing_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Chunk* SdlAudio::chunk(const std::string& clip, const std::string& object) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  if (missing_.count(clip)) return nullptr;
  const std::filesystem::path rel(clip);
  bool inside = !clip.empty() && !rel.is_absolute();
  for (const auto& part : rel) inside = inside && part != "..";
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path p = dir_ / rel;
    p += ext;
    if (!inside || !std::filesystem::is_regular_file(p, ec)) continue;
    ChunkPtr c(Mix_LoadWAV(p.string().c_str()));
    if (!c) {
      engine_.log().error("AudioSource on object '" + object + "', field 'clip': " + p.string() +
                          " could not be read (" + Mix_GetError() + ")");
      break;
    }
    auto& slot = chunks_[clip];
    slot = std::make_unique<Chunk>(Chunk{std::move(c)});
    return slot.get();
  }
  if (missing_.insert(clip).second && inside) {
    engine_.log().error("AudioSource on object '" + object + "', field 'clip': no sound '" + clip + "' (looked for " +
                        (dir_ / rel).string() + ".wav and .ogg)");
  }
  return nullptr;
}

void SdlAudio::halt(Track& t, const AudioSource* owner) {
  if (t.channel >= 0 && channel_owner_[static_cast<std::size_t>(t.channel)] == owner) {
    Mix_HaltChannel(t.channel);
    channel_owner_[static_cast<std::size_t>(t.channel)] = nullptr;
  }
  t.channel = -1;
}

void SdlAudio::update(Engine& engine) {
  if (!open_) return;
  const AudioSystem* system = engine.service<AudioSystem>();
  const float master = system ? system->master_volume() : 1.0f;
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
      const bool wanted = s->is_playing() && s->is_live() && !s->clip.empty();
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
        Chunk* c = chunk(s->clip, o->name());
        if (!c) {
          t.finished = true;
          continue;
        }
        const int ch = Mix_PlayChannel(-1, c->chunk.get(), s->loop ? -1 : 0);
        t.plays = s->play_count();
        if (ch >= 0 && ch < kChannels) {
          t.channel = ch;
          channel_owner_[static_cast<std::size_t>(ch)] = s;
        }
      }
      if (t.channel >= 0) {
        const float v = std::clamp(s->volume, 0.0f, 1.0f) * master;
        Mix_Volume(t.channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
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
}

}  // namespace engine::sdl

namespace engine::sdl {

std::size_t SdlAudio::playing_channels() const {
  std::size_t n = 0;
  for (std::size_t ch = 0; ch < channel_owner_.size(); ++ch) {
    if (channel_owner_[ch] && Mix_Playing(static_cast<int>(ch))) ++n;
  }
  return n;
}

}  // namespace engine::sdl
