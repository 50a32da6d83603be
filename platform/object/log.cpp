#include "platform/object/log.h"

#include <ostream>

#include "platform/compat/float_text.h"

namespace engine {

void Log::add(std::string line) {
  if (echo_) *echo_ << line << '\n';
  if (capacity_ && lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
  lines_.push_back(std::move(line));
}

void Log::message(const std::string& line) { add(line); }

void Log::error(const std::string& line) {
  ++error_count_;
  add(kEngineErrorPrefix + line);
}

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

std::string fmt(int v) { return std::to_string(v); }
std::string fmt(long long v) { return std::to_string(v); }

std::string fmt(float v) { return shortest_float_text(v); }

std::string fmt_bool(bool v) { return v ? "True" : "False"; }

}  // namespace engine
