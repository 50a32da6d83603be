// The hands over controls that work while held (the pump, the drive button,
// the wash's held tools), in the shipped scenes through the frame loop: each
// presses and stays pressed while a ring fills under its fingertip, never a
// tap or a throb; with calm motion on it does not move at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flow/parents_settings.h"
#include "platform/object/project.h"
#include "platform/render/frame_list.h"
#include "scenes/selection_scene.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct HeldControl {
  const char* scene;
  const char* hand;
};

const HeldControl kHeld[] = {
    {"Scene1", "pump_hand"}, {"RacingScene", "drive_hand"},
    {"Scene3", "soap_hand"}, {"Scene3", "shower_hand"}, {"Scene3", "dryer_hand"},
};

// One frame of what the child sees of the hand: where it is drawn and the
// ring under its fingertip, if drawn; and where it lies on what it presses
// (a wash tool's gentle pulse carries its hand along).
struct Look {
  engine::Vec2 hand, hand_size;
  std::optional<engine::WorldBox> ring;
  engine::Vec2 on_control;
  float own_scale = 1;
};

std::optional<Look> look_now(engine::Engine& e, const engine::SceneObject& hand) {
  DrawnNow list(e);
  std::optional<Look> out;
  std::optional<engine::WorldBox> ring;
  for (const engine::DrawItem& item : list.items()) {
    const engine::WorldBox b = engine::bounds_of(item.quad);
    const engine::SceneObject* owner = item.component ? &item.component->object() : nullptr;
    if (shown_picture(item) == "ui/hand" && owner == &hand) {
      out = Look{};
      out->hand = {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
      out->hand_size = {b.max.x - b.min.x, b.max.y - b.min.y};
    } else if (shown_picture(item) == "ui/hand_ring" && owner && owner->parent() == &hand) {
      ring = b;
    }
  }
  if (out) {
    out->ring = ring;
    out->on_control = {hand.local_position().x, hand.local_position().y};
    out->own_scale = hand.local_scale().x;
  }
  return out;
}

// Three seconds of the hand, one look a frame, from when it shows.
std::vector<Look> watch(const HeldControl& c, bool calm) {
  TestWorld w;
  w.project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  if (calm) parents::set_calm_motion(w.engine(), true);
  SelectionScene::carvalue = 0;
  EXPECT_TRUE(w.engine().load_scene_now(c.scene));
  w.frames(1);
  // The road shows its hand once the taxi is dressed; the wash's held tools
  // show theirs with their step, here shown at once with every group they lie in.
  for (int f = 0; f < 600 && !w.object(c.hand).is_active_in_hierarchy(); ++f) w.frames(1);
  for (engine::SceneObject* o = &w.object(c.hand); o; o = o->parent()) o->set_active(true);
  std::vector<Look> seen;
  for (int f = 0; f < 180; ++f) {
    w.frames(1);
    const auto look = look_now(w.engine(), w.object(c.hand));
    EXPECT_TRUE(look) << "the hand is not drawn, frame " << f;
    if (!look) break;
    seen.push_back(*look);
  }
  return seen;
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The longest run of frames in which the hand stays put with the ring drawn
// under its fingertip and growing; its length in frames.
int longest_press(const std::vector<Look>& seen) {
  int best = 0, run = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const Look& a = seen[i - 1];
    const Look& b = seen[i];
    const bool still = distance(a.on_control, b.on_control) < 0.005f;
    const bool growing = a.ring && b.ring && (b.ring->max.x - b.ring->min.x) > (a.ring->max.x - a.ring->min.x);
    run = still && growing ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

TEST(HoldCue, EveryHeldControlsHandPressesAndStaysWhileARingFillsUnderItsFingertip) {
  for (const HeldControl& c : kHeld) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.hand);
    const std::vector<Look> seen = watch(c, false);
    ASSERT_EQ(seen.size(), 180u);
    EXPECT_GE(longest_press(seen), 60) << "pressed and filling for under a second";
    float travel = 0;
    for (const Look& l : seen) {
      travel = std::max(travel, distance(l.on_control, seen.front().on_control));
      EXPECT_NEAR(l.own_scale, seen.front().own_scale, 1e-4f) << "the hand throbs";
      if (!l.ring) continue;
      // Under the fingertip, (68, 14) px of the 170x200 hand.
      const engine::Vec2 tip{l.hand.x - 0.17f * l.hand_size.x / 1.7f, l.hand.y + 0.86f * l.hand_size.y / 2.0f};
      EXPECT_LT(distance({(l.ring->min.x + l.ring->max.x) / 2, (l.ring->min.y + l.ring->max.y) / 2}, tip), 0.05f);
    }
    EXPECT_GT(travel, 0.2f) << "the hand never comes down onto the control";
  }
}

TEST(HoldCue, WithCalmMotionTheHandStaysStillAndOnlyTheRingFills) {
  for (const HeldControl& c : kHeld) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.hand);
    const std::vector<Look> seen = watch(c, true);
    ASSERT_EQ(seen.size(), 180u);
    for (const Look& l : seen) EXPECT_LT(distance(l.on_control, seen.front().on_control), 0.005f);
    EXPECT_GE(longest_press(seen), 90) << "the ring fills too fast for calm motion";
  }
}

}  // namespace
}  // namespace taxi_test
