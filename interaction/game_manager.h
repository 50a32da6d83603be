#pragma once
// The drag origin record: where the last pressed tool was, how it was turned
// and scaled. One record for the whole run, shared by every drag component;
// it lives outside the scenes, so scene loads do not touch it.

#include <memory>

#include "platform/object/math.h"
#include "shared/run_state.h"

class GameManager {
 public:
  // The record, made on the first call.
  static GameManager& Instance();

  engine::Vec3 is_old_position;
  engine::Vec3 is_old_rotation;  // world Euler angles, degrees
  engine::Vec3 is_old_scale;     // local scale before the press changed it

  static inline std::shared_ptr<GameManager>& instance = run_state.game_manager.instance;
};
