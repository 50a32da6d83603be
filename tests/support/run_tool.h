#pragma once
// Runs a program of the repository's tools with its arguments, without a shell.

#include <string>
#include <vector>

namespace taxi_test {

// The program's exit status, or -1 when it could not be started or did not exit.
int run_tool(std::vector<std::string> args);

}  // namespace taxi_test
