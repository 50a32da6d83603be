#include "platform/system/system_service.h"

#include "platform/object/engine.h"

namespace engine {

void SystemService::keep_screen_awake(bool on) {
  awake_ = on;
  requests_.push_back({Request::Kind::KeepAwake, on ? "on" : "off"});
}

void SystemService::open_url(const std::string& url) { requests_.push_back({Request::Kind::OpenUrl, url}); }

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
