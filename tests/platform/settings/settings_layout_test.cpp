// A store laid out by another version of the game (a view, more columns, no
// primary key, a trigger) is read as far as it can be and never written: the
// run keeps what it sets in memory and says so once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs a whole script on its own connection, creating the file if it is absent, and throws
// SQLite's message on failure, so a layout that was not built ends the test instead of being
// checked half made.
void run_sql(const fs::path& file, const std::string& text) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + text).c_str(), nullptr, nullptr, &err);
  // The message is copied before sqlite3_free releases it, and the throw waits until the
  // connection is closed, so a failed script leaks neither.
  const std::string why = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(why);
}

// Spliced in after VALUES, so each layout holds the same three pairs and the test can expect 300
// and 1 from all of them.
constexpr const char* kRows = "('coinvalue', 300), ('panelobj', 1), ('privacy', 1)";

// One foreign layout: `sql` builds it, and `says` is the part of the store's message that must
// name what is different about it.
struct Layout {
  const char* what;
  std::string sql;
  const char* says;
};

// The first entry's SELECT adds a 0 to each pair, so ('coinvalue', 300) becomes ('coinvalue', 300,
// 0) and meets the NOT NULL on `changed`.
const Layout kLayouts[] = {
    {"a column more, NOT NULL",
     std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL, changed INTEGER NOT NULL);"
                 "INSERT INTO settings SELECT column1, column2, 0 FROM (VALUES ") + kRows + ")",
     "a column 'changed'"},
    {"no primary key",
     std::string("CREATE TABLE settings (key TEXT, value INTEGER NOT NULL); INSERT INTO settings VALUES ") + kRows,
     "no primary key on 'key'"},
    {"a trigger that aborts writes",
     std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                 "INSERT INTO settings VALUES ") + kRows +
         ";CREATE TRIGGER frozen BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'frozen'); END",
     "a trigger 'frozen'"},
    {"a view",
     std::string("CREATE TABLE prefs (name TEXT PRIMARY KEY, amount INTEGER); INSERT INTO prefs VALUES ") + kRows +
         ";CREATE VIEW settings AS SELECT name AS key, amount AS value FROM prefs",
     "'settings' is a view"},
};

TEST(SettingsLayout, AnotherVersionsLayoutIsReadNeverWrittenAndSaidOnce) {
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    TempDir dir;
    const auto file = dir.path() / "tinytaxi" / "settings.db";
    fs::create_directories(file.parent_path());
    run_sql(file, layout.sql);
    // Taken once run_sql has closed its connection, so the later comparisons see only what the
    // store itself does.
    const auto before = snapshot(dir.path());
    // The second launch must read 300 again: the 550 set in the first lived in that run's memory
    // only.
    for (int launch = 0; launch < 2; ++launch) {
      Errors errors;
      {
        auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
        EXPECT_EQ(s->get_int("coinvalue"), 300) << "the coins are read";
        EXPECT_EQ(s->get_int("panelobj"), 1) << "the consent is read: the panel is not asked again";
        EXPECT_FALSE(s->set_int("coinvalue", 550)) << "not on file: not reported as stored";
        EXPECT_FALSE(s->set_int("progress", 1));
        EXPECT_EQ(s->get_int("coinvalue"), 550) << "the run keeps it";
        EXPECT_FALSE(s->save());
        EXPECT_FALSE(s->save_before_closing());
      }
      // Checked after the store is destroyed, so a message repeated by the failed sets, the saves
      // or the closing would be counted.
      ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
      EXPECT_THAT(errors.lines[0], HasSubstr("is laid out as this version of the game does not write it"));
      EXPECT_THAT(errors.lines[0], HasSubstr(layout.says));
      EXPECT_THAT(errors.lines[0], HasSubstr("kept for this run only"));
      EXPECT_EQ(snapshot(dir.path()), before) << "nothing written, moved or made beside it";
    }
  }
}

// A later version that takes the file over while this one runs: the next
// write finds the new layout and is kept in memory instead.
TEST(SettingsLayout, ALayoutChangedDuringTheRunIsNotWrittenInto) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink());
  // Shows the store was writable before the change; 310 is the value that must still be on file at
  // the end.
  ASSERT_TRUE(s->set_int("coinvalue", 310));
  // The column needs its default because SQLite refuses to add a NOT NULL column without one.
  run_sql(file, "ALTER TABLE settings ADD COLUMN changed INTEGER NOT NULL DEFAULT 0");
  EXPECT_FALSE(s->set_int("coinvalue", 550));
  EXPECT_FALSE(s->set_int("panelobj", 1));
  EXPECT_FALSE(s->save());
  EXPECT_EQ(s->get_int("coinvalue"), 550);
  // Closing first lets the checks below catch a late write or a second message.
  s.reset();
  ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
  EXPECT_THAT(errors.lines[0], HasSubstr("a column 'changed'"));
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 310}}));
}

}  // namespace
}  // namespace taxi_test
