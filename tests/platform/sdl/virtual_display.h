#pragma once
// A virtual X display of a window test's own (Xvfb on a free display
// number), with or without a window manager (openbox), read back pixel by
// pixel from its root window. Programs started with `spawn` see it as their
// DISPLAY; everything started here ends with it.

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace taxi_test {

struct ScreenShot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, rows from the top
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
  friend std::ostream& operator<<(std::ostream& os, const PixelBox& b) {
    return os << b.w << "x" << b.h << " at (" << b.x << ", " << b.y << ")";
  }
};

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height, bool with_window_manager);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the display (and its manager) came up; else what went wrong.
  const std::string& problem() const { return problem_; }
  const std::string& name() const { return name_; }  // ":N"

  // Starts a program with this display; its process id, or -1.
  pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {});
  // Ends a program started by `spawn` with SIGTERM (SDL turns it into a quit)
  // or another signal, waiting up to `seconds`: its exit status, or -1 when a
  // signal ended it or it did not end (then it is killed).
  int end(pid_t pid, double seconds, int signal = SIGTERM);
  // Runs a program with this display to its end; its exit status, or -1.
  int run(const std::vector<std::string>& args);

  ScreenShot shot() const;
  // The client area of the first top-level window with this title, in root
  // pixels; w is 0 when there is none.
  PixelBox window_box(const std::string& title) const;
  // The X window with this title, or 0.
  unsigned long find_window(const std::string& title) const;
  // That window is mapped and on screen.
  bool is_viewable(const std::string& title) const;

 private:
  void stop(pid_t& pid);
  std::string problem_;
  std::string name_;
  Display* x_ = nullptr;
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::vector<pid_t> children_;
};

// The smallest box holding every pixel of this colour, and how many there are.
PixelBox box_of(const ScreenShot& shot, std::uint32_t rgb, long* count = nullptr);

}  // namespace taxi_test
