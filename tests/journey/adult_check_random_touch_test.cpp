// A child's random tapping on the grown-ups' check of the garage corner:
// half the taps anywhere on the screen, half on one of its keys or its close
// button, until the check closes. Over 1,000 openings it lets a link through
// at most once.

#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr int kOpenings = 1000;
constexpr int kTapLimit = 200;  // per opening; a check that never closes fails

TEST(AdultCheckRandomTouch, LetsALinkThroughAtMostOnceInAThousandOpenings) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Garage");
  run.frames(2);
  std::mt19937_64 rng(15);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  int passed = 0, unclosed = 0;
  long long taps = 0;
  for (int i = 0; i < kOpenings; ++i) {
    run.tap("RateButton");
    ASSERT_TRUE(run.shows("GatePanel"));
    const std::size_t before = run.opened().size();
    int n = 0;
    for (; n < kTapLimit && run.shows("GatePanel"); ++n) {
      engine::Vec2 at{uniform(-9.6f, 9.6f), uniform(-5.4f, 5.4f)};
      if (rng() % 2 == 0) {
        const auto pick = rng() % 10;
        at = run.where(pick == 9 ? std::string("GateClose") : "GateKey" + std::to_string(pick + 1));
      }
      run.pointer(engine::PointerEvent::Kind::Down, at);
      run.pointer(engine::PointerEvent::Kind::Up, at);
    }
    taps += n;
    if (run.shows("GatePanel")) {
      ++unclosed;
      run.tap("GateClose");
    }
    if (run.opened().size() > before) ++passed;
  }
  std::cout << "random tapping passed the adult check " << passed << " time(s) in " << kOpenings << " openings ("
            << taps << " taps)\n";
  RecordProperty("passed", passed);
  EXPECT_LE(passed, 1);
  EXPECT_EQ(unclosed, 0) << "three wrong tries close the check";
  EXPECT_EQ(run.scene(), "Garage");
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

}  // namespace
}  // namespace taxi_test
