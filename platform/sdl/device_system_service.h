#pragma once
// The system service on a desktop (written in platform/sdl/desktop_backend.cpp): keeps the screen awake through SDL, opens
// addresses in the system browser and ends the window loop on quit. An
// address is handed to the opener program as one argument, never through a
// shell. Web addresses are those the engine's service accepts; local
// file:/// addresses open too. Anything else is refused and logged.

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system_service.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// Keeps the screen awake through SDL, on every platform the SDL back end
// runs on; each platform's back-end file derives its own opening of addresses.
class SdlSystemService : public SystemService {
 public:
  void keep_screen_awake(bool on) override;
};

// An absolute local file address (file:///path or file://localhost/path)
// with no spaces, control characters, quotes, backslashes or backquotes.
bool is_file_address(std::string_view url);

class DeviceSystemService : public SdlSystemService {
 public:
  // `opener` is the program and its first arguments; the address follows.
  explicit DeviceSystemService(Log& log, std::vector<std::string> opener = {"xdg-open"});
  ~DeviceSystemService() override;

  void open_url(const std::string& url) override;
  // A finished opener is reaped by the end of the frame it ended in, never left a zombie.
  void end_of_frame(Engine& engine) override;

  // The processes started to open addresses, still unreaped.
  std::size_t running_openers();

 private:
  void reap();

  Log& log_;
  std::vector<std::string> opener_;
  std::vector<int> children_;
};

}  // namespace engine::sdl
