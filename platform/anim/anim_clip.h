#pragma once
// The clips of an animation controller, as scene data gives them: per state a
// length, whether it loops, keyframe tracks and timed events. The format is
// documented in docs/scene-format.md ("Animation controllers").

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"

namespace engine {

class SceneObject;
struct FieldReadContext;

enum class AnimProperty : std::int32_t { Position, Rotation, Scale, Alpha, Active, SpriteEnabled, CameraSize };

struct AnimKey {
  float time = 0.0f;
  Vec3 value;         // position, scale; rotation, alpha and camera size in x
  bool flag = false;  // active, sprite enabled
};

struct AnimTrack {
  AnimProperty property = AnimProperty::Position;
  bool own = true;          // the animated object itself, else `target`
  Ref<SceneObject> target;
  std::vector<AnimKey> keys;  // by time
};

struct AnimEvent {
  float time = 0.0f;
  ActionCall call;
};

struct AnimClip {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // by time
};

struct AnimStates {
  std::vector<AnimClip> clips;
  const AnimClip* find(const std::string& name) const;
};

// The custom field reader of AnimController::states; throws DataError naming
// the state, the track or event and the key at fault.
void read_anim_states(void* field, const nlohmann::json& value, FieldReadContext& ctx);

// Whether a track's property is a flag (held until the next key) or a number
// (interpolated between keys).
bool is_flag_property(AnimProperty p);

}  // namespace engine
