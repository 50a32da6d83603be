// Two games on one store: each writes its change against the value it last
// read or wrote, so another game's change made in between is kept. The coins
// are a total (both games' earnings count); every other key is a flag that,
// once set, stays. One game alone writes exactly what it sets.

#include <gtest/gtest.h>

#include <limits>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;

std::unique_ptr<SettingsStore> game_store(const std::filesystem::path& file, Errors& errors) {
  auto s = SettingsStore::open(file, errors.sink());
  s->keep_as_total("coinvalue");
  return s;
}

TEST(SettingsMerge, TwoGamesEarningAtOnceBothKeepTheirCoins) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}});
  Errors errors;
  auto first = game_store(file, errors);
  auto second = game_store(file, errors);
  ASSERT_EQ(first->get_int("coinvalue"), 300);
  ASSERT_EQ(second->get_int("coinvalue"), 300);

  EXPECT_TRUE(first->set_int("coinvalue", 550));
  EXPECT_TRUE(second->set_int("coinvalue", 550));
  EXPECT_EQ(read_file_state(file).values.at("coinvalue"), 800) << "300 and two claims of 250";
  // A second claim by the first game, from its own total: the other's claim stays counted.
  EXPECT_TRUE(first->set_int("coinvalue", 800));
  EXPECT_TRUE(first->save());
  EXPECT_TRUE(second->save());
  EXPECT_EQ(read_file_state(file).values.at("coinvalue"), 1050);
  // Each game goes on seeing its own total; the next launch sees them all.
  EXPECT_EQ(first->get_int("coinvalue"), 800);
  EXPECT_EQ(second->get_int("coinvalue"), 550);
  first.reset();
  second.reset();
  EXPECT_EQ(game_store(file, errors)->get_int("coinvalue"), 1050);
  EXPECT_TRUE(errors.lines.empty()) << errors.all();
}

// Consent given in one window stays given whatever the other writes, and
// the second window's starting coins are added to what the first earned.
TEST(SettingsMerge, ConsentGivenInOneWindowStaysGivenAndTheOthersStartingCoinsAdd) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  Errors errors;
  auto first = game_store(file, errors);
  auto second = game_store(file, errors);
  // The first window: consent, then a claim.
  EXPECT_TRUE(first->set_int("coinvalue", 50));
  EXPECT_TRUE(first->set_int("panelobj", 1));
  EXPECT_TRUE(first->set_int("privacy", 1));
  EXPECT_TRUE(first->set_int("coinvalue", 300));
  // The second still shows the panel; its own consent and a flag it clears.
  EXPECT_EQ(second->get_int("panelobj"), 0);
  EXPECT_TRUE(second->set_int("coinvalue", 50));
  EXPECT_TRUE(second->set_int("privacy", 0));
  EXPECT_TRUE(second->set_int("panelobj", 1));
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 350}, {"panelobj", 1}, {"privacy", 1}}));
  EXPECT_TRUE(errors.lines.empty()) << errors.all();
}

// One game alone: a write replaces the value, as the consent (50 over any
// total) and the coin bar (its own total over another component's change) need.
TEST(SettingsMerge, OneGameAloneWritesExactlyWhatItSets) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  {
    auto s = game_store(file, errors);
    EXPECT_TRUE(s->set_int("coinvalue", 50));
    EXPECT_EQ(read_file_state(file).values.at("coinvalue"), 50);
    EXPECT_TRUE(s->set_int("coinvalue", 1000));
    EXPECT_TRUE(s->set_int("coinvalue", 300));
    EXPECT_TRUE(s->set_int("panelobj", 2));
    EXPECT_TRUE(s->set_int("panelobj", 1));
  }
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 300}, {"panelobj", 1}}));
  EXPECT_TRUE(errors.lines.empty()) << errors.all();
}

TEST(SettingsMerge, TotalsAddUpWithoutOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int start, first, second, on_file;
  };
  for (const Case c : {Case{kMax - 100, kMax, kMax, kMax}, Case{kMin + 100, kMin, kMin, kMin},
                       Case{kMax - 10, kMax - 5, kMin, kMin + 5}}) {
    SCOPED_TRACE(c.start);
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    write_store(file, {{"coinvalue", c.start}});
    Errors errors;
    auto first = game_store(file, errors);
    auto second = game_store(file, errors);
    EXPECT_TRUE(first->set_int("coinvalue", c.first));
    EXPECT_TRUE(second->set_int("coinvalue", c.second));
    EXPECT_EQ(read_file_state(file).values.at("coinvalue"), c.on_file);
  }
}

// A value the second game waits to write (the file was locked) is merged
// when it is written, against what the game had read.
TEST(SettingsMerge, AWriteThatWaitedForALockStillKeepsTheOtherGamesChange) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  auto first = game_store(file, errors);
  auto second = game_store(file, errors);
  {
    WriteLock busy(file);
    EXPECT_FALSE(second->set_int("coinvalue", 550));
  }
  EXPECT_TRUE(first->set_int("coinvalue", 550));
  EXPECT_TRUE(second->save());
  EXPECT_EQ(read_file_state(file).values.at("coinvalue"), 800);
}

}  // namespace
}  // namespace taxi_test
