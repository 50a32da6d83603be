/*
 * Records, frame by frame, what would have been shown and heard. play_sounds matches the tracks
 * kept per audio source against the engine's current objects, gives sounding sources a channel,
 * then settles the music and rebuilds the channel volumes that channel_volume reads. opened has
 * something to report only after system_service has made the service it looks at.
 */
#include "platform/headless_backend.h"

#include <set>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/frame_list.h"
#include "platform/system/system_service.h"

namespace engine {

bool HeadlessBackend::present(Engine& engine, FrameList& frame) {
  ++presented_.frames;
  presented_.scene = engine.scene_name();
  presented_.items = frame.items(engine).size();
  presented_.hit_entries = frame.hits(engine).size();
  return true;
}

int HeadlessBackend::free_channel() const {
  std::set<int> used;
  for (const auto& [s, t] : tracks_) used.insert(t.channel);
  // The lowest number not in use is taken: with 1 and 3 used the answer is 2. Silent tracks put -1
  // in the set, which this search never meets.
  int ch = kMusicChannel + 1;
  while (used.count(ch)) ++ch;
  return ch;
}

void HeadlessBackend::play_sounds(Engine& engine) {
  AudioSystem* system = engine.service<AudioSystem>();
  // A pause leaves tracks, volumes and ducking as they were, so several replays during it show up
  // afterwards as one changed play count and one record.
  if (paused_ || !system) return;
  const SoundManifest& manifest = system->manifest(engine);
  auto keep = [&](Played p) {
    played_.push_back(std::move(p));
    if (played_.size() > kKeptPlays) played_.pop_front();
  };
  std::set<const AudioSource*> seen;
  for (const auto& o : engine.objects()) {
    for (const AudioSource* s : o->get_all<AudioSource>()) {
      seen.insert(s);
      Track& t = tracks_[s];
      // A new map entry has an empty life, which also counts as expired, so it is filled in here
      // too.
      if (t.life.expired()) t = Track{s->weak_from_this()};  // a new source where a freed one was
      if (!(s->is_heard() && s->is_live() && !s->clip.empty())) {
        t.channel = -1;
        continue;
      }
      const float volume = source_level(s->volume, system->level(manifest.kind_of(s->clip)));
      // Started, or played again while playing: from the start.
      if (t.channel < 0 || s->play_count() != t.plays) {
        if (t.channel < 0) t.channel = free_channel();
        t.plays = s->play_count();
        keep({s->clip, t.channel, volume, s->loop});
      }
    }
  }
  // The keys are raw pointers, so dead ones must go before the volume loop below reads through
  // them.
  std::erase_if(tracks_, [&](const auto& e) { return !seen.count(e.first) || e.second.life.expired(); });

  const std::string wanted = manifest.music_for(engine.scene_name());
  const AudioSource* speaker = system->speaker();
  duck_.follow(speaker != nullptr, engine.clock().delta());
  // Music that stays the same across a scene change carries on without a second record.
  if (wanted != music_) {
    music_ = wanted;
    if (!wanted.empty()) keep({wanted, kMusicChannel, duck_.music_level(system->level(ClipKind::music), 1.0f), true});
  }
  volumes_.clear();
  if (!music_.empty()) volumes_[kMusicChannel] = duck_.music_level(system->level(ClipKind::music), 1.0f);
  for (const auto& [s, t] : tracks_) {
    if (t.channel >= 0) volumes_[t.channel] = source_level(s->volume, system->level(manifest.kind_of(s->clip)));
  }
}

float HeadlessBackend::channel_volume(int channel) const {
  const auto it = volumes_.find(channel);
  return it == volumes_.end() ? 0.0f : it->second;
}

std::unique_ptr<SystemService> HeadlessBackend::system_service(Log& log) {
  auto service = std::make_unique<SystemService>();
  service->set_log(&log);
  system_ = service.get();
  return service;
}

std::vector<std::string> HeadlessBackend::opened() const {
  std::vector<std::string> out;
  if (!system_) return out;
  for (const auto& r : system_->requests()) {
    if (r.kind == SystemService::Request::Kind::OpenUrl) out.push_back(r.url);
  }
  return out;
}

}  // namespace engine
