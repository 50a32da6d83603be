// When a new scene is first shown, without SDL: at once when its pictures
// are made as asked for; else once nothing it draws waits for a picture, or
// after the longest wait; the first answer in a frame holds for that frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/reveal_rule.h"

namespace taxi_test {
namespace {

TEST(RevealRule, ANewSceneShowsWhenItsPicturesAreReadyOrItWaitedLongEnough) {
  struct Ask {
    double at;             // seconds after the scene loaded
    std::size_t unready;   // drawings still without their picture
    bool shown;
  };
  const struct {
    const char* name;
    bool pictures_come_later;
    std::vector<Ask> frames;  // one ask a frame
  } cases[] = {
      {"pictures made as asked for: shown at once", false, {{0.0, 3, true}}},
      {"held while pictures are missing, shown once they are all there", true,
       {{0.0, 3, false}, {0.1, 1, false}, {0.15, 0, true}, {0.2, 2, true}}},
      {"shown after the longest wait even with pictures missing", true, {{0.1, 3, false}, {0.29, 3, false}, {0.31, 3, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RevealRule rule(0.3);
    rule.scene_loaded(c.pictures_come_later, 100.0);
    EXPECT_EQ(rule.waiting(), c.pictures_come_later);
    for (const Ask& a : c.frames) {
      EXPECT_EQ(rule.may_show(a.unready, 100.0 + a.at), a.shown) << "at " << a.at;
      rule.next_frame();
    }
    EXPECT_FALSE(rule.waiting()) << "once shown, the scene waits no more";
  }
}

TEST(RevealRule, TheFirstAnswerInAFrameHoldsForThatFrame) {
  engine::RevealRule rule(0.3);
  rule.scene_loaded(true, 0.0);
  EXPECT_FALSE(rule.may_show(2, 0.05));
  EXPECT_FALSE(rule.may_show(0, 0.06)) << "the frame's picture was decided held";
  rule.next_frame();
  EXPECT_TRUE(rule.may_show(0, 0.07));
}

}  // namespace
}  // namespace taxi_test
