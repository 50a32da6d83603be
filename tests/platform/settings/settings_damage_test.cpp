// A damaged store loses nothing that still reads: when only pages other than
// its rows' are damaged (the free list, the index), its values go into a
// fresh store in its place and the damaged file is kept beside it; only a
// store whose rows cannot be read is moved aside, and a path the user gave
// is read but never replaced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

enum class Fate { rebuilt, set_aside };

struct Damage {
  const char* what;
  void (*apply)(const fs::path& file, const Pages& pages);
  Fate fate;
  const char* says;
};

const Damage kDamages[] = {
    {"the free list", [](const fs::path& f, const Pages& p) { damage_page(f, p.free_list); }, Fate::rebuilt,
     "freelist"},
    {"the index", [](const fs::path& f, const Pages& p) { damage_page(f, p.index); }, Fate::rebuilt, "Page "},
    {"the rows' page", [](const fs::path& f, const Pages& p) { damage_page(f, p.rows); }, Fate::set_aside,
     "btreeInitPage"},
    // All of SQLite's header after its name: the page size, the counts.
    {"the header", [](const fs::path& f, const Pages&) { damage_page(f, 1, 16, 100); }, Fate::set_aside,
     "not a database"},
};

const Values kStored = {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}};

std::vector<fs::path> set_aside_files(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos) {
      found.push_back(e.path());
    }
  }
  return found;
}

TEST(SettingsDamage, RowsThatStillReadAreKeptInAFreshStoreAndOnlyUnreadableRowsAreSetAside) {
  for (const auto& d : kDamages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    const auto file = dir.path() / "tinytaxi" / "settings.db";
    const Pages pages = write_layered_store(file, kStored);
    d.apply(file, pages);
    const std::string damaged = bytes_of(file);
    Errors errors;
    {
      auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
      ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
      EXPECT_THAT(errors.lines[0], HasSubstr(d.says));
      const auto aside = set_aside_files(file.parent_path());
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(bytes_of(aside[0]) == damaged) << "the damaged file, kept byte for byte";
      if (d.fate == Fate::rebuilt) {
        EXPECT_THAT(errors.lines[0], HasSubstr("3 setting(s) are written to a fresh store in its place"));
        EXPECT_THAT(errors.lines[0], HasSubstr("kept as tinytaxi/settings.db.corrupt-"));
        EXPECT_EQ(s->get_int("coinvalue"), 300) << "the child keeps the coins";
        EXPECT_EQ(s->get_int("panelobj"), 1) << "and the consent";
        EXPECT_EQ(read_file_state(file).verdict, "ok");
        EXPECT_EQ(read_file_state(file).values, kStored) << "on file before anything is set";
      } else {
        EXPECT_THAT(errors.lines[0], HasSubstr("moved aside"));
        EXPECT_EQ(s->get_int("coinvalue"), 0);
      }
      EXPECT_TRUE(s->set_int("coinvalue", 550));
    }
    Errors later;
    auto again = SettingsStore::open(file, later.sink(), SettingsStore::Place::data_folder);
    EXPECT_EQ(again->get_int("coinvalue"), 550);
    EXPECT_EQ(again->get_int("panelobj"), d.fate == Fate::rebuilt ? 1 : 0);
    EXPECT_TRUE(later.lines.empty()) << later.all();
  }
}

// A path the user gave is never replaced: what reads is read, and the run
// keeps its settings in memory.
TEST(SettingsDamage, AGivenStoreWithRowsThatReadIsReadAndLeftAsItIs) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  const Pages pages = write_layered_store(file, kStored);
  damage_page(file, pages.free_list);
  const auto before = snapshot(dir.path());
  Errors errors;
  {
    auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::given);
    ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
    EXPECT_THAT(errors.lines[0], HasSubstr("is damaged"));
    EXPECT_THAT(errors.lines[0], HasSubstr("its 3 setting(s) are read, it is left as it is"));
    EXPECT_EQ(s->get_int("coinvalue"), 300);
    EXPECT_EQ(s->get_int("panelobj"), 1);
    EXPECT_FALSE(s->set_int("coinvalue", 550));
    EXPECT_EQ(s->get_int("coinvalue"), 550);
  }
  EXPECT_EQ(errors.lines.size(), 1u) << errors.all();
  EXPECT_EQ(snapshot(dir.path()), before);
}

// Killed after the damaged file went aside and before the fresh store took
// its place: the next launch finds the whole fresh store and puts it there.
TEST(SettingsDamage, ARebuildCutShortIsFinishedByTheNextLaunch) {
  TempDir dir;
  const auto file = dir.path() / "tinytaxi" / "settings.db";
  write_store(file.string() + ".rebuilt", kStored);
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
  EXPECT_EQ(s->get_int("coinvalue"), 300);
  EXPECT_FALSE(fs::exists(file.string() + ".rebuilt"));
  EXPECT_EQ(read_file_state(file).values, kStored);
  EXPECT_TRUE(errors.lines.empty()) << errors.all();
}

}  // namespace
}  // namespace taxi_test
