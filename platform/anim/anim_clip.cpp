/*
 * Turns the JSON of an animation controller's states into clips ready to play. read_anim_states
 * reads each state through read_clip, which hands tracks and events to read_track and read_event
 * and settles the length; the location text passed down the calls ends up in the error message.
 * Malformed data throws DataError, so a finished clip has tracks with at least one key, keys and
 * events in time order, and none of them past its length. AnimController counts on that order when
 * it samples and fires.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/object/engine.h"
#include "platform/object/scene_loader.h"
#include "platform/object/type_registry.h"

namespace engine {

using nlohmann::json;

namespace {

const std::vector<std::pair<const char*, AnimProperty>> kProperties = {
    {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
    {"scale", AnimProperty::Scale},       {"alpha", AnimProperty::Alpha},
    {"active", AnimProperty::Active},     {"sprite_enabled", AnimProperty::SpriteEnabled},
    {"camera_size", AnimProperty::CameraSize},
};

float number(const json& v, const std::string& what) {
  if (!v.is_number()) throw DataError(what + ": expected a number");
  const double d = v.get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
  // is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw DataError(what + ": number out of range");
  return static_cast<float>(d);
}

std::string text(const json& v, const std::string& what) {
  if (!v.is_string()) throw DataError(what + ": expected a string");
  return v.get<std::string>();
}

// Refuses a key outside the list, so that a misspelt optional field such as "lop" is reported
// instead of silently leaving the default in force.
void only_keys(const json& j, std::initializer_list<const char*> allowed, const std::string& at) {
  for (const auto& [key, v] : j.items()) {
    // The browser's compiler cannot capture a structured binding: named here.
    const auto& name = key;
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; })) {
      throw DataError(at + ": unknown field '" + key + "'");
    }
  }
}

// [x, y, z], or [x, y] with z = `z_default`.
Vec3 vector(const json& v, float z_default, const std::string& what) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) throw DataError(what + ": expected [x, y] or [x, y, z]");
  return {number(v[0], what), number(v[1], what), v.size() == 3 ? number(v[2], what) : z_default};
}

// The property decides which part of the key is filled: the whole of value for position and scale,
// value.x alone for the single numbers, flag for the switches. The rest keeps its defaults.
AnimKey read_key(const json& k, AnimProperty p, const std::string& at) {
  if (!k.is_array() || k.size() != 2) throw DataError(at + ": expected [time, value]");
  AnimKey key;
  key.time = number(k[0], at + " time");
  if (key.time < 0.0f) throw DataError(at + ": time must not be negative");
  const json& v = k[1];
  switch (p) {
    case AnimProperty::Position: key.value = vector(v, 0.0f, at); break;
    // A scale without z gets 1, so [2, 2] becomes (2, 2, 1); the 0 used for position would flatten
    // the object.
    case AnimProperty::Scale: key.value = vector(v, 1.0f, at); break;
    case AnimProperty::Rotation:
    case AnimProperty::Alpha:
    case AnimProperty::CameraSize: key.value.x = number(v, at); break;
    case AnimProperty::Active:
    case AnimProperty::SpriteEnabled:
      if (!v.is_boolean()) throw DataError(at + ": expected true or false");
      key.flag = v.get<bool>();
      break;
  }
  return key;
}

AnimTrack read_track(const json& j, FieldReadContext& ctx, const std::string& at) {
  if (!j.is_object()) throw DataError(at + ": expected {\"property\": .., \"keys\": ..}");
  only_keys(j, {"property", "object", "keys"}, at);
  AnimTrack track;
  // A missing property arrives as null and fails in text with the same message as a value of the
  // wrong type.
  const std::string name = text(j.value("property", json()), at + ".property");
  const auto it = std::find_if(kProperties.begin(), kProperties.end(), [&](const auto& e) { return name == e.first; });
  if (it == kProperties.end()) {
    std::string known;
    for (const auto& e : kProperties) known += (known.empty() ? "" : ", ") + std::string(e.first);
    throw DataError(at + ".property: unknown property '" + name + "' (one of: " + known + ")");
  }
  track.property = it->second;
  if (j.contains("object")) {
    track.own = false;
    track.target = ctx.resolve(text(j["object"], at + ".object"));
  }
  const json& keys = j.value("keys", json());
  // sample takes the first and last key without a test, so an empty list must not pass.
  if (!keys.is_array() || keys.empty()) throw DataError(at + ".keys: expected a list of [time, value] with one entry at least");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    track.keys.push_back(read_key(keys[i], track.property, at + ".keys[" + std::to_string(i) + "]"));
  }
  // Stable, so two keys at the same time keep their order in the data and make a jump: with values
  // 0 and 5 at 1 s in the middle of a track, it runs up to 0 and goes on from 5.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  return track;
}

// An event names its receiver as a button's call does.
AnimEvent read_event(const json& j, FieldReadContext& ctx, const std::string& at) {
  if (!j.is_object()) throw DataError(at + ": expected {\"time\": .., \"component\": .., \"action\": ..}");
  only_keys(j, {"time", "object", "find", "component", "action", "arg"}, at);
  AnimEvent e;
  e.time = number(j.value("time", json()), at + ".time");
  if (e.time < 0.0f) throw DataError(at + ".time: must not be negative");
  e.call.component = text(j.value("component", json()), at + ".component");
  e.call.action = text(j.value("action", json()), at + ".action");
  // Without an engine there is no registry to ask; kind and action then stay null, and the checks
  // on the names and on whether an argument is due are skipped.
  const ComponentType* kind = ctx.engine ? ctx.engine->registry().find(e.call.component) : nullptr;
  if (ctx.engine && !kind) throw DataError(at + ": unknown component type '" + e.call.component + "'");
  const ActionInfo* action = kind ? kind->action(e.call.action) : nullptr;
  if (kind && !action) throw DataError(at + ": " + e.call.component + " has no action '" + e.call.action + "'");
  if (j.contains("arg")) {
    if (action && !action->takes_int) throw DataError(at + ": " + e.call.component + "." + e.call.action + " takes no argument");
    const json& a = j["arg"];
    // Compared as 64 bits before narrowing to int, so 2147483648 is refused instead of wrapping.
    if (!a.is_number_integer() || a.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        a.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
      throw DataError(at + ".arg: expected a 32-bit integer");
    }
    e.call.arg = static_cast<int>(a.get<std::int64_t>());
  } else if (action && action->takes_int) {
    throw DataError(at + ": " + e.call.component + "." + e.call.action + " needs an integer 'arg'");
  }
  // Giving neither is accepted and leaves the call's target and find_name at their defaults.
  if (j.contains("object") && j.contains("find")) throw DataError(at + ": give 'object' or 'find', not both");
  if (j.contains("object")) e.call.target = ctx.resolve(text(j["object"], at + ".object"));
  if (j.contains("find")) e.call.find_name = text(j["find"], at + ".find");
  return e;
}

AnimClip read_clip(const std::string& name, const json& j, FieldReadContext& ctx) {
  const std::string at = "state '" + name + "'";
  if (!j.is_object()) throw DataError(at + ": expected {\"length\": .., \"loop\": .., \"tracks\": .., \"events\": ..}");
  only_keys(j, {"length", "loop", "tracks", "events"}, at);
  AnimClip clip;
  clip.name = name;
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw DataError(at + ".loop: expected true or false");
    clip.loop = j["loop"].get<bool>();
  }
  float last = 0.0f;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) throw DataError(at + ".tracks: expected a list");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
      clip.tracks.push_back(read_track(j["tracks"][i], ctx, at + ".tracks[" + std::to_string(i) + "]"));
      last = std::max(last, clip.tracks.back().keys.back().time);
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) throw DataError(at + ".events: expected a list");
    for (std::size_t i = 0; i < j["events"].size(); ++i) {
      clip.events.push_back(read_event(j["events"][i], ctx, at + ".events[" + std::to_string(i) + "]"));
      // Events are sorted only after this loop, so the latest has to be found by comparing; a
      // track's keys are already sorted, so its last key is enough.
      last = std::max(last, clip.events.back().time);
    }
    // Stable, so events at the same time fire in the order the data lists them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  if (j.contains("length")) {
    clip.length = number(j["length"], at + ".length");
    if (clip.length < 0.0f) throw DataError(at + ".length: must not be negative");
    // With a last key at 1.5 s and an event at 2 s, a stated length of 1.8 is refused, while
    // leaving length out gives 2.
    if (last > clip.length) {
      throw DataError(at + ": a key or event at " + fmt(last) + " s lies past the length " + fmt(clip.length) + " s");
    }
  } else {
    clip.length = last;
  }
  // advance moves a loop on by subtracting the length, which gets nowhere with 0; it would hold
  // such a state instead of looping it.
  if (clip.loop && clip.length <= 0.0f) throw DataError(at + ": a looping state needs a length above 0");
  return clip;
}

}  // namespace

// The pointer leads into clips and is valid only while that vector is unchanged; AnimController
// keeps it for as long as the state plays.
const AnimClip* AnimStates::find(const std::string& name) const {
  for (const auto& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool is_flag_property(AnimProperty p) { return p == AnimProperty::Active || p == AnimProperty::SpriteEnabled; }

// field must point to an AnimStates, since the cast cannot check it. The old clips are dropped
// first, so a DataError midway leaves only the states read before it.
void read_anim_states(void* field, const json& value, FieldReadContext& ctx) {
  if (!value.is_object()) throw DataError("expected an object of states by name");
  auto& states = *static_cast<AnimStates*>(field);
  states.clips.clear();
  for (const auto& [name, clip] : value.items()) states.clips.push_back(read_clip(name, clip, ctx));
}

}  // namespace engine
