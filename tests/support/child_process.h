#pragma once
// Runs part of a test in a forked child, for what must not touch the test
// process itself: another user, a file-size limit, a kill at a random moment.

#include <sys/types.h>

#include <functional>
#include <string>

namespace taxi_test {

struct ChildOutcome {
  int exit_code = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string text;    // what the child wrote to its pipe
};

// `body` runs in the child and writes to the pipe's descriptor; the child
// exits 0 when it returns, 1 when it throws.
ChildOutcome run_in_child(const std::function<void(int out)>& body);

// Starts `body` in a child that runs until it returns or is killed; the
// parent reads `out` and waits with finish_child.
struct RunningChild {
  pid_t pid = -1;
  int out = -1;
};
RunningChild start_child(const std::function<void(int out)>& body);
ChildOutcome finish_child(RunningChild child);

// Writes all of `text` to `fd`.
void send(int fd, const std::string& text);

}  // namespace taxi_test
