// The one pointer: what a press goes to, drag moments while held, where the
// release goes, buttons and scroll views, through the scripted pointer.

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/probe.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The id doubles as the name, so a test can tell the winner by name. The sprite part carries its
// own trailing comma, and when with_sprite is false it is empty, which keeps the component list
// valid JSON; layer and order are then ignored. No position is given, so two such objects in one
// scene overlap.
std::string sprite_object(const std::string& id, const std::string& layer, int order, bool with_sprite = true) {
  const std::string sprite = with_sprite ? R"({"type": "SpriteRenderer", "sprite": "x", "sorting_layer": ")" + layer +
                                               R"(", "order": )" + std::to_string(order) + "},"
                                         : "";
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [)" + sprite +
         R"({"type": "BoxCollider", "size": [2, 2, 1]}]})";
}

// Each case loads two overlapping objects into a fresh world and asks hit_test for the front one
// directly, with no press and no script. The point (0.5, 0.5) lies inside both shapes: the boxes
// are 2 by 2, and for the circle of radius 1 it is about 0.71 from the centre.
TEST(PointerHits, FrontmostByLayerThenOrderThenSceneOrder) {
  struct Case {
    const char* why;
    std::string first, second;
    const char* winner;
  };
  // In each pair the losing object has something in its favour where it can, so a wrong priority
  // shows: order 50 on Default must still lose to order 0 on layer1, and order 9 on Background
  // must lose to an object with no sprite at all.
  const Case cases[] = {
      {"a later layer wins over a higher order", sprite_object("a", "layer1", 0), sprite_object("b", "Default", 50), "a"},
      {"a higher order wins on one layer", sprite_object("a", "Default", 3), sprite_object("b", "Default", 2), "a"},
      {"ties go to the later object", sprite_object("a", "Default", 0), sprite_object("b", "Default", 0), "b"},
      {"no sprite counts as Default, order 0", sprite_object("a", "Background", 9), sprite_object("b", "", 0, false),
       "b"},
      {"no sprite loses to a later layer", sprite_object("a", "UI", 0), sprite_object("b", "", 0, false), "a"},
      {"a 2D collider is hit as well",
       R"({"id": "a", "name": "a", "components": [{"type": "SpriteRenderer", "sorting_layer": "layer1"},
           {"type": "PhysicsCircle", "radius": 1}]})",
       sprite_object("b", "Default", 0), "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto w = touch_world();
    w->load(R"({"objects": [)" + c.first + "," + c.second + "]}");
    auto& p = engine::pointer(w->engine());
    engine::SceneObject* hit = p.hit_test(w->engine(), {0.5f, 0.5f});
    // An ASSERT, since the next line reads the name through this pointer.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.winner);
    EXPECT_EQ(p.hit_test(w->engine(), {60.0f, 60.0f}), nullptr) << "beyond a finger's width";
  }
}

// TouchLog writes the pointer moments its object receives into the world's log. Here log_drags is
// on, so each drag leaves a line too; kUi's Part leaves it off and logs just the press and the
// release.
constexpr const char* kTool = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "tool", "name": "Tool", "position": [2, 1, 0],
   "components": [{"type": "BoxCollider"}, {"type": "TouchLog", "log_drags": true}]}
]})";

// The release is scripted at (-4, -4), far from the tool at (2, 1), so hearing it shows that a
// press stays with the object it began on and that the release is not hit-tested anew.
TEST(PointerMoments, DraggedEveryFrameWhileDownAndReleasedWherever) {
  auto w = touch_world();
  w->load(kTool);
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "world": [2.2, 1.2]},
    {"time": 0.2, "pointer": "up", "world": [-4, -4]}
  ]})");
  w->seconds(0.1);
  EXPECT_EQ(w->take_log(), (Lines{"Tool pressed"}));
  EXPECT_TRUE(engine::pointer(w->engine()).is_down());
  // A frame lasts 1/60 s, so 0.1 s is six frames. Stopping one short gives five frames of holding,
  // each with one drag, and leaves the release for the single frame below.
  w->seconds(0.1 - 1.0 / 60);
  EXPECT_EQ(w->take_log(), Lines(5, "Tool dragged")) << "the pointer did not move";
  w->frames(1);
  // The frame of the release logs no drag of its own, just as the frame of the press did not.
  EXPECT_EQ(w->take_log(), (Lines{"Tool released"}));
  EXPECT_FALSE(engine::pointer(w->engine()).is_down());
}

