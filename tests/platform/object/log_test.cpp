// Numbers in log lines: decimal integers and floats in their shortest form.

#include <gtest/gtest.h>

#include "platform/object/log.h"

namespace taxi_test {
namespace {

// Compares the text made from numbers and booleans with exact strings, then checks that messages
// and errors share one ordered list while errors are also counted apart.
TEST(LogFormat, NumbersInTheirShortestForm) {
  EXPECT_EQ(engine::fmt(45.0f), "45");
  EXPECT_EQ(engine::fmt(12.5f), "12.5");
  // 0.1f is stored as roughly 0.10000000149; the shortest text that reads back as the same float
  // is 0.1.
  EXPECT_EQ(engine::fmt(0.1f), "0.1");
  EXPECT_EQ(engine::fmt(-3), "-3");
  EXPECT_EQ(engine::fmt(2147483647), "2147483647");
  EXPECT_EQ(engine::fmt_bool(true), "True");
  EXPECT_EQ(engine::fmt_bool(false), "False");
}

TEST(Log, EngineErrorsCarryADistinctPrefix) {
  engine::Log log;
  log.message("count= 1");
  log.error("something missing");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1], "[engine error] something missing");
  EXPECT_EQ(log.error_count(), 1u);
  EXPECT_EQ(log.errors(), std::vector<std::string>{"[engine error] something missing"});
}

}  // namespace
}  // namespace taxi_test
