/*
 * Forks a child that runs a given body and reports through a pipe. start_child hands back the read
 * end while the child runs. finish_child then collects the text and the way the child ended, and
 * run_in_child does both in turn.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace taxi_test {

// write may take just part of the text, so the loop goes on from there; EINTR retries, another
// failure gives up silently.
void send(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

RunningChild start_child(const std::function<void(int out)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("no pipe for the child");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork a child");
  if (pid == 0) {
    ::close(fds[0]);
    // No exception may leave the child's branch, or it would unwind into a second copy of the test
    // run.
    int code = 0;
    try {
      body(fds[1]);
    } catch (...) {
      code = 1;
    }
    ::close(fds[1]);
    ::_exit(code);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads to the end before waiting: a child blocked on a full pipe would never exit.
ChildOutcome finish_child(RunningChild child) {
  ChildOutcome outcome;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(child.out, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(child.out);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

ChildOutcome run_in_child(const std::function<void(int out)>& body) { return finish_child(start_child(body)); }

}  // namespace taxi_test
