#include "app/quit_signals.h"

#include <signal.h>

#include <csignal>

namespace taxi {

namespace {

// Only async-signal-safe work here: SDL's own SIGTERM handler asks for the quit.
void hang_up_as_terminate(int) { std::raise(SIGTERM); }

}  // namespace

void treat_file_limit_as_full_disk() { std::signal(SIGXFSZ, SIG_IGN); }

void quit_window_on_hangup() {
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  // Without SDL's handler SIGTERM ends the process anyway: SIGHUP keeps doing so.
  if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) return;
  std::signal(SIGHUP, hang_up_as_terminate);
}

}  // namespace taxi