TEST(PointerMoments, ReleaseGoesToNothingWhenThePressedObjectOrComponentIsGone) {
  // Three ways to lose the target of a press: the object goes inactive, the object is destroyed,
  // or the object stays and just the listening component is taken off.
  for (const char* what : {"hide", "destroy", "remove"}) {
    SCOPED_TRACE(what);
    auto w = touch_world();
    w->load(kTool);
    script(*w, R"({"events": [
      {"time": 0.1, "pointer": "down", "object": "Tool"},
      {"time": 0.2, "pointer": "up"}
    ]})");
    // Stops at 0.15 s, between the press at 0.1 and the release at 0.2. The press and its drags
    // are then dropped from the log, so what appears later belongs to the time after the cut.
    w->seconds(0.15);
    w->take_log();
    auto& tool = w->object("tool");
    // Held as a std::string so that == compares the text and not two pointers. One branch runs per
    // pass, so the tool reference is not used again once the object has been destroyed.
    const std::string s = what;
    if (s == "hide") tool.set_active(false);
    if (s == "destroy") w->engine().destroy(tool);
    if (s == "remove") tool.remove(*tool.get<TouchLog>());
    w->seconds(0.1);
    // Both logs matter: the lost target must hear neither drag nor release, and losing it must not
    // be reported as an engine error either.
    EXPECT_TRUE(w->take_log().empty());
    EXPECT_TRUE(w->errors().empty());
  }
}

// Coming back does not resume a press. Each cut happens between two frames, so at the next frame
// the object looks just as it did when pressed; comparing its state then would not reveal the
// break. The second press shows that the component is not shut out for good.
TEST(PointerMoments, AComponentBackWithinThePressHearsNoMoreOfIt) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*cut)(engine::SceneObject& tool);
  };
  const Case cases[] = {
      {"hidden and shown again",
       [](engine::SceneObject& tool) {
         tool.set_active(false);
         tool.set_active(true);
       }},
      {"disabled and enabled again",
       [](engine::SceneObject& tool) {
         tool.get<TouchLog>()->set_enabled(false);
         tool.get<TouchLog>()->set_enabled(true);
       }},
      {"removed and a new one added",
       [](engine::SceneObject& tool) {
         tool.remove(*tool.get<TouchLog>());
         // The new component starts with its own settings, so log_drags has to be turned on again;
         // otherwise the drags expected from the second press would not be logged.
         tool.add<TouchLog>().log_drags = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = touch_world();
    w->load(kTool);
    script(*w, R"({"events": [
      {"time": 0.1, "pointer": "down", "object": "Tool"},
      {"time": 0.3, "pointer": "up"},
      {"time": 0.4, "pointer": "down", "object": "Tool"},
      {"time": 0.45, "pointer": "up"}
    ]})");
    w->seconds(0.15);
    w->take_log();
    c.cut(w->object("tool"));
    // Runs from 0.15 to 0.35 s, which takes in the rest of the hold and the release at 0.3 but
    // stops before the second press at 0.4.
    w->seconds(0.2);
    EXPECT_EQ(w->take_log(), Lines{}) << "dragged or released after coming back";
    w->seconds(0.1);
    // The second press lasts 0.05 s, or three frames after the one that presses: two drags, then
    // the release on the third.
    EXPECT_EQ(w->take_log(), (Lines{"Tool pressed", "Tool dragged", "Tool dragged", "Tool released"}))
        << "the next press";
  }
}

