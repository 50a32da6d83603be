// Stored settings: absent keys read 0, every set is durable when it returns,
// a damaged store in the data folder is moved aside and a failed write is
// reported as failed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <optional>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(SettingsStore, KeepsValuesAcrossRuns) {
  TempDir dir;
  // The nested folder does not exist yet, so the store has to create it before the first value can
  // be kept.
  const auto file = dir.path() / "nested" / "settings.db";
  Errors errors;
  {
    auto s = SettingsStore::open(file, errors.sink());
    EXPECT_EQ(s->get_int("coinvalue"), 0);
    EXPECT_FALSE(s->has_key("coinvalue"));
    EXPECT_TRUE(s->set_int("coinvalue", 50));
    EXPECT_TRUE(s->set_int("coinvalue", 300));
    EXPECT_TRUE(s->set_int("panelobj", 1));
    // A second reader sees the values before any save: each set is durable.
    auto other = SettingsStore::open(file, errors.sink());
    EXPECT_EQ(other->get_int("coinvalue"), 300);
    EXPECT_TRUE(s->save());
  }
  // Both stores of the first run are destroyed by now, so these values can come only from the
  // file.
  auto again = SettingsStore::open(file, errors.sink());
  EXPECT_EQ(again->get_int("coinvalue"), 300);
  EXPECT_EQ(again->get_int("panelobj"), 1);
  EXPECT_EQ(again->get_int("privacy"), 0);
  EXPECT_TRUE(errors.lines.empty());
}

TEST(SettingsStore, AValueTheFileHoldsIsNotWrittenAgainUnlessItsWriteFailed) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink());
  ASSERT_TRUE(s->set_int("coinvalue", 50));
  {
    // The lock makes a real write fail, so a set that still returns true here has not tried to
    // write. 50 is already on file and passes; 60 is not, so it must fail and leave one message.
    WriteLock busy(file);
    EXPECT_TRUE(s->set_int("coinvalue", 50)) << "already on file: nothing to write";
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(s->set_int("coinvalue", 60));
    EXPECT_EQ(errors.lines.size(), 1u);
  }
  EXPECT_EQ(s->get_int("coinvalue"), 60) << "kept for the run";
  // Memory already holds 60 but the file still holds 50. A set that compared only with memory
  // would skip this write and leave 50 for the next reader.
  EXPECT_TRUE(s->set_int("coinvalue", 60)) << "written now, as its write failed";
  EXPECT_EQ(SettingsStore::open(file, errors.sink())->get_int("coinvalue"), 60);
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(SettingsStore, DamagedStoreInTheDataFolderIsMovedAsideWholeAndTheGameStartsEmpty) {
  TempDir dir;
  const auto file = dir.path() / "tinytaxi" / "settings.db";
  write_store(file, {{"coinvalue", 300}, {"panelobj", 1}});
  damage_store(file);
  // Taken after the damage and before the open, which moves the file away from this path.
  const std::string damaged = bytes_of(file);
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
  ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
  EXPECT_THAT(errors.lines[0], HasSubstr("settings file tinytaxi/settings.db in the data folder is damaged"));
  EXPECT_THAT(errors.lines[0], HasSubstr("moved aside to tinytaxi/settings.db.corrupt-"));
  EXPECT_THAT(errors.lines[0], Not(HasSubstr(dir.path().string()))) << "the home folder is not printed";
  EXPECT_EQ(s->get_int("coinvalue"), 0);
  EXPECT_TRUE(s->set_int("coinvalue", 7));
  std::vector<std::filesystem::path> moved;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
    if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) moved.push_back(e.path());
  }
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(bytes_of(moved[0]), damaged) << "kept byte for byte, for whoever wants to recover it";
  s.reset();
  // With the first store closed, the replacement file must read as healthy: 7 comes back and the
  // message count stays at 1.
  auto again = SettingsStore::open(file, errors.sink());
  EXPECT_EQ(again->get_int("coinvalue"), 7);
  EXPECT_EQ(errors.lines.size(), 1u) << errors.all();
}

// The page keeps its store with a rollback journal and copies the file to
// lasting storage after each write: the copy must follow every change that
// reached the file, and nothing else.
TEST(SettingsStore, EachJournalKeepsValuesAndTellsOfEveryWriteThatReachedTheFile) {
  using Journal = engine::StoreKeeping::Journal;
  struct Row {
    Journal journal;
    bool file_syncs;
    const char* mode;  // as SQLite reports the file's journal
  };
  // The desktop's keeping, and the page's.
  for (const Row& row : {Row{Journal::wal, true, "wal"}, Row{Journal::rollback, false, "delete"}}) {
    SCOPED_TRACE(row.mode);
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    Errors errors;
    // The callback holds this counter by reference and the store may call it until it is
    // destroyed, so the counter is declared outside the store's block.
    int writes = 0;
    engine::StoreKeeping keeping;
    keeping.journal = row.journal;
    keeping.file_syncs = row.file_syncs;
    keeping.after_write = [&] { ++writes; };
    {
      auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::given, keeping);
      EXPECT_EQ(writes, 0) << "opening writes nothing";
      EXPECT_TRUE(s->set_int("coinvalue", 50));
      EXPECT_EQ(writes, 1);
      EXPECT_TRUE(s->set_int("coinvalue", 50));
      EXPECT_EQ(writes, 1) << "an unchanged value reaches no file";
      {
        WriteLock busy(file);
        EXPECT_FALSE(s->set_int("coinvalue", 60));
        EXPECT_EQ(writes, 1) << "a write that failed is not copied";
      }
      EXPECT_TRUE(s->save());
      EXPECT_EQ(writes, 2) << "the pending value, written by the save";
      // Read over a second connection while the store is still open, so neither journal may hold
      // the value back until closing.
      EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 60}})) << "on file before the store closes";
    }
    // A plain connection that sets no journal mode shows what the store left behind: SQLite
    // records WAL mode in the database file itself, while "delete" is its default rollback mode.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), row.mode);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(SettingsStore::open(file, errors.sink(), SettingsStore::Place::given, keeping)->get_int("coinvalue"),
              60);
    EXPECT_EQ(errors.lines.size(), 1u) << errors.all();  // the locked write's own message
  }
}

