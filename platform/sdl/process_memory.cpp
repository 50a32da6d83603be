/*
 * Looks up one kB figure by its label in Linux's process status and returns it in bytes, or 0
 * where there is none.
 */
#include "platform/sdl/process_memory.h"

#include <fstream>
#include <string>
#include <string_view>

namespace engine::sdl {

namespace {
std::size_t status_kib(std::string_view field) {
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t kib = 0;
  while (status >> key) {
    if (key == field) {
      status >> kib;
      return kib;
    }
    // Skips the rest of the line, so the next word read is a label.
    status.ignore(4096, '\n');
  }
#else
  (void)field;
#endif
  return 0;
}
}  // namespace

std::size_t resident_bytes() { return status_kib("VmRSS:") * 1024u; }
std::size_t peak_resident_bytes() { return status_kib("VmHWM:") * 1024u; }

}  // namespace engine::sdl
