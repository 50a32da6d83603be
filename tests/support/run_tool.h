#pragma once
// Runs a program of the repository's tools with its arguments, without a shell.

#include <string>
#include <vector>

namespace taxi_test {

struct ProcessResult {
  int status;          // exit status, -1 when it did not exit
  std::string output;  // standard output and error together
};

// The program's exit status, or -1 when it could not be started or did not exit.
int run_tool(std::vector<std::string> args);

// Runs a program of the repository's tools, keeping what it prints.
ProcessResult run_tool_output(std::vector<std::string> args);

// Runs the built `taxi` with these arguments (test-written, shell-quoted where needed).
ProcessResult run_taxi(const std::string& args);

}  // namespace taxi_test
