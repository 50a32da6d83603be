/*
 * Reads a settings table out of an SQLite database, judges whether its shape is the one written
 * here, and writes a new database from a map of values. A read looks for the table, runs SQLite's
 * page check, collects the rows and only then examines the layout, so rows from a foreign layout
 * are still returned. Damage found by the page check is carried along as text and decides the
 * outcome only once the rows have been tried. Prepared statements sit in narrow scopes, so each is
 * finalized before later work on the same connection.
 */
#include "platform/settings/store_file.h"

#include <strings.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Must run before another call on `db`, since SQLite keeps only the latest error.
ReadOutcome failure_of(sqlite3* db, std::string& problem) {
  problem = sqlite3_errmsg(db);
  // The low byte is the primary code, so an extended one such as 517 (SQLITE_BUSY_SNAPSHOT)
  // becomes 5, SQLITE_BUSY.
  const int code = sqlite3_extended_errcode(db) & 0xff;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return ReadOutcome::damaged;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return ReadOutcome::busy;
  return ReadOutcome::failed;
}

std::string text_of(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // A NULL column yields a null pointer, from which a std::string must not be built.
  return text ? text : "";
}

bool same_word(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// SQLite's own check of every page; empty when the file is sound.
ReadOutcome check_pages(sqlite3* db, std::string& damage, std::string& problem) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.stmt) return failure_of(db, problem);
  if (sqlite3_step(check.stmt) != SQLITE_ROW) {
    // Corruption that stops the check itself counts as a finding, not a failure, so the caller
    // still tries the rows.
    const ReadOutcome outcome = failure_of(db, problem);
    if (outcome == ReadOutcome::damaged) damage = problem;
    return outcome == ReadOutcome::damaged ? ReadOutcome::read : outcome;
  }
  std::string verdict = text_of(check.stmt, 0);
  if (verdict == "ok") return ReadOutcome::read;
  // Its first finding is enough to name the damage.
  constexpr const char* kHeading = "*** in database main ***\n";
  // A verdict of the heading, then "Page 5: never used" and further lines, is cut to "Page 5:
  // never used"; without a newline the whole text stays.
  if (verdict.rfind(kHeading, 0) == 0) verdict.erase(0, std::char_traits<char>::length(kHeading));
  damage = verdict.substr(0, verdict.find('\n'));
  if (damage.empty()) damage = "integrity check failed";
  return ReadOutcome::read;
}

}  // namespace

bool exec(sqlite3* db, const char* sql, std::string& problem) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // The message is copied before it is freed; `err` can stay null, and then the connection's own
    // text serves.
    problem = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    return false;
  }
  return true;
}

