#pragma once
// What lies at a settings path, found without throwing, without opening
// anything but a regular file and without waiting on anything (a FIFO).

#include <filesystem>
#include <string>

namespace engine {

enum class StorePathKind {
  absent,        // nothing there yet: a new store may be made
  empty_file,    // zero bytes: what SQLite leaves before its first write
  sqlite_file,   // begins with SQLite's header
  foreign_file,  // a regular file that is not an SQLite store
  not_a_file,    // a folder, FIFO, device or socket
  unusable,      // the path itself fails (too long, a symlink loop, no access)
};

struct StorePathCheck {
  StorePathKind kind = StorePathKind::absent;
  std::string detail;  // what it is, or why it cannot be used
};

StorePathCheck inspect_store_path(const std::filesystem::path& file);

}  // namespace engine
