// The autoplay and the grown-ups' check on the shipped scenes: it answers the
// check in front of the consent by reading the question's words and tapping
// the keys whose labels show those digits, and it closes a check that guards
// a link, opening nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input_queue.h"
#include "platform/object/scene_object.h"
#include "platform/system/system_service.h"
#include "tests/journey/fixtures/autoplay_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

std::size_t count_starting(const Lines& lines, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(AutoplayAdultCheck, AnswersTheCheckInFrontOfTheConsent) {
  auto w = AutoplayWorld::one_scene("Loading");
  ASSERT_TRUE(w->play(30.0));
  const Lines d = w->decisions();
  EXPECT_EQ(count_starting(d, "tap GateKey"), 4u);
  EXPECT_EQ(w->settings().get_int("privacy"), 1);
  EXPECT_EQ(w->engine().scene_name(), "MainMenu");
  for (const auto& r : engine::system_service(w->engine()).requests()) {
    EXPECT_NE(r.kind, engine::SystemService::Request::Kind::OpenUrl) << r.url;
  }
  EXPECT_TRUE(w->engine().log().errors().empty());
}

TEST(AutoplayAdultCheck, ClosesACheckThatGuardsALink) {
  auto w = AutoplayWorld::one_scene("Garage");
  w->player().set_playing(false);
  w->engine().run_frames(2);
  const engine::Vec3 at = w->engine().find_active("RateButton")->world_position();
  for (const auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
    pointer_frame(w->engine(), kind, {at.x, at.y});
  }
  ASSERT_NE(w->engine().find_active("GatePanel"), nullptr);
  w->player().set_playing(true);
  ASSERT_TRUE(w->play(30.0));
  EXPECT_EQ(count_starting(w->decisions(), "tap GateClose"), 1u);
  EXPECT_EQ(count_starting(w->decisions(), "tap GateKey"), 0u);
  EXPECT_EQ(w->engine().scene_name(), "CarSelection");
  for (const auto& r : engine::system_service(w->engine()).requests()) {
    EXPECT_NE(r.kind, engine::SystemService::Request::Kind::OpenUrl) << r.url;
  }
  EXPECT_TRUE(w->engine().log().errors().empty());
}

}  // namespace
}  // namespace taxi_test