Layout layout_of(sqlite3* db, std::string& why) {
  std::string type;
  {
    Statement what(db, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    if (!what.stmt) return why = sqlite3_errmsg(db), Layout::unreadable;
    const int rc = sqlite3_step(what.stmt);
    if (rc == SQLITE_DONE) return Layout::known;  // not made yet: this version makes it
    if (rc != SQLITE_ROW) return why = sqlite3_errmsg(db), Layout::unreadable;
    type = text_of(what.stmt, 0);
  }
  if (type != "table") return why = "'settings' is a " + type + ", not a table", Layout::unknown;
  struct Column {
    std::string name, type;
    int pk;
  };
  std::vector<Column> columns;
  {
    // Unlike table_info, table_xinfo also lists hidden and generated columns, so these too make
    // the layout unknown.
    Statement info(db, "PRAGMA table_xinfo(settings)");
    if (!info.stmt) return why = sqlite3_errmsg(db), Layout::unreadable;
    int rc;
    while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
      // Field 5 is the column's 1-based place in the primary key, 0 when outside it. With PRIMARY
      // KEY (key, value), `value` has 2 and is rejected below.
      columns.push_back({text_of(info.stmt, 1), text_of(info.stmt, 2), sqlite3_column_int(info.stmt, 5)});
    }
    if (rc != SQLITE_DONE) return why = sqlite3_errmsg(db), Layout::unreadable;
  }
  bool key = false, value = false;
  for (const Column& c : columns) {
    if (same_word(c.name, "key") && same_word(c.type, "TEXT") && c.pk == 1) {
      key = true;
    } else if (same_word(c.name, "value") && same_word(c.type, "INTEGER") && c.pk == 0) {
      value = true;
    } else if (same_word(c.name, "key") && c.pk == 0) {
      // Tested before the general mismatch, so a missing primary key is named whatever the
      // column's type.
      return why = "'settings' has no primary key on 'key'", Layout::unknown;
    } else if (same_word(c.name, "key") || same_word(c.name, "value")) {
      return why = "column '" + c.name + "' of 'settings' is declared otherwise", Layout::unknown;
    } else {
      return why = "'settings' has a column '" + c.name + "' this version does not know", Layout::unknown;
    }
  }
  if (!key || !value) return why = "'settings' lacks its key or value column", Layout::unknown;
  Statement triggers(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'settings' COLLATE NOCASE");
  if (!triggers.stmt) return why = sqlite3_errmsg(db), Layout::unreadable;
  const int rc = sqlite3_step(triggers.stmt);
  if (rc == SQLITE_ROW) return why = "'settings' has a trigger '" + text_of(triggers.stmt, 0) + "'", Layout::unknown;
  if (rc != SQLITE_DONE) return why = sqlite3_errmsg(db), Layout::unreadable;
  return Layout::known;
}

// The rows are read whatever SQLite's check says of the other pages: a
// damaged free list or index leaves every value readable.
ReadOutcome read_store(sqlite3* db, StoreValues& out, std::string& problem) {
  out.clear();
  bool present = false;
  {
    Statement has(db, "SELECT 1 FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE AND type IN ('table', 'view')");
    if (!has.stmt) return failure_of(db, problem);
    const int rc = sqlite3_step(has.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure_of(db, problem);
    present = rc == SQLITE_ROW;
  }
  std::string damage;
  // `read` here means only that the check ran; `damage` may be set.
  if (const ReadOutcome checked = check_pages(db, damage, problem); checked != ReadOutcome::read) return checked;
  if (!present) {
    // A store no value was ever written to, or one whose schema is lost.
    if (damage.empty()) return ReadOutcome::read;
    problem = damage;
    return ReadOutcome::damaged;
  }
  {
    Statement all(db, "SELECT key, value FROM settings");
    if (!all.stmt) {
      const ReadOutcome outcome = failure_of(db, problem);
      // A plain SQL error on a sound file, such as a missing column, falls through to the unknown
      // layout; busy keeps its outcome, and known damage outranks both.
      if (!damage.empty() || outcome != ReadOutcome::failed) {
        if (!damage.empty()) problem = damage;
        return damage.empty() ? outcome : ReadOutcome::damaged;
      }
      // No key and value columns: nothing this version can read.
      problem = "'settings' has no key and value columns this version can read (" + problem + ")";
      return ReadOutcome::unknown_layout;
    }
    int rc;
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
      // SQLite permits NULL in a TEXT primary key, and text_of would turn it into an empty key.
      if (sqlite3_column_type(all.stmt, 0) == SQLITE_NULL) continue;
      // Read as 64 bits so that clamping can work: 4294967297 becomes 2147483647, where a 32-bit
      // read would give 1.
      const sqlite3_int64 v = sqlite3_column_int64(all.stmt, 1);
      // A value outside the integer range is not one the game wrote; clamp it.
      const int value = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int>(v));
      out[text_of(all.stmt, 0)] = value;
    }
    if (rc != SQLITE_DONE) {
      // Rows gathered before the error are dropped, so a partial set is never returned as values.
      out.clear();
      const ReadOutcome outcome = failure_of(db, problem);
      if (!damage.empty()) problem = damage;
      return damage.empty() ? outcome : ReadOutcome::damaged;
    }
  }
  std::string why;
  switch (layout_of(db, why)) {
    case Layout::known:
      break;
    case Layout::unknown:
      problem = why;
      // `out` keeps its rows here, unlike in the unreadable case.
      return ReadOutcome::unknown_layout;
    case Layout::unreadable:
      out.clear();
      return failure_of(db, problem);
  }
  if (!damage.empty()) {
    problem = damage;
    return ReadOutcome::rows_read;
  }
  return ReadOutcome::read;
}

bool write_fresh_store(const std::filesystem::path& file, const StoreValues& values, bool syncs,
                       std::string& problem) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the message and must be closed; it is
    // null only when memory ran out.
    problem = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return false;
  }
  bool ok = exec(db, "PRAGMA journal_mode=DELETE", problem) &&
            exec(db, syncs ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", problem) &&
            exec(db, "BEGIN IMMEDIATE", problem) &&
            exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", problem);
  if (ok) {
    // This scope finalizes the insert before sqlite3_close, which refuses to close while a
    // statement is outstanding.
    Statement put(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)");
    ok = put.stmt != nullptr;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
      // A statement that has been stepped must be reset before it accepts new bindings; on the
      // first pass this does nothing.
      sqlite3_reset(put.stmt);
      sqlite3_bind_text(put.stmt, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(put.stmt, 2, it->second);
      ok = sqlite3_step(put.stmt) == SQLITE_DONE;
    }
    if (!ok) problem = sqlite3_errmsg(db);
  }
  ok = ok && exec(db, "COMMIT", problem);
  // After a failure, closing rolls back the open transaction, so no partial table is committed.
  sqlite3_close(db);
  return ok;
}

}  // namespace engine
