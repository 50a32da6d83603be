/*
 * Starts programs and turns their end into a number, with -1 for a death by signal. run_tool lets
 * the output through, while run_tool_output collects it over a pipe; both pass the arguments as
 * they are. run_taxi goes through a shell instead, so its one string is split and quoted by shell
 * rules.
 */
#include "tests/support/run_tool.h"

#include <array>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace taxi_test {

int run_tool(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into args, which stays alive and unchanged until the spawn; the closing null
  // ends the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessResult run_tool_output(std::vector<std::string> args) {
  ProcessResult r{-1, {}};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the read loop, or read would never report
  // the end.
  close(fds[1]);
  if (spawned == 0) {
    std::array<char, 4096> buf;
    // Draining comes before waitpid, since a child stuck on a full pipe cannot exit.
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;) r.output.append(buf.data(), static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(fds[0]);
  return r;
}

ProcessResult run_taxi(const std::string& args) {
  const std::string cmd = std::string(TAXI_BINARY) + " " + args + " 2>&1";
  ProcessResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int raw = pclose(p);
  // A program the shell cannot find gives the shell's own status 127 and not -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace taxi_test