TEST(PointerMoments, PressOnNothingAndUnknownScriptedObject) {
  auto w = touch_world();
  w->load(kTool);
  // The last press has no release after it, so had the unknown name counted as a press, the
  // pointer would still be down when the test ends.
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "world": [-3, -3]},
    {"time": 0.2, "pointer": "up"},
    {"time": 0.3, "pointer": "down", "object": "Nobody"}
  ]})");
  w->seconds(0.4);
  // Only the complaint about the scripted name: the press on nothing reached nobody.
  ASSERT_EQ(w->take_log(), (Lines{"[engine error] pointer event: no active object named 'Nobody'"}));
  EXPECT_FALSE(engine::pointer(w->engine()).is_down());
}

// A canvas over the camera's view: one unit is one reference pixel.
constexpr const char* kUi = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "counter", "name": "Counter", "components": [{"type": "Probe"}]},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "button", "name": "Go", "position": [-600, 0, 0], "components": [
      {"type": "UiRect", "size": [200, 100]},
      {"type": "UiButton",
       "on_press": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 1}],
       "on_release": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 2}],
       "on_click": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 3}]}]},
    {"id": "view", "name": "View", "position": [300, 0, 0], "components": [
      {"type": "UiRect", "size": [400, 300]}, {"type": "ScrollView", "content": "content"}],
     "children": [
      {"id": "content", "name": "Content", "position": [0, -300, 0], "components": [{"type": "UiRect", "size": [400, 900]}],
       "children": [
        {"id": "part", "name": "Part", "position": [0, 400, 0], "components": [
          {"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "TouchLog"}]}]}]}]}
]})";

// The world point of a canvas pixel offset from the screen's centre.
std::string at_pixel(float x, float y) {
  // The camera's size of 5 is half its height, so 10 world units cover the 1080 reference pixels.
  // The pixel (-650, 20) becomes about (-6.02, 0.19).
  const float k = 10.0f / 1080.0f;
  return "[" + std::to_string(x * k) + ", " + std::to_string(y * k) + "]";
}

// The button spans x from -700 to -500 and y from -50 to 50. The first tap moves from (-650, 20)
// to (-560, -30) and stays inside, so it clicks; the second lets go at the screen's centre, which
// still counts as a release but not as a click.
TEST(PointerUi, ButtonCallsPressReleaseAndClickActions) {
  auto w = touch_world();
  w->load(kUi);
  w->frames(1);
  w->take_log();
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "world": )" + at_pixel(-650, 20) + R"(},
    {"time": 0.2, "pointer": "up", "world": )" + at_pixel(-560, -30) + R"(},
    {"time": 0.3, "pointer": "down", "object": "Go"},
    {"time": 0.4, "pointer": "up", "world": [0, 0]}
  ]})");
  w->seconds(0.25);
  // The args 1, 2 and 3 stand for press, release and click, so this also fixes the order: release
  // comes before click.
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1", "count Counter 2", "count Counter 3"}));
  w->seconds(0.2);
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1", "count Counter 2"})) << "released off the button: no click";
}

// Two buttons side by side: a finger that slides a few pixels across onto the
// neighbour as it lifts still taps the one it pressed; one that goes further does not.
TEST(PointerUi, ATapWhoseFingerSlidAFewPixelsOntoTheNeighbourStillClicks) {
  // Go covers x from -200 to 0 and Next from 0 to 200, so they touch at x = 0. Their click args
  // differ, 1 and 2, so the log tells which of them was clicked.
  constexpr const char* kPair = R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "counter", "name": "Counter", "components": [{"type": "Probe"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "go", "name": "Go", "position": [-100, 0, 0], "components": [{"type": "UiRect", "size": [200, 200]},
        {"type": "UiButton", "on_click": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 1}]}]},
      {"id": "next", "name": "Next", "position": [100, 0, 0], "components": [{"type": "UiRect", "size": [200, 200]},
        {"type": "UiButton", "on_click": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 2}]}]}]}
  ]})";
  // The press lands at x = -4 on Go. A slide of 8 ends at 4, already on Next, and still clicks Go;
  // a slide of 30 ends at 26 and clicks neither. Next must not click in either case, as the press
  // did not begin there.
  for (const auto& [slide, clicks] : {std::pair{8.0f, Lines{"count Counter 1"}}, std::pair{30.0f, Lines{}}}) {
    SCOPED_TRACE(slide);
    auto w = touch_world();
    w->load(kPair);
    w->frames(1);
    w->take_log();
    script(*w, R"({"events": [
      {"time": 0.1, "pointer": "down", "world": )" + at_pixel(-4, 0) + R"(},
      {"time": 0.2, "pointer": "up", "world": )" + at_pixel(-4 + slide, 0) + R"(}]})");
    w->seconds(0.3);
    EXPECT_EQ(w->take_log(), clicks);
  }
}

