#pragma once
// An animation controller: named states whose clips (scene data) key the
// object's position, rotation, scale, colour alpha, active flag, sprite
// enabled and camera size, and fire events that call actions by name. A clip
// plays once (holding its last pose) or loops; its events fire once per pass.
// A disabled controller does not advance; enabled again, it resumes where it
// was. The animation service advances live controllers in the animate phase.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {

class AnimController : public Component {
 public:
  static void describe(TypeBuilder<AnimController>& t);

  std::string default_state;
  AnimStates states;

  void on_created() override;

  // Back to the default state at time 0 and the pose the object had when the
  // controller was created.
  void rebind();
  // Plays the named state from its start; an unknown name is logged and the
  // current state plays on.
  void play(const std::string& state);
  const std::string& current_state() const { return current_; }
  // Seconds into the current pass of the current state.
  double state_time() const { return time_; }
  // A state that does not loop has reached its end and holds its last pose.
  bool is_holding() const { return holding_; }

  // One step of the animation service; the frame a state begins shows its
  // first pose and fires its events at time 0.
  void advance(double dt);

 private:
  struct PoseValue {
    Ref<SceneObject> target;
    AnimProperty property;
    Vec3 value;
    bool flag = false;
  };
  void begin(const std::string& state);
  void fire_events_until(double until, std::uint64_t generation);
  void apply_pose() const;
  SceneObject* target_of(const AnimTrack& track) const;

  std::string current_;
  const AnimClip* clip_ = nullptr;
  double time_ = 0.0;
  std::size_t next_event_ = 0;
  bool holding_ = false;
  std::int64_t begun_frame_ = -1;
  std::uint64_t generation_ = 0;  // changes whenever a state begins
  std::vector<PoseValue> rest_pose_;
};

}  // namespace engine
