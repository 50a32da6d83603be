#pragma once
// What the game asks of the device: keep the screen awake, open a web
// address, quit. Headless runs record the requests so tests see them; the
// window's backend carries them out.

#include <string>
#include <vector>

#include "platform/object/service.h"

namespace engine {

class Engine;

class SystemService : public Service {
 public:
  struct Request {
    enum class Kind { KeepAwake, OpenUrl, Quit } kind;
    std::string url;
  };

  virtual void keep_screen_awake(bool on);
  virtual void open_url(const std::string& url);
  virtual void quit();

  const std::vector<Request>& requests() const { return requests_; }
  bool screen_kept_awake() const { return awake_; }
  bool quit_requested() const { return quit_; }

 protected:
  std::vector<Request> requests_;
  bool awake_ = false;
  bool quit_ = false;
};

// The engine's system service; every engine built by add_engine_services has one.
SystemService& system_service(Engine& engine);

}  // namespace engine
