// Floats in log lines are the same bytes on the desktop and in the browser:
// shortest digits, laid out as the desktop's std::to_chars lays them out.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/compat/float_text.h"

namespace taxi_test {
namespace {

std::string desktop_text(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

float from_bits(std::uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(FloatText, LayoutIsFixedUnlessTheExponentFormIsShorter) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {45.0f, "45"},          {12.5f, "12.5"},        {0.1f, "0.1"},
      {-0.25f, "-0.25"},      {1920.0f, "1920"},      {10000.0f, "10000"},  // a tie stays fixed
      {100000.0f, "1e+05"},   {1e10f, "1e+10"},       {123456790.0f, "123456792"},
      {0.001f, "0.001"},      {0.0001f, "1e-04"},     {1.5e-7f, "1.5e-07"},
      {3.4e38f, "3.4e+38"},   {1e-45f, "1e-45"},      {1.17549435e-38f, "1.1754944e-38"},
      {0.0f, "0"},            {-0.0f, "-0"},          {16777216.0f, "16777216"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::shortest_float_text(c.value), c.text) << c.text;
    EXPECT_EQ(engine::shortest_float_text(c.value), desktop_text(c.value)) << c.text;
  }
}

// A spread of bit patterns over every exponent, subnormals included: each
// must read back as the same float and match the desktop's bytes.
TEST(FloatText, MatchesTheDesktopAcrossTheWholeRange) {
  int checked = 0;
  for (std::uint64_t bits = 1; bits < 0x1'0000'0000ull; bits += 40'009) {
    const float v = from_bits(static_cast<std::uint32_t>(bits));
    if (std::isnan(v)) continue;
    const std::string text = engine::shortest_float_text(v);
    ASSERT_EQ(text, desktop_text(v)) << "bits " << bits;
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    ++checked;
  }
  EXPECT_GT(checked, 100'000);
}

}  // namespace
}  // namespace taxi_test
