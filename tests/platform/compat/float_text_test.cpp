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

// Picture sizes are read from SVG text without the desktop's std::from_chars;
// the reader must take exactly what it takes, and give the same value.
TEST(FloatText, NumbersAreReadAsTheDesktopReadsThem) {
  const char* texts[] = {"180",   "12.5px", "-3cm", ".5",    "1e3 ",  "2.5E-2,", "inf",  "-nan", "0x10",
                         "-0x1",  "+1",     " 1",   "",      "-",     "px",      "1e",   "1e+",  "1e400",
                         "-1e400", "007",   "3.",   "1.2.3", "1,5",   "12%",     "9" "e-5"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string_view v(text);
    double want = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), want);
    const auto got = engine::read_double(v);
    if (r.ec != std::errc()) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->second, static_cast<std::size_t>(r.ptr - v.data()));
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got->first));
    } else {
      EXPECT_EQ(got->first, want);
    }
  }
}

TEST(FloatText, DoublesAreWrittenAsTheDesktopWritesThem) {
  const double values[] = {0.0, -0.0, 180.0, 12.5, 0.1, 1e-7, 1e22, 123456789012.0, 2.5e-300, -1.7976931348623157e308,
                           1.0 / 3.0};
  for (const double v : values) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(engine::shortest_double_text(v), std::string(buf, r.ptr));
  }
}

}  // namespace
}  // namespace taxi_test
