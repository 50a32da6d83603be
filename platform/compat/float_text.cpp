#include "platform/compat/float_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

// Header-only: the browser build has no compiled fmt library to link.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace engine {
namespace {

// The shortest digits of v without leading or trailing zeros, and the power
// of ten of the first one: 1250 is {"125", 3}, 0.05 is {"5", -2}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// fmt finds the shortest digits that read back as the same float; it lays
// them out its own way, so they are read back out of its text here.
template <typename T>
Decimal shortest_digits(T magnitude) {
  const std::string text = fmt::format("{}", magnitude);
  const auto e_at = text.find('e');
  const std::string mantissa = text.substr(0, e_at);
  const int e_part = e_at == std::string::npos ? 0 : std::atoi(text.c_str() + e_at + 1);
  const auto point = mantissa.find('.');
  const int integer_digits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);

  Decimal d;
  int first = -1;  // index among all digits of the first non-zero one
  int index = 0;
  for (char c : mantissa) {
    if (c == '.') continue;
    if (c != '0' && first < 0) first = index;
    if (first >= 0) d.digits += c;
    ++index;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = integer_digits - 1 - first + e_part;
  return d;
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + string.
std::string fixed_layout(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  std::string out;
  if (d.exponent >= n - 1) {
    out = d.digits;
    out.append(static_cast<std::size_t>(d.exponent - (n - 1)), '0');
  } else if (d.exponent >= 0) {
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    out.assign(d.digits, 0, whole).append(1, '.').append(d.digits, whole);
  } else {
    out.assign("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
  }
  return out;
}

std::string exponent_layout(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out.append(1, '.').append(d.digits, 1);
  const int power = std::abs(d.exponent);
  out += d.exponent < 0 ? "e-" : "e+";
  if (power < 10) out += '0';
  out += std::to_string(power);
  return out;
}

template <typename T>
std::string shortest_text(T v) {
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return sign + "nan";
  if (std::isinf(v)) return sign + "inf";
  if (v == T{0}) return sign + "0";
  const Decimal d = shortest_digits(std::fabs(v));
  const std::string fixed = fixed_layout(d);
  const std::string exponent = exponent_layout(d);
  if (exponent.size() < fixed.size()) return sign + exponent;
  // A whole number past the shortest digits is written with its exact
  // digits, as the desktop library does: 123456792, not 123456790.
  if (d.exponent >= static_cast<int>(d.digits.size()) - 1) return sign + fmt::format("{:.0f}", std::fabs(v));
  return sign + fixed;
}

}  // namespace

std::string shortest_float_text(float v) { return shortest_text(v); }
std::string shortest_double_text(double v) { return shortest_text(v); }

std::optional<std::pair<double, std::size_t>> read_double(std::string_view text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  if (i >= text.size()) return std::nullopt;
  const auto first = static_cast<unsigned char>(text[i]);
  // strtod also takes what from_chars refuses: spaces, '+', hex.
  if (!std::isdigit(first) && first != '.' && std::tolower(first) != 'i' && std::tolower(first) != 'n') {
    return std::nullopt;
  }
  if (first == '0' && i + 1 < text.size() && std::tolower(static_cast<unsigned char>(text[i + 1])) == 'x') {
    return std::make_pair(i ? -0.0 : 0.0, i + 1);
  }
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str() || errno == ERANGE) return std::nullopt;
  return std::make_pair(value, static_cast<std::size_t>(end - copy.c_str()));
}

}  // namespace engine
