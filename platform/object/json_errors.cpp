#include "platform/object/json_errors.h"

#include <fstream>
#include <optional>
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

// The byte where lists and objects first nest deeper than kMaxJsonDepth, if
// they do. Brackets inside strings do not count; malformed text is left to
// the parser, which stops there anyway.
std::optional<std::size_t> too_deep_at(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}
}  // namespace

nlohmann::json parse_json_text(std::string_view text, const std::string& label) {
  if (const auto at = too_deep_at(text)) {
    throw std::runtime_error(label + ":" + position_of(text, *at) + ": lists and objects nest deeper than " +
                             std::to_string(kMaxJsonDepth) + " levels");
  }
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
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("number overflow parsing '1e400'"):
    // the message quotes it, which finds its first place in the text.
    const std::string msg = e.what();
    const auto open = msg.find('\'');
    const auto close = open == std::string::npos ? open : msg.find('\'', open + 1);
    if (close == std::string::npos) throw std::runtime_error(label + ": " + msg);
    const std::string number = msg.substr(open + 1, close - open - 1);
    const auto at = text.find(number);
    const std::string where = at == std::string_view::npos ? label : label + ":" + position_of(text, at);
    throw std::runtime_error(where + ": number out of range: " + number);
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
