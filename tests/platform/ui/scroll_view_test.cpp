// The parts scroller: entries stack from the content's top edge and close up
// when one goes, the content's height never drops below 0, and the scroll
// range always reaches the last entry.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/object/engine.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// The content is 600 high and centred at y = 100, so its top edge lies at 400. Four entries at a
// spacing of 150 fill it exactly. They all begin at y = 0, so any stacking seen in a test is the
// layout's work.
constexpr const char* kScroller = R"({"objects": [
  {"id": "view", "components": [{"type": "UiRect", "size": [300, 400]},
                                {"type": "ScrollView", "content": "content", "spacing": 150}], "children": [
    {"id": "content", "position": [0, 100, 0], "components": [{"type": "UiRect", "size": [300, 600]}], "children": [
      {"id": "e0", "position": [10, 0, 0]}, {"id": "e1", "position": [10, 0, 0]},
      {"id": "e2", "position": [10, 0, 0]}, {"id": "e3", "position": [10, 0, 0]}]}]}
]})";

// Local y of each entry, in the order asked for, so expected lists read from top to bottom.
std::vector<float> heights(TestWorld& w, std::initializer_list<const char*> ids) {
  std::vector<float> out;
  for (const char* id : ids) out.push_back(w.object(id).local_position().y);
  return out;
}

TEST(ScrollView, EntriesStackFromTheTopAndCloseUpWhenOneIsDestroyedOrHidden) {
  TestWorld w;
  w.load(kScroller);
  w.frames(1);
  // The content's top is 300 above its centre; the first entry sits half a spacing below it at
  // 225, and each next one 150 lower.
  EXPECT_EQ(heights(w, {"e0", "e1", "e2", "e3"}), (std::vector<float>{225, 75, -75, -225}));
  EXPECT_EQ(w.object("e2").local_position().x, 10.0f);
  w.engine().destroy(w.object("e1"));
  w.frames(1);
  EXPECT_EQ(heights(w, {"e0", "e2", "e3"}), (std::vector<float>{225, 75, -75}));
  // A hidden entry gives up its place like a destroyed one, but gets it back in the original order
  // when shown.
  w.object("e0").set_active(false);
  w.frames(1);
  EXPECT_EQ(heights(w, {"e2", "e3"}), (std::vector<float>{225, 75}));
  w.object("e0").set_active(true);
  w.frames(1);
  EXPECT_EQ(heights(w, {"e0", "e2", "e3"}), (std::vector<float>{225, 75, -75}));
}

TEST(ScrollView, ShrinkingContentKeepsItsTopAndNeverGoesBelowZero) {
  TestWorld w;
  w.load(kScroller);
  w.frames(1);
  auto& rect = w.component<engine::UiRect>("content");
  // The height falls to 450, so the centre moves up to 175 to hold the top at 400, and the first
  // entry lies at 225 - 75 = 150.
  rect.set_size({rect.size.x, rect.size.y - 150});
  w.frames(1);
  EXPECT_EQ(rect.size.y, 450.0f);
  EXPECT_EQ(w.object("content").local_position().y + rect.size.y / 2, 400.0f) << "top edge stays";
  EXPECT_EQ(w.object("e0").local_position().y, 150.0f);
  // Five more cuts ask for 450 - 750 = -300; set_size stops at 0 without waiting for a frame.
  for (int i = 0; i < 5; ++i) rect.set_size({rect.size.x, rect.size.y - 150});
  EXPECT_EQ(rect.size.y, 0.0f);
  // A direct write bypasses set_size, so this value is corrected only by the next frame's layout.
  rect.size.y = -50;  // written directly
  w.frames(1);
  EXPECT_EQ(rect.size.y, 0.0f);
}

TEST(ScrollView, ContentShrunkBeforeTheFirstFrameKeepsTheTopOfTheSceneData) {
  TestWorld w;
  w.load(kScroller);
  auto& rect = w.component<engine::UiRect>("content");
  // The size changes before any layout has run, yet the top must still come from the scene's 600
  // high content. At 300 high, the first entry is at 150 - 75 = 75.
  rect.set_size({rect.size.x, rect.size.y - 300});
  w.frames(1);
  EXPECT_EQ(w.object("content").local_position().y + rect.size.y / 2, 400.0f);
  EXPECT_EQ(heights(w, {"e0", "e1"}), (std::vector<float>{75, -75}));
}

