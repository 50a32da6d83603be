#include "platform/object/json_errors.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
std::string position_of(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}
}  // namespace

nlohmann::json parse_json_text(std::string_view text, const std::string& label) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's byte counts the character it stopped at; point at it.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    std::string msg = e.what();
    if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
    // Our own prefix already says where.
    msg = std::regex_replace(msg, std::regex(" at line [0-9]+, column [0-9]+"), "");
    throw std::runtime_error(label + ":" + position_of(text, at) + ": malformed JSON: " + msg);
  }
}

nlohmann::json parse_json_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_json_text(ss.str(), file.string());
}

}  // namespace engine
