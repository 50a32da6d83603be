// A child's quick tap: the press and the release reach the engine in the same
// frame. Every tap still counts, in order, through the engine's frame loop;
// a held control keeps hearing its press until the finger lifts.

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/probe.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;
using Kind = engine::PointerEvent::Kind;

// Tap has just a click action and Hold just press and release actions, so each log line points to
// one kind of moment. Tool stands outside the canvas with log_drags on, so a missing drag line
// means that no drag was sent.
constexpr const char* kButtons = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "counter", "name": "Counter", "components": [{"type": "Probe"}]},
  {"id": "tool", "name": "Tool", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "TouchLog", "log_drags": true}]},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "tap", "name": "Tap", "position": [-600, 0, 0], "components": [{"type": "UiRect", "size": [200, 100]},
      {"type": "UiButton", "click_sound": "click",
       "on_click": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 3}]}]},
    {"id": "hold", "name": "Hold", "position": [-600, 300, 0], "components": [{"type": "UiRect", "size": [200, 100]},
      {"type": "UiButton",
       "on_press": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 1}],
       "on_release": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 2}]}]}]}
]})";

// Hands over a world that has run one frame and whose log is empty, so the tests can compare whole
// logs. The caller owns it.
std::unique_ptr<TestWorld> buttons() {
  auto w = touch_world();
  w->load(kButtons);
  w->frames(1);
  w->take_log();
  return w;
}

// The pointer is up both before and after the frame, so looking at its final state would miss the
// tap. Each queued event has to be handled in turn; two taps are four events, and the second press
// must find the first one finished.
TEST(QuickTap, PressAndReleaseInOneFrameCountOnEveryTapButton) {
  struct Case {
    const char* what;
    const char* on;
    int taps;
    Lines heard;
  };
  const Case cases[] = {
      {"a tap button clicks", "Tap", 1, {"[audio] play: click", "count Counter 3"}},
      {"two taps in one frame click twice", "Tap", 2,
       {"[audio] play: click", "count Counter 3", "[audio] play: click", "count Counter 3"}},
      {"a held control hears its press, then its release", "Hold", 1, {"count Counter 1", "count Counter 2"}},
      {"a tool hears its press and its release, no drag", "Tool", 1, {"Tool pressed", "Tool released"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = buttons();
    // All the events are queued before any frame runs, so the single frame below has to deal with
    // the whole batch.
    for (int i = 0; i < c.taps; ++i) {
      push_pointer_on(w->engine(), Kind::Down, c.on);
      push_pointer_on(w->engine(), Kind::Up, c.on);
    }
    w->frames(1);
    EXPECT_EQ(w->take_log(), c.heard);
    EXPECT_FALSE(engine::pointer(w->engine()).is_down());
    // Two further frames would bring out a release, click or drag that had been put off instead of
    // handled at once.
    w->frames(2);
    EXPECT_EQ(w->take_log(), Lines{}) << "nothing more once the frame is over";
  }
}

TEST(QuickTap, TheClickSoundPlaysForATapWithinOneFrame) {
  auto w = buttons();
  push_pointer_on(w->engine(), Kind::Down, "Tap");
  push_pointer_on(w->engine(), Kind::Up, "Tap");
  w->frames(1);
  // The scene gives Tap no AudioSource, so the source was made by the tap. The table above checks
  // the log line; this checks that the source is still playing after the release in the same
  // frame.
  const auto sources = w->object("tap").get_all<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_TRUE(sources[0]->is_playing());
}

TEST(QuickTap, AHeldControlStaysHeldUntilTheFingerLifts) {
  auto w = buttons();
  pointer_frame_on(w->engine(), Kind::Down, "Hold");
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1"}));
  // Five frames without any pointer event: the hold lasts without the press being sent again, and
  // an absence of events is not taken for a release.
  w->frames(5);
  EXPECT_EQ(w->take_log(), Lines{}) << "held: no release yet";
  EXPECT_TRUE(engine::pointer(w->engine()).is_down());
  pointer_frame_on(w->engine(), Kind::Up, "Hold");
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 2"}));
}

}  // namespace
}  // namespace taxi_test
