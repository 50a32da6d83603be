/*
 * Takes lines of text, keeps them in memory and copies them to an optional stream. Messages and
 * errors both end in add, which escapes a line before echoing and storing it, so the two outputs
 * match. Errors also raise a counter, which clear resets along with the lines.
 */
#include "platform/object/log.h"

#include <algorithm>
#include <ostream>

#include "platform/compat/float_text.h"

namespace engine {

namespace {

bool is_control(char ch) {
  // Without the cast, a signed char holding a UTF-8 byte of 0x80 or more would be negative and
  // count as a control character.
  const auto c = static_cast<unsigned char>(ch);
  return c < 0x20 || c == 0x7f;
}

}  // namespace

void Log::add(std::string line) {
  if (std::any_of(line.begin(), line.end(), is_control)) line = escape_controls(line);
  if (echo_) *echo_ << line << '\n' << std::flush;
  if (capacity_ && lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
  lines_.push_back(std::move(line));
}

void Log::message(const std::string& line) { add(line); }

void Log::error(const std::string& line) {
  ++error_count_;
  add(kEngineErrorPrefix + line);
}

// Searches the lines still held, so it can return fewer than error_count_ once old lines have been
// dropped.
std::vector<std::string> Log::errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.rfind(kEngineErrorPrefix, 0) == 0) out.push_back(l);
  }
  return out;
}

void Log::clear() {
  lines_.clear();
  error_count_ = 0;
}

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (!is_control(ch)) {
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto c = static_cast<unsigned char>(ch);
      out += "\\x";
      // High half first: byte 0x1b gives 1, then b, so the text reads \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string fmt(int v) { return std::to_string(v); }
std::string fmt(long long v) { return std::to_string(v); }

std::string fmt(float v) { return shortest_float_text(v); }

std::string fmt_bool(bool v) { return v ? "True" : "False"; }

}  // namespace engine