TEST(ScrollView, ScrollRangeReachesEveryEntryAndADisabledViewDoesNotScroll) {
  TestWorld w;
  w.load(kScroller);
  w.frames(1);
  auto& view = w.component<engine::ScrollView>("view");
  EXPECT_EQ(view.max_scroll(), 200.0f);  // 600 of content in a 400 view
  // Far past the range, so the offset stops at 200 and the content rises from y = 100 to 300.
  view.scroll_by(1000);
  EXPECT_EQ(view.scroll_offset(), 200.0f);
  EXPECT_EQ(w.object("content").local_position().y, 300.0f);
  // The content shrinks to nothing, the entries still need 600 units.
  w.component<engine::UiRect>("content").set_size({300, 0});
  w.frames(1);
  EXPECT_EQ(view.max_scroll(), 200.0f);
  // Three entries need 450 units, which leaves 450 - 400 = 50 to scroll even though the content's
  // own height is 0.
  w.engine().destroy(w.object("e3"));
  w.frames(1);
  EXPECT_EQ(view.max_scroll(), 50.0f);
  EXPECT_EQ(view.scroll_offset(), 50.0f) << "clamped to the new range";
  view.set_enabled(false);
  view.scroll_by(-50);
  EXPECT_EQ(view.scroll_offset(), 50.0f);
  view.set_enabled(true);
  view.scroll_by(-500);
  EXPECT_EQ(view.scroll_offset(), 0.0f);
  // NaN fails every comparison and can slip through a plain clamp, so it is checked on its own:
  // the offset must stay a usable number.
  view.scroll_by(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(view.scroll_offset(), 0.0f);
}

// The pointer system drags the content itself; a later close-up keeps that.
TEST(ScrollView, ClosingUpKeepsWhereTheContentWasDragged) {
  TestWorld w;
  w.load(kScroller);
  w.frames(1);
  engine::SceneObject& content = w.object("content");
  // The offset follows the content's position: 220 is 120 above the 100 it had in the scene data.
  content.set_local_position({0, 220, 0});
  auto& view = w.component<engine::ScrollView>("view");
  EXPECT_EQ(view.scroll_offset(), 120.0f);
  w.engine().destroy(w.object("e0"));
  w.component<engine::UiRect>("content").set_size({300, 450});
  w.frames(1);
  EXPECT_EQ(view.scroll_offset(), 50.0f) << "120 was past the new range of 450 - 400";
  // The top edge at rest is 400, and the clamped offset of 50 raises it to 450.
  EXPECT_EQ(content.local_position().y + 450 / 2, 450.0f);
  EXPECT_EQ(w.object("e1").local_position().y, 150.0f);
}

TEST(ScrollView, LayoutLeavesADraggedEntryAloneWhileNothingChanges) {
  TestWorld w;
  w.load(kScroller);
  w.frames(1);
  // Layout places entries again after a change such as a removal or a new size, not in every
  // frame; otherwise an entry being dragged would snap back.
  w.object("e2").set_local_position({500, 500, 0});
  w.frames(3);
  EXPECT_EQ(w.object("e2").local_position().y, 500.0f);
}

// The wash and fuel bars step their fill by the frame time over a wait that
// may be 0: the step is then infinite.
TEST(UiImage, FillAmountStaysWithinZeroAndOneAndNeverBecomesNaN) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "bar", "components": [{"type": "UiImage", "fill_amount": 0.25}]},
                         {"id": "odd", "components": [{"type": "UiImage", "fill_amount": 3}]}]})");
  auto& bar = w.component<engine::UiImage>("bar");
  // A variable, so that the divisions below yield infinity and NaN at run time as the bars' own
  // step would.
  const float zero = 0.0f;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float step, expect;
  };
  // Each step adds to the previous result: 0.25 + 0.5 = 0.75, then infinity gives 1, NaN also
  // counts as full, minus infinity gives 0, and 0.1 shows that the bar still works afterwards.
  for (const Case c : {Case{0.5f, 0.75f}, Case{1.0f / zero, 1.0f}, Case{zero / zero, 1.0f}, Case{-inf, 0.0f},
                       Case{0.1f, 0.1f}}) {
    bar.set_fill_amount(bar.fill_amount() + c.step);
    EXPECT_EQ(bar.fill_amount(), c.expect) << c.step;
    EXPECT_FALSE(std::isnan(bar.fill_amount()));
  }
  EXPECT_EQ(w.component<engine::UiImage>("odd").fill_amount(), 1.0f) << "scene data past 1 is used as 1";
}

TEST(UiText, TextComesFromSceneData) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "coins", "components": [{"type": "UiText", "text": "120", "font_size": 60}]}]})");
  EXPECT_EQ(w.component<engine::UiText>("coins").text, "120");
  EXPECT_EQ(w.component<engine::UiText>("coins").font_size, 60.0f);
}

}  // namespace
}  // namespace taxi_test
