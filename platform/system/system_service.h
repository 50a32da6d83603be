#pragma once
// What the game asks of the device: keep the screen awake, open a web
// address, quit. Headless runs record the requests so tests see them; a
// window backend derives from this, calls the base to record, and carries
// out what was accepted.
//
// Web addresses come from scene data and project settings, so only http,
// https and file addresses are opened; anything else is refused and logged.

#include <string>
#include <vector>

#include "platform/object/service.h"

namespace engine {

class Engine;
class Log;

class SystemService : public Service {
 public:
  struct Request {
    enum class Kind { KeepAwake, OpenUrl, Quit } kind;
    std::string url;  // OpenUrl: the address; KeepAwake: "on" or "off"
  };

  virtual void keep_screen_awake(bool on);
  // Logs every address asked for as "[system] open address: URL" (escaped,
  // one line) and records an accepted one; a refused one is then logged as
  // an engine error and counted. A backend calls this and opens the address
  // only if is_web_address(url).
  virtual void open_url(const std::string& url);
  virtual void quit();
  // Ends the run's loop as a quit does, without counting as the game's own
  // request (the autoplay's end, a bounded window run).
  void end_run() { quit_ = true; }

  // Refusals go to this log; add_engine_services sets the engine's.
  void set_log(Log* log) { log_ = log; }

  const std::vector<Request>& requests() const { return requests_; }
  bool screen_kept_awake() const { return awake_; }
  bool quit_requested() const { return quit_; }
  const std::vector<std::string>& refused_urls() const { return refused_; }

  // An absolute http or https address with a host, or a file address with an
  // absolute path, without spaces, quotes or control characters: the only
  // kind handed to the system browser.
  static bool is_web_address(const std::string& url);

 protected:
  std::vector<Request> requests_;
  bool awake_ = false;
  bool quit_ = false;
  std::vector<std::string> refused_;
  Log* log_ = nullptr;
};

// The engine's system service; every engine built by add_engine_services has one.
SystemService& system_service(Engine& engine);

}  // namespace engine
