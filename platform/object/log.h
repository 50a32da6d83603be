#pragma once
// The engine log: component messages exactly as written, engine errors with a
// distinct prefix so tests and tools can count them.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr const char* kEngineErrorPrefix = "[engine error] ";

class Log {
 public:
  void message(const std::string& line);
  void error(const std::string& line);

  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> errors() const;
  std::size_t error_count() const { return error_count_; }
  void clear();

  // Every line is also written to this stream (standard output when headless),
  // and flushed at once: a game that is killed leaves its log up to its last line.
  void echo_to(std::ostream* out) { echo_ = out; }
  // Keeps at most this many lines in memory (0: all); long autoplays stay small.
  void set_capacity(std::size_t n) { capacity_ = n; }

 private:
  void add(std::string line);
  std::vector<std::string> lines_;
  std::size_t error_count_ = 0;
  std::size_t capacity_ = 0;
  std::ostream* echo_ = nullptr;
};

// Text from outside the game (addresses, names, paths) made safe to print on
// one line: control characters become \n, \r, \t or \xHH; the rest is kept.
// Every line the log takes goes through it.
std::string escape_controls(std::string_view text);

// Numbers as the log shows them: decimal integers, floats in shortest form.
std::string fmt(int v);
std::string fmt(long long v);
std::string fmt(float v);
std::string fmt_bool(bool v);  // "True" or "False"

}  // namespace engine