TEST(PointerUi, AButtonHiddenAndShownDuringItsPressNeitherReleasesNorClicks) {
  auto w = touch_world();
  w->load(kUi);
  w->frames(1);
  w->take_log();
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "object": "Go"},
    {"time": 0.2, "pointer": "up", "object": "Go"},
    {"time": 0.3, "pointer": "down", "object": "Go"},
    {"time": 0.4, "pointer": "up", "object": "Go"}
  ]})");
  w->seconds(0.15);
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1"}));
  auto& button = w->object("button");
  button.set_active(false);
  button.set_active(true);
  w->seconds(0.1);
  EXPECT_EQ(w->take_log(), Lines{}) << "released or clicked after coming back";
  w->seconds(0.2);
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1", "count Counter 2", "count Counter 3"})) << "the next press";
}

TEST(PointerUi, AButtonPlaysItsClickSoundWhenPressed) {
  auto w = touch_world();
  std::string scene = kUi;
  // The 20 is the length of the text searched for, up to and including its comma; change both
  // together or the scene stops being valid JSON. If kUi no longer holds that text, replace
  // throws.
  scene.replace(scene.find(R"({"type": "UiButton",)"), 20, R"({"type": "UiButton", "click_sound": "click",)");
  w->load(scene);
  w->frames(1);
  script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "object": "Go"}, {"time": 0.2, "pointer": "up"},
                            {"time": 0.3, "pointer": "down", "object": "Go"}]})");
  w->seconds(0.15);
  // The scene gives the button no AudioSource, so the one found here was added while the game ran.
  // The time is 0.15 s, before the release, so the sound belongs to the press and not to the
  // click.
  auto sources = w->object("button").get_all<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->clip, "click");
  EXPECT_TRUE(sources[0]->is_playing());
  w->seconds(0.2);
  EXPECT_EQ(w->object("button").get_all<engine::AudioSource>().size(), 1u) << "one source, played again";
}

TEST(PointerUi, DisabledButtonTakesNoPressAndCoversWhatIsBehind) {
  auto w = touch_world();
  // The tool's x of -5.55 is the button's -600 px in world units (-600 * 10 / 1080), which puts it
  // right behind the button.
  std::string scene = kUi;
  // A tool lying under the button must not get the press that the button refuses.
  scene.insert(scene.find(R"({"id": "canvas")"), R"({"id": "under", "name": "Under", "position": [-5.55, 0, 0],
     "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]},
  )");
  w->load(scene);
  w->frames(1);
  w->take_log();
  w->object("button").get<engine::UiButton>()->set_enabled(false);
  script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "object": "Go"}, {"time": 0.2, "pointer": "up"}]})");
  w->seconds(0.3);
  // An empty log rules out two things at once: a count from the disabled button and a press heard
  // by the tool behind it.
  EXPECT_TRUE(w->take_log().empty());
}

