/*
 * Starts child processes on a private X server and reads the result back over one Xlib connection.
 * The constructor goes in strict order: server, display number from a pipe, connection, then the
 * optional window manager; a failure leaves its message in problem_ and the destructor still ends
 * whatever did start. Children are launched through start and ended through end_process, which
 * also reaps them. The window queries and the screenshot share the connection x_ and give empty
 * results when it is null.
 */
#include "tests/platform/sdl/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

extern char** environ;

namespace taxi_test {

namespace {

using Clock = std::chrono::steady_clock;

// Polls every 20 ms and asks once more after the deadline, so a condition met during the last
// sleep still counts and zero seconds still makes one check.
bool wait_for(double seconds, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// Copies both lists because posix_spawnp wants mutable char pointers; the copies must not change
// once their pointers are taken.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> a = args, e = env;
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (char** p = environ; *p; ++p) {
    bool replaced = false;
    // Compares up to and including the '=': "DISPLAY=:5" replaces an inherited variable by its
    // first 8 characters, so DISPLAY_X stays. Every entry therefore needs an '='.
    for (const auto& s : e) replaced = replaced || std::strncmp(*p, s.c_str(), s.find('=') + 1) == 0;
    if (!replaced) envp.push_back(*p);
  }
  for (auto& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  // The programs' own output would only clutter the test's.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

int end_process(pid_t pid, double seconds, int signal = SIGTERM) {
  // A pid of -1 or 0 must not reach kill, where it would mean many processes instead of one.
  if (pid <= 0) return -1;
  kill(pid, signal);
  int status = 0;
  pid_t done = 0;
  // waitpid gives 0 while the child runs, its pid once reaped and -1 on error, so done tells a
  // timeout from an ending.
  wait_for(seconds, [&] { return (done = waitpid(pid, &status, WNOHANG)) != 0; });
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A window manager that follows the ICCCM owns the selection WM_S plus the screen number, WM_S0 on
// screen 0.
bool manager_present(Display* d) {
  const Atom selection = XInternAtom(d, ("WM_S" + std::to_string(DefaultScreen(d))).c_str(), False);
  return XGetSelectionOwner(d, selection) != None;
}

// Searches depth first, a window before its children, because a manager may have put the client
// inside a frame window.
unsigned long find_named(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const bool match = title == name;
    XFree(name);
    if (match) return w;
  }
  Window root = 0, parent = 0, *kids = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
  unsigned long found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) found = find_named(d, kids[i], title);
  if (kids) XFree(kids);
  return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, bool with_window_manager) {
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  // -displayfd: the server picks a free display number and writes it when ready.
  server_ = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-br", "-nolisten", "tcp"},
                  {});
  // With the parent's copy of the write end closed, a server that dies gives end of file here
  // instead of a wait for the timeout.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 10 s limit applies to each byte, not to the whole number. "99" and a newline give the name
  // ":99".
  while (server_ > 0 && poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (server_ <= 0 || number.empty()) {
    problem_ = "Xvfb did not start (is the xvfb package installed? tools/install_deps.sh installs it)";
    return;
  }
  name_ = ":" + number;
  x_ = XOpenDisplay(name_.c_str());
  if (!x_) {
    problem_ = "cannot open the display " + name_;
    return;
  }
  if (with_window_manager) {
    manager_ = start({"openbox"}, {"DISPLAY=" + name_});
    if (manager_ <= 0 || !wait_for(10, [&] { return manager_present(x_); })) {
      problem_ = "openbox did not take the display (tools/install_deps.sh installs it)";
    }
  }
}

VirtualDisplay::~VirtualDisplay() {
  for (pid_t& c : children_) stop(c);
  stop(manager_);
  // Closed before the server is stopped, since Xlib by default exits the process when its
  // connection breaks.
  if (x_) XCloseDisplay(x_);
  stop(server_);
}

void VirtualDisplay::stop(pid_t& pid) {
  if (pid > 0) end_process(pid, 5);
  pid = -1;
}

pid_t VirtualDisplay::spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  std::vector<std::string> env = extra_env;
  env.push_back("DISPLAY=" + name_);
  // Under the sanitizers: what the X11 video's libraries keep is not the program's leak.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  // Options already set are kept in front, joined by a colon, because this entry replaces the
  // inherited variable.
  env.push_back(std::string("LSAN_OPTIONS=") + (lsan && *lsan ? std::string(lsan) + ":" : "") + "suppressions=" +
                TAXI_SOURCE_DIR + "/tests/platform/sdl/x11_leaks.supp");
  const pid_t pid = start(args, env);
  if (pid > 0) children_.push_back(pid);
  return pid;
}

int VirtualDisplay::end(pid_t pid, double seconds, int signal) {
  // Forgotten first, so the destructor cannot signal a reaped pid that the system may have given
  // to another process.
  std::erase(children_, pid);
  return end_process(pid, seconds, signal);
}

int VirtualDisplay::run(const std::vector<std::string>& args) {
  const pid_t pid = start(args, {"DISPLAY=" + name_});
  if (pid <= 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScreenShot VirtualDisplay::shot() const {
  ScreenShot s;
  if (!x_) return s;
  const Window root = DefaultRootWindow(x_);
  XWindowAttributes a{};
  XGetWindowAttributes(x_, root, &a);
  XImage* img = XGetImage(x_, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                          ZPixmap);
  if (!img) return s;
  s.width = a.width;
  s.height = a.height;
  s.rgb.resize(static_cast<std::size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      s.rgb[static_cast<std::size_t>(y) * s.width + x] = static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xFFFFFF);
    }
  }
  XDestroyImage(img);
  return s;
}

unsigned long VirtualDisplay::find_window(const std::string& title) const {
  return x_ ? find_named(x_, DefaultRootWindow(x_), title) : 0;
}

bool VirtualDisplay::is_viewable(const std::string& title) const {
  const unsigned long w = find_window(title);
  XWindowAttributes a{};
  return w && XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable;
}

PixelBox VirtualDisplay::window_box(const std::string& title) const {
  const unsigned long w = find_window(title);
  if (!w) return {};
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x_, w, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' own x and y are relative to the parent, which may be a manager's frame, so the
  // corner is translated to the root.
  XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

PixelBox box_of(const ScreenShot& shot, std::uint32_t rgb, long* count) {
  // The bounds start inside out, so the first match sets all four. Matches at columns 10 and 14
  // give a width of 14 - 10 + 1 = 5.
  int x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1;
  long n = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.at(x, y) != rgb) continue;
      ++n;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (count) *count = n;
  if (n == 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace taxi_test
