#include "flow/web_address.h"

#include <filesystem>

#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/system/system_service.h"

namespace flow {

namespace {

// The slash counts as unreserved so that path separators survive the encoding.
bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Only plain printable text may reach the browser: no spaces, quotes or controls.
bool is_plain_https(const std::string& s) {
  for (const unsigned char c : s) {
    // Bytes from 0x7f up are refused too, so a non-ASCII letter must arrive already
    // percent-encoded.
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
      return false;
    }
  }
  return s.size() > 8;
}

}  // namespace

std::string file_url(const std::string& absolute_path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const unsigned char c : absolute_path) {
    if (is_unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The byte is unsigned, so both indexes stay within 0 to 15: a space (0x20) becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::optional<std::string> resolve_web_address(const engine::Project& project, const std::string& key,
                                               std::string& problem) {
  const std::string value = project.setting(key);
  if (value.empty()) {
    problem = "is missing or empty";
    return std::nullopt;
  }
  if (starts_with(value, "https://")) {
    if (!is_plain_https(value)) {
      problem = "'" + value + "' holds characters an address cannot hold";
      return std::nullopt;
    }
    return value;
  }
  if (value.find("://") != std::string::npos || value.find(':') != std::string::npos) {
    problem = "'" + value + "' is neither an https address nor a page under the assets folder";
    return std::nullopt;
  }
  const std::filesystem::path relative(value);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    problem = "'" + value + "' must be named relative to the assets folder";
    return std::nullopt;
  }
  // Inner steps are folded first: "docs/../a.html" becomes "a.html" and passes, while
  // "docs/../../a.html" becomes "../a.html" and is refused.
  for (const auto& part : relative.lexically_normal()) {
    if (part == "..") {
      problem = "'" + value + "' leaves the assets folder";
      return std::nullopt;
    }
  }
  std::error_code ec;
  std::filesystem::path base = std::filesystem::absolute(project.assets_dir, ec);
  if (ec) base = project.assets_dir;
  return file_url((base / relative).lexically_normal().generic_string());
}

namespace {

std::string refusal(const engine::Project& project, const std::string& key, const std::string& problem) {
  return (project.assets_dir / "project.json").string() + ": settings." + key + ": " + problem +
         "; the link opens nothing";
}

}  // namespace

std::vector<std::string> web_address_problems(const engine::Project& project) {
  std::vector<std::string> out;
  for (const char* key :
       {kMainMenuMoreGames, kMainMenuRateUs, kMainMenuPrivacy, kHomeMoreGames, kHomeRateUs, kHomePrivacy}) {
    if (!project.settings.count(key)) continue;
    std::string problem;
    if (!resolve_web_address(project, key, problem)) out.push_back(refusal(project, key, problem));
  }
  return out;
}

void open_web_address(engine::Engine& engine, const std::string& key) {
  std::string problem;
  const auto url = resolve_web_address(engine.project(), key, problem);
  if (!url) {
    engine.log().error(refusal(engine.project(), key, problem));
    return;
  }
  engine::system_service(engine).open_url(*url);
}

}  // namespace flow
