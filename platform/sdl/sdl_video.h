#pragma once
// SDL's video subsystem, started for as long as this object lives.

#include <string>

namespace engine::sdl {

class SdlVideo {
 public:
  enum class Kind { Display, Offscreen };
  // Offscreen: SDL's offscreen driver, no display needed. Display: the
  // desktop's driver; `has_display()` is false when SDL found none.
  explicit SdlVideo(Kind kind);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok() const { return ok_; }
  bool has_display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  bool display_ = false;
  std::string error_;
};

}  // namespace engine::sdl
