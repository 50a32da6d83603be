/*
 * Turns calls into state flags and an ordered list of requests; nothing here acts on the device.
 * An address must first pass a check on its text alone, and a refused one goes to a separate list
 * instead.
 */
#include "platform/system/system_service.h"

#include <algorithm>

#include "platform/object/engine.h"

namespace engine {

void SystemService::keep_screen_awake(bool on) {
  awake_ = on;
  requests_.push_back({Request::Kind::KeepAwake, on ? "on" : "off"});
}

bool SystemService::is_web_address(const std::string& url) {
  std::string lower;
  for (const char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::size_t host = 0;
  if (lower.rfind("https://", 0) == 0) {
    host = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    host = 7;
  } else if (lower.rfind("file:///", 0) == 0) {
    // The game's own shipped pages: an absolute path on this machine, no host.
    if (url.size() <= 8) return false;
  } else {
    return false;
  }
  if (host && (url.size() <= host || url[host] == '/' || url[host] == '.' || url[host] == ':')) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and count as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`';
  });
}

void SystemService::open_url(const std::string& url) {
  // The log escapes what the address holds, so it stays one line.
  if (log_) log_->message("[system] open address: " + url);
  if (!is_web_address(url)) {
    refused_.push_back(url);
    if (log_) log_->error("open a web address: refused '" + url + "' (only http://, https:// and file:/// addresses open)");
    return;
  }
  requests_.push_back({Request::Kind::OpenUrl, url});
}

void SystemService::quit() {
  quit_ = true;
  requests_.push_back({Request::Kind::Quit, {}});
}

SystemService& system_service(Engine& engine) {
  SystemService* s = engine.service<SystemService>();
  if (!s) throw StepFailure("the engine has no system service");
  return *s;
}

}  // namespace engine
