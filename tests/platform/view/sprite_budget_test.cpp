// What a sprite cache drops past its byte budget, without SDL: least lately
// used first, only until what is left fits; never what the frame being drawn
// uses, a raster on its way, or a step with no picture yet.

#include <gtest/gtest.h>

#include <vector>

#include "platform/view/sprite_budget.h"

namespace taxi_test {
namespace {

using engine::HeldRaster;

TEST(SpriteBudget, TheLeastLatelyUsedGoUntilTheRestFits) {
  constexpr std::uint64_t kFrame = 10;
  const struct {
    const char* name;
    std::vector<HeldRaster> held;
    std::size_t budget;
    std::vector<std::size_t> dropped;
  } cases[] = {
      {"within the budget nothing goes", {{1, 40}, {2, 40}}, 100, {}},
      {"the oldest first, and no more than needed", {{5, 40}, {2, 40}, {7, 40}, {3, 40}}, 100, {1, 3}},
      {"what this frame draws stays, even past the budget", {{kFrame, 80}, {9, 40}}, 50, {1}},
      {"a raster on its way and an empty step stay",
       {{1, 40, true, true}, {2, 40, false, false}, {3, 40}, {4, 40}}, 90, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t bytes = 0;
    for (const HeldRaster& r : c.held) bytes += r.bytes;
    EXPECT_EQ(engine::rasters_to_drop(c.held, bytes, c.budget, kFrame), c.dropped);
  }
}

}  // namespace
}  // namespace taxi_test