// Part sits 100 px above the view's centre. The pointer then moves up to 200 px, a drag that would
// shift the content if the view had taken the press; the content staying at -300 shows that it did
// not.
TEST(PointerUi, APartInsideTheScrollViewTakesThePressNotTheView) {
  auto w = touch_world();
  w->load(kUi);
  w->frames(1);
  w->take_log();
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "object": "Part"},
    {"time": 0.2, "pointer": "move", "world": )" + at_pixel(300, 200) + R"(},
    {"time": 0.3, "pointer": "up"}
  ]})");
  w->seconds(0.4);
  EXPECT_EQ(w->take_log(), (Lines{"Part pressed", "Part released"}));
  EXPECT_FLOAT_EQ(w->object("content").local_position().y, -300.0f) << "the view did not scroll";
}

TEST(PointerUi, AnEntryScrolledOutOfTheViewTakesNoPress) {
  auto w = touch_world();
  std::string scene = kUi;
  // Entries stacked 150 px apart below the first: the last lies outside the 300 px tall view.
  const std::string part = R"({"id": "part", "name": "Part", "position": [0, 400, 0], "components": [
          {"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "TouchLog"}]})";
  // The text begins with a comma because it is appended straight after Part in the content's
  // children.
  auto entry = [](const std::string& id) {
    return R"(,
        {"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "TouchLog"}]})";
  };
  scene.replace(scene.find(part), part.size(), part + entry("Near") + entry("Nearer") + entry("Far"));
  w->load(scene);
  w->frames(1);
  w->take_log();
  const engine::Vec3 far = w->object("Far").world_position();
  const engine::Vec3 view = w->object("view").world_position();
  // Half of the view's 300 px height, in world units: 150 * 10 / 1080 is about 1.39. Far's JSON
  // sets no position, so the place is measured; inside the view, the empty log below would prove
  // nothing.
  ASSERT_GT(std::abs(far.y - view.y), 150.0f * 10.0f / 1080.0f) << "the entry must lie outside the view";
  script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "object": "Far"}, {"time": 0.2, "pointer": "up"}]})");
  w->seconds(0.3);
  EXPECT_TRUE(w->take_log().empty());
}

// The press at (420, -100) is inside the view but clear of Part, which ends at x = 350, so the
// view itself takes it. The content is 900 px tall in a view of 300, which leaves it y from -300
// to 300 to move in.
TEST(PointerUi, ScrollViewDragsItsContentWithinItsEnds) {
  auto w = touch_world();
  w->load(kUi);
  w->frames(1);
  w->take_log();
  auto& content = w->object("content");
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "world": )" + at_pixel(420, -100) + R"(},
    {"time": 0.2, "pointer": "move", "world": )" + at_pixel(420, 0) + R"(},
    {"time": 0.3, "pointer": "move", "world": )" + at_pixel(420, 2000) + R"(},
    {"time": 0.4, "pointer": "move", "world": )" + at_pixel(420, -3000) + R"(},
    {"time": 0.5, "pointer": "up"}
  ]})");
  w->seconds(0.25);
  // The pointer went up 100 px, so the content went from -300 to -200. The next moves, to 2000 and
  // -3000, reach far past both ends and must stop at 300 and -300. The tolerance absorbs the
  // rounding from pixels to world units and back.
  EXPECT_NEAR(content.local_position().y, -200.0f, 0.05f);
  w->seconds(0.1);
  EXPECT_NEAR(content.local_position().y, 300.0f, 0.05f) << "bottom end: content bottom at the view's bottom";
  w->seconds(0.1);
  EXPECT_NEAR(content.local_position().y, -300.0f, 0.05f) << "top end: content top at the view's top";
  // A disabled view does not scroll.
  w->seconds(0.1);
  // By now the release at 0.5 has passed, so no drag is in progress when the view is disabled. The
  // script then repeats the first drag, the one that took the content to -200.
  w->object("view").get<engine::ScrollView>()->set_enabled(false);
  script(*w, R"({"events": [
    {"time": 0.6, "pointer": "down", "world": )" + at_pixel(420, -100) + R"(},
    {"time": 0.7, "pointer": "move", "world": )" + at_pixel(420, 0) + R"(}
  ]})");
  w->seconds(0.3);
  EXPECT_NEAR(content.local_position().y, -300.0f, 0.05f);
}

}  // namespace
}  // namespace taxi_test
