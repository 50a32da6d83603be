// Two games appending to one list of keys (the album's stickers) at once:
// each value goes into the first slot empty on file when it is written, so
// neither is written over, and a full list keeps what it has.

#include <gtest/gtest.h>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::KeyList;
using engine::SettingsStore;
using Appended = SettingsStore::Appended;

const KeyList kList{"item", 3, "itemcount"};

struct AppendCase {
  const char* what;
  Values before;           // on file before both games open it
  int first, second;       // the values each game appends, the first game first
  Appended second_gets;
  Values after;            // on file once both have appended
  bool full = false;       // the second game's value found the list full, and says so
};

TEST(SettingsList, TwoGamesAppendingAtOnceBothKeepTheirValues) {
  const AppendCase cases[] = {
      {"an empty store", {}, 11, 22, Appended::written,
       {{"item0", 11}, {"item1", 22}, {"itemcount", 2}}},
      {"the same value from both", {{"coinvalue", 300}}, 5, 5, Appended::written,
       {{"coinvalue", 300}, {"item0", 5}, {"item1", 5}, {"itemcount", 2}}},
      {"a larger value second", {{"item0", 9}, {"itemcount", 1}}, 30, 40, Appended::written,
       {{"item0", 9}, {"item1", 30}, {"item2", 40}, {"itemcount", 3}}},
      {"a smaller value second, over an empty slot", {{"item0", 0}}, 40, 30, Appended::written,
       {{"item0", 40}, {"item1", 30}, {"itemcount", 2}}},
      {"one slot left", {{"item0", 1}, {"item1", 2}, {"itemcount", 2}}, 40, 30, Appended::full,
       {{"item0", 1}, {"item1", 2}, {"item2", 40}, {"itemcount", 3}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    if (!c.before.empty()) write_store(file, c.before);
    Errors errors;
    auto first = SettingsStore::open(file, errors.sink());
    auto second = SettingsStore::open(file, errors.sink());
    EXPECT_EQ(first->append(kList, c.first), Appended::written);
    EXPECT_EQ(second->append(kList, c.second), c.second_gets);
    EXPECT_EQ(read_file_state(file).values, c.after);
    if (c.full) {
      ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
      EXPECT_EQ(errors.lines[0], "list 'item' in " + file.string() + " is full: a value appended this run is not kept");
    } else {
      EXPECT_TRUE(errors.lines.empty()) << errors.all();
    }
    // The game that wrote last sees the list as the file holds it.
    for (const auto& [key, value] : c.after) EXPECT_EQ(second->get_int(key), value) << key;
    first.reset();
    second.reset();
    EXPECT_EQ(read_file_state(file).values, c.after) << "closing writes nothing more";
  }
}

// An appended value that could not be written at once (the file was locked,
// or could not even be read) takes the first empty slot on file when it is:
// the other game's value, written meanwhile into the slot this game showed
// it in, stays.
TEST(SettingsList, AValueAppendedWhileTheFileWasLockedStillKeepsTheOtherGamesValue) {
  const bool readable_cases[] = {true, false};
  for (const bool readable : readable_cases) {
    SCOPED_TRACE(readable ? "a write lock" : "the whole file held");
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    write_store(file, {{"coinvalue", 300}});
    Errors errors;
    std::unique_ptr<SettingsStore> second;
    if (readable) {
      second = SettingsStore::open(file, errors.sink());
      WriteLock busy(file);
      EXPECT_EQ(second->append(kList, 22), Appended::kept);
    } else {
      ExclusiveLock busy(file);
      second = SettingsStore::open(file, errors.sink());
      EXPECT_EQ(second->append(kList, 22), Appended::kept);
    }
    EXPECT_EQ(second->get_int("item0"), 22) << "shown at once";
    auto first = SettingsStore::open(file, errors.sink());
    EXPECT_EQ(first->append(kList, 11), Appended::written);
    EXPECT_TRUE(second->save());
    EXPECT_EQ(read_file_state(file).values,
              (Values{{"coinvalue", 300}, {"item0", 11}, {"item1", 22}, {"itemcount", 2}}));
    EXPECT_EQ(second->get_int("item0"), 11);
    EXPECT_EQ(second->get_int("item1"), 22);
  }
}

}  // namespace
}  // namespace taxi_test
