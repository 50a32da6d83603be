// Timed routines and delayed calls: waits measured from when the previous wait
// was due, routines ending with their object, delayed calls surviving a hide.

#include <gtest/gtest.h>

#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// One routine that waits `waits` times for `seconds` each, run at 60 frames per second.
struct WaitCase {
  int waits;
  float seconds;
  int frames;  // from the call to the frame the routine ends in
};

TEST(Routines, WaitsDoNotDrift) {
  // The 201 waits expose drift: 201 x 0.08 s is 16.08 s, or 964.8 frames, so the routine ends in
  // frame 965. If each wait of 4.8 frames were rounded up to 5 on its own, it would take 1005. A
  // wait of 0 still ends one frame later, not inside the call.
  const WaitCase cases[] = {{1, 1.5f, 90}, {201, 0.08f, 965}, {3, 0.5f, 90}, {1, 0.0f, 1}};
  for (const auto& c : cases) {
    TestWorld w;
    w.load(R"({"objects": [{"id": "p", "name": "P", "components": [{"type": "Probe"}]}]})");
    w.frames(1);
    Probe& p = w.component<Probe>("p");
    p.number = c.waits;
    p.amount = c.seconds;
    w.take_log();
    w.engine().call_action(p, "begin_waits");
    // Stopping one frame short shows the routine is not early; the single frame after it shows it
    // is not late.
    w.frames(c.frames - 1);
    EXPECT_TRUE(w.take_log().empty()) << c.waits << " x " << c.seconds;
    w.frames(1);
    // The frame number is one higher than the count because a frame had already run before the
    // call.
    EXPECT_EQ(w.take_log(), (Lines{"waits done P at frame " + std::to_string(1 + c.frames)}))
        << c.waits << " x " << c.seconds;
  }
}

TEST(Routines, EndWhenTheObjectIsHiddenOrDestroyedOrTheSceneUnloads) {
  TestWorld w;
  w.add_scene("Other", R"({"objects": []})");
  w.load(R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "Probe", "number": 1, "amount": 1}]},
    {"id": "b", "name": "B", "components": [{"type": "Probe", "number": 1, "amount": 1}]},
    {"id": "c", "name": "C", "components": [{"type": "Probe", "number": 1, "amount": 1}]},
    {"id": "d", "name": "D", "components": [{"type": "Probe", "number": 1, "amount": 1}]}
  ]})");
  w.frames(1);
  // Each routine is one wait of 1 s, so all would end in frame 61 if nothing happened to their
  // objects.
  for (const char* id : {"a", "b", "c", "d"}) w.engine().call_action(w.component<Probe>(id), "begin_waits");
  // Two routines on one component run independently.
  w.engine().call_action(w.component<Probe>("d"), "begin_waits");
  w.object("a").set_active(false);
  w.object("a").set_active(true);  // shown again: the routine stays ended
  w.engine().destroy(w.object("b"));
  w.take_log();
  w.seconds(1);
  EXPECT_EQ(w.take_log(), (Lines{"waits done C at frame 61", "waits done D at frame 61", "waits done D at frame 61"}));

  // This routine is still waiting when the scene goes, so the count of 0 shows that the unload
  // ended it.
  w.engine().call_action(w.component<Probe>("c"), "begin_waits");
  w.engine().load_scene("Other");
  w.frames(1);
  EXPECT_EQ(w.engine().routines().routine_count(), 0u);
}

// Unlike a routine, a delayed call still fires while its object is hidden; only destruction
// cancels it.
TEST(DelayedCalls, SurviveAHideAndEndWithDestruction) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "Probe", "amount": 0.5}]},
    {"id": "b", "name": "B", "components": [{"type": "Probe", "amount": 0.5}]}
  ]})");
  w.frames(1);
  w.engine().call_action(w.component<Probe>("a"), "ping_later");
  w.engine().call_action(w.component<Probe>("b"), "ping_later");
  w.object("a").set_active(false);
  w.engine().destroy(w.object("b"));
  w.take_log();
  // The delay of 0.5 s is 30 frames: silent for 29, then due in the next.
  w.frames(29);
  EXPECT_TRUE(w.take_log().empty());
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"ping A"}));
}

TEST(PersistentObjects, SurviveSceneLoadsWithTheirDelayedCalls) {
  TestWorld w;
  w.add_scene("Other", R"({"objects": [{"id": "x", "name": "X"}]})");
  w.load(R"({"objects": [{"id": "keeper", "name": "Keeper", "components": [{"type": "Probe", "amount": 1}]},
                         {"id": "local", "name": "Local"}]})");
  w.frames(1);
  w.engine().keep_across_loads(w.object("keeper"));
  w.engine().call_action(w.component<Probe>("keeper"), "ping_later");
  w.engine().load_scene("Other");
  EXPECT_NE(w.engine().find_active("Local"), nullptr);  // the load waits for the end of the frame
  w.frames(1);
  EXPECT_EQ(w.engine().find_active("Local"), nullptr);
  EXPECT_NE(w.engine().find_active("X"), nullptr);
  EXPECT_NE(w.engine().find_active("Keeper"), nullptr);
  w.take_log();
  // One frame of the 1 s delay already passed during the scene load, so 59 more make up the 60.
  w.frames(59);
  EXPECT_EQ(w.take_log(), (Lines{"ping Keeper"}));
}

TEST(Random, SeededRunsRepeat) {
  engine::Random a(42), b(42), c(43);
  std::vector<int> ra, rb, rc;
  for (int i = 0; i < 20; ++i) {
    ra.push_back(a.range(0, 7));
    rb.push_back(b.range(0, 7));
    rc.push_back(c.range(0, 7));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
  for (int v : ra) EXPECT_TRUE(v >= 0 && v <= 7);
  // Both bounds are included, so equal bounds leave one possible value; with the bounds reversed
  // the first one is returned.
  EXPECT_EQ(a.range(3, 3), 3);
  EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
}  // namespace taxi_test
