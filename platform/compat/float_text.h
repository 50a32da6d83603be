#pragma once
// Floats as text, the same bytes on every platform: the shortest digits that
// read back as the same float, laid out fixed or with an exponent, whichever
// is shorter (fixed on a tie), whole numbers with their exact digits: the
// text std::to_chars gives on the desktop, so logs keep their bytes where that
// function is missing.

#include <string>

namespace engine {

std::string shortest_float_text(float v);

}  // namespace engine
