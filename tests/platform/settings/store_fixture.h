#pragma once
// Shared by the settings store's tests: files in the states a player's disk
// can leave them in, and a look at the file that goes around the store.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/settings/settings_store.h"

namespace taxi_test {

using Values = std::map<std::string, int>;

struct Errors {
  std::vector<std::string> lines;
  engine::SettingsStore::ErrorSink sink() {
    return [this](const std::string& m) { lines.push_back(m); };
  }
  std::string all() const;
};

// A store as an earlier run of the game left it.
void write_store(const std::filesystem::path& file, const Values& values);

// What the file holds, read by SQLite directly; "ok" in `verdict` when its
// integrity check passes.
struct FileState {
  std::string verdict;
  Values values;
};
FileState read_file_state(const std::filesystem::path& file);

// A store whose pages after the first are overwritten: SQLite's header is
// intact, its tables are not.
void damage_store(const std::filesystem::path& file);

// Where the pages of a small store lie.
struct Pages {
  int rows = 0;       // the settings table's one page
  int index = 0;      // its key's index
  int free_list = 0;  // the free list's first page
};

// A store as the game writes it, with free pages left by a table that an
// earlier run made and dropped; its log is all in the file once it closes.
Pages write_layered_store(const std::filesystem::path& file, const Values& values);

// Overwrites bytes [from, to) of page `page` (counted from 1) of a store of 4 KiB pages.
void damage_page(const std::filesystem::path& file, int page, int from = 0, int to = 4096);

// Every entry under `dir` with its type and, for files, its bytes: what a
// test compares to see that nothing was renamed, written or left beside.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir);

std::string bytes_of(const std::filesystem::path& file);

// Another program holding the file's write lock until it goes: the store's
// readers still read (the log lets them), its writers wait and fail.
struct WriteLock {
  sqlite3* db = nullptr;
  explicit WriteLock(const std::filesystem::path& file);
  ~WriteLock();
};

// Another program holding the whole file: nothing can be read or written.
struct ExclusiveLock {
  sqlite3* db = nullptr;
  explicit ExclusiveLock(const std::filesystem::path& file);
  ~ExclusiveLock();
};

}  // namespace taxi_test
