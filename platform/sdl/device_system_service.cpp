#include "platform/sdl/device_system_service.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/object/log.h"
#include "platform/sdl/sdl_handles.h"

extern char** environ;

namespace engine::sdl {

namespace {

constexpr std::size_t kMaxUrl = 4096;

std::string printable(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    out += (c < 0x20 || c == 0x7f) ? '?' : ch;
  }
  if (s.size() > 200) out += "...";
  return out;
}

}  // namespace

std::string url_refusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrl) return "the address is too long";
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
  std::string scheme;
  for (char ch : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    return "only http, https and file addresses are opened, not '" + printable(scheme) + "'";
  }
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "the address lacks '//' after its scheme";
  if (scheme != "file" && (rest.size() == 2 || rest[2] == '/')) return "the address has no host";
  return {};
}

DeviceSystemService::DeviceSystemService(Log& log, std::vector<std::string> opener)
    : log_(log), opener_(std::move(opener)) {}

DeviceSystemService::~DeviceSystemService() { reap(); }

void DeviceSystemService::keep_screen_awake(bool on) {
  SystemService::keep_screen_awake(on);
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void DeviceSystemService::open_url(const std::string& url) {
  SystemService::open_url(url);
  reap();
  if (const std::string why = url_refusal(url); !why.empty()) {
    log_.error("not opening the address '" + printable(url) + "': " + why);
    return;
  }
  if (opener_.empty()) return;
  std::vector<std::string> args = opener_;
  args.push_back(url);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A new process with the address as one argument: no shell reads it.
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log_.error("cannot open the address '" + printable(url) + "': " + opener_[0] + " did not start (" +
               std::strerror(rc) + ")");
    return;
  }
  children_.push_back(pid);
}

void DeviceSystemService::reap() {
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::size_t DeviceSystemService::running_openers() {
  reap();
  return children_.size();
}

}  // namespace engine::sdl
