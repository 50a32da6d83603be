// The desktop's side of the SDL back end (platform_pieces.h): rasters on a
// few worker threads, addresses opened by the system's opener program, the
// font found by fontconfig. The page's side is web/web_backend.cpp.

#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/compat/jobs.h"
#include "platform/object/log.h"
#include "platform/sdl/device_system_service.h"
#include "platform/sdl/platform_pieces.h"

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

std::string match_font_file(const char* pattern_text) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  if (!pattern) {
    FcFini();
    return file;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Nothing else in the game uses fontconfig: its configuration and caches go
  // now rather than stay held (and reported as leaked) until the process ends.
  FcFini();
  return file;
}

}  // namespace

const char* default_font_file() {
  static const std::string file = match_font_file("Comic Neue:bold");
  return file.c_str();
}

std::unique_ptr<JobRunner> platform_job_runner() { return std::make_unique<ThreadJobs>(); }

std::unique_ptr<SystemService> platform_system_service(Log& log) { return std::make_unique<DeviceSystemService>(log); }

bool is_file_address(std::string_view url) {
  if (url.size() > kMaxUrl) return false;
  std::string lower;
  for (char ch : url.substr(0, 17)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::size_t path = 0;
  if (lower.rfind("file:///", 0) == 0) {
    path = 7;
  } else if (lower.rfind("file://localhost/", 0) == 0) {
    path = 16;
  } else {
    return false;
  }
  if (url.size() <= path + 1) return false;
  return std::none_of(url.begin(), url.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f || ch == '"' || ch == '\'' || ch == '\\' || ch == '`';
  });
}

DeviceSystemService::DeviceSystemService(Log& log, std::vector<std::string> opener)
    : log_(log), opener_(std::move(opener)) {
  set_log(&log);
}

DeviceSystemService::~DeviceSystemService() { reap(); }

void DeviceSystemService::open_url(const std::string& url) {
  reap();
  if (is_file_address(url)) {
    // Logged as every address asked for is, whether or not the opener then starts.
    log_.message("[system] open address: " + url);
    requests_.push_back({Request::Kind::OpenUrl, url});
  } else {
    // Records a web address, or logs and counts the refusal.
    SystemService::open_url(url);
    if (!is_web_address(url)) return;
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

void DeviceSystemService::end_of_frame(Engine&) { reap(); }

void DeviceSystemService::reap() {
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::size_t DeviceSystemService::running_openers() {
  reap();
  return children_.size();
}

}  // namespace engine::sdl
