#pragma once
// The settings file as SQLite holds it: reading its values, telling whether
// its layout is the one this version writes, and writing a fresh one.
//
// The layout this version writes, and the only one it writes into:
//   CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)
// with no other column and no trigger on it. Anything else under the name
// `settings` (a view, more columns, no primary key, a trigger) comes from
// another version of the game and is only read.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

using StoreValues = std::map<std::string, int, std::less<>>;

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

bool exec(sqlite3* db, const char* sql, std::string& problem);

enum class ReadOutcome {
  read,            // every value, from a sound file in the known layout
  rows_read,       // every value, but SQLite's check finds other pages damaged (a free list, an index)
  unknown_layout,  // what could be read, from a layout this version does not write
  damaged,         // the values cannot be read
  busy,            // another program holds the file
  failed,          // anything else (no access, out of memory)
};

// Every value on file into `out`; `problem` says why when the outcome is not `read`.
ReadOutcome read_store(sqlite3* db, StoreValues& out, std::string& problem);

enum class Layout { known, unknown, unreadable };
// Whether the file's `settings` is the layout this version writes (or absent);
// `why` names what differs, or SQLite's error when it cannot be told.
Layout layout_of(sqlite3* db, std::string& why);

// Writes `values` into a new file at `file` in one transaction (a rollback
// journal, synced when `syncs`), closed when this returns.
bool write_fresh_store(const std::filesystem::path& file, const StoreValues& values, bool syncs,
                       std::string& problem);

}  // namespace engine
