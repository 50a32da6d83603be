// Every scene the game ships passes the checker: a broken scene fails the
// build, not the child.

#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/object/project.h"
#include "platform/object/scene_checker.h"

namespace taxi_test {
namespace {

TEST(ShippedScenes, AllPassTheChecker) {
  const engine::Project project = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  ASSERT_FALSE(project.scenes.empty());
  for (const auto& problem : engine::check_project(project, taxi::game_registry())) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace taxi_test