// A damaged store moved aside changes the folder: that is copied too.
TEST(SettingsStore, ADamagedStoreMovedAsideIsAWriteToCopy) {
  TempDir dir;
  const auto file = dir.path() / "tinytaxi" / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  damage_store(file);
  Errors errors;
  int writes = 0;
  engine::StoreKeeping keeping;
  keeping.after_write = [&] { ++writes; };
  auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder, keeping);
  // No value is set in this test, so the one call can come only from what opening did with the
  // damaged file.
  EXPECT_EQ(writes, 1) << errors.all();
}

TEST(SettingsStore, UnwritableFolderKeepsSettingsForTheRunAndSaysSo) {
  TempDir dir;
  // A regular file in the place of a folder stops even root, which a folder without write
  // permission would not.
  const auto blocker = dir.path() / "blocker";
  { std::ofstream(blocker) << "a file where a folder should be"; }
  Errors errors;
  auto s = SettingsStore::open(blocker / "settings.db", errors.sink());
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_THAT(errors.lines.back(), HasSubstr("kept for this run only"));
  EXPECT_FALSE(s->set_int("coinvalue", 5)) << "kept in memory is not written";
  EXPECT_EQ(s->get_int("coinvalue"), 5);
}

// The environment as a test sets it, put back as it was afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable for the scope, which is different from setting it to an
  // empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old text is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests here pass string
  // literals.
  const char* name_;
  // Holds nothing when the variable was not set before; the destructor then removes it instead of
  // leaving an empty one.
  std::optional<std::string> old_;
};

// Only an absolute path names a data folder: a relative one would put the
// coins wherever the game was started from.
TEST(SettingsStore, DefaultFileFollowsTheDataHomeAndIgnoresWhatIsNotAnAbsolutePath) {
  struct Case {
    const char* data_home;
    const char* home;
    std::optional<std::filesystem::path> file;
  };
  // An absolute data home wins; otherwise an absolute HOME gives .local/share below it. With
  // "data" and "/home/kid" the first is relative, so the file is
  // /home/kid/.local/share/tinytaxi/settings.db; with "data" and "home" neither counts and there
  // is no file.
  const Case cases[] = {
      {"/data/home", "/home/kid", "/data/home/tinytaxi/settings.db"},
      {nullptr, "/home/kid", "/home/kid/.local/share/tinytaxi/settings.db"},
      {"", "/home/kid", "/home/kid/.local/share/tinytaxi/settings.db"},
      {"data", "/home/kid", "/home/kid/.local/share/tinytaxi/settings.db"},
      {"/data/home", nullptr, "/data/home/tinytaxi/settings.db"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {"data", "home", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.data_home ? c.data_home : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::default_settings_file(), c.file);
  }
}

// With no data folder the run keeps its settings in memory, says so once
// and writes nothing in the folder it was started from.
TEST(SettingsStore, NoDataFolderKeepsSettingsForTheRunAndWritesNothingWhereTheGameStarted) {
  TempDir dir;
  const auto started_in = std::filesystem::current_path();
  // The test moves into an empty folder so that a relative path used by mistake would leave its
  // files there, where the snapshot finds them. The working folder belongs to the whole process,
  // so it is put back below.
  std::filesystem::current_path(dir.path());
  ScopedEnv data_home("XDG_DATA_HOME", "relative/data");
  ScopedEnv home("HOME", nullptr);
  Errors errors;
  {
    auto s = SettingsStore::open_default(errors.sink());
    EXPECT_EQ(s->get_int("coinvalue"), 0);
    EXPECT_FALSE(s->set_int("coinvalue", 50)) << "not on the device";
    EXPECT_FALSE(s->set_int("panelobj", 1));
    EXPECT_EQ(s->get_int("coinvalue"), 50) << "the run still has it";
    EXPECT_FALSE(s->save());
    EXPECT_FALSE(s->save_before_closing());
  }
  // Goes back only after the store is destroyed, so that anything written on closing would also
  // land in the watched folder.
  std::filesystem::current_path(started_in);
  // The count stays at one although two sets and two saves failed after the opening: a run without
  // a file is reported once, not at each attempt.
  ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
  EXPECT_THAT(errors.lines[0], HasSubstr("settings have no data folder"));
  EXPECT_THAT(errors.lines[0], HasSubstr("kept for this run only"));
  EXPECT_TRUE(snapshot(dir.path()).empty()) << "no tinytaxi folder where the game started";
}

}  // namespace
}  // namespace taxi_test
