#pragma once
// Floats as text, the same bytes on every platform: the shortest digits that
// read back as the same float, laid out fixed or with an exponent, whichever
// is shorter (fixed on a tie), whole numbers with their exact digits: the
// text std::to_chars gives on the desktop, so logs keep their bytes where that
// function is missing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

std::string shortest_float_text(float v);
std::string shortest_double_text(double v);

// The number at the start of `text` as the desktop's std::from_chars reads it
// (an optional '-', digits, a point, an exponent, inf or nan; no leading space,
// '+' or hex): its value and how many characters it took. Nothing when there
// is no number there or it is out of a double's range.
std::optional<std::pair<double, std::size_t>> read_double(std::string_view text);

}  // namespace engine
