// A kill at any moment of a write leaves a sound store in which every key
// holds its old or its new value, and every set that returned is on file.
// The writer is a child process killed at random moments; after each kill the
// store is opened as the next launch would open it and checked by SQLite.
// TAXI_SETTINGS_KILLS sets how many kills (bench/settings_kill_bench.sh runs
// hundreds).

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "flow/sticker_book.h"
#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;

const char* const kKeys[] = {"coinvalue", "panelobj", "privacy", "progress"};
constexpr long kKeyCount = 4;

// The writer sets the keys in turn: write number p sets key p % 4 to p / 4 + 1.
// After write p, key j holds the value of the last write to it, or nothing.
Values values_after(long p) {
  Values v;
  for (long j = 0; j < kKeyCount && j <= p; ++j) v[kKeys[j]] = static_cast<int>((p - j) / kKeyCount + 1);
  return v;
}

// The last write a set of values shows, or -2 when no single moment of the
// writer holds them (a torn or lost value).
long last_write_in(const Values& v) {
  if (v.empty()) return -1;
  const auto first = v.find(kKeys[0]);
  if (first == v.end() || first->second < 1) return -2;
  for (long m = 0; m < kKeyCount; ++m) {
    const long p = (first->second - 1) * kKeyCount + m;
    if (values_after(p) == v) return p;
  }
  return -2;
}

long kills_to_make() {
  const char* env = std::getenv("TAXI_SETTINGS_KILLS");
  const long n = env ? std::atol(env) : 0;
  return n > 0 ? n : 50;
}

// Runs until killed: each set that returns is told to the parent, and every
// few rounds the store is saved, so kills land in checkpoints too.
void write_until_killed(const std::filesystem::path& file, int out) {
  auto store = SettingsStore::open(file, [out](const std::string& m) {
    send(out, "error " + m + "\n");
    ::_exit(3);
  });
  Values on_file;
  for (const char* key : kKeys) {
    if (store->has_key(key)) on_file[key] = store->get_int(key);
  }
  const long start = last_write_in(on_file);
  if (start < -1) ::_exit(5);
  for (long p = start + 1; p < start + 1000000; ++p) {
    if (!store->set_int(kKeys[p % kKeyCount], static_cast<int>(p / kKeyCount + 1))) ::_exit(4);
    send(out, std::to_string(p) + "\n");
    if (p % (3 * kKeyCount) == kKeyCount - 1 && !store->save()) ::_exit(6);
  }
  ::_exit(7);
}

long last_acknowledged(const std::string& text, long before) {
  long last = before;
  size_t begin = 0;
  for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    last = std::atol(text.substr(begin, end - begin).c_str());
  }
  return last;
}

TEST(SettingsKill, EveryKillLeavesASoundStoreWithEachKeysOldOrNewValue) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  const long kills = kills_to_make();
  std::mt19937 random(14);
  std::uniform_int_distribution<int> delay_us(0, 25000);
  long on_file = -1;  // the last write the file holds
  long mid_write = 0;  // kills after which the file held a write the writer never confirmed
  const auto began = std::chrono::steady_clock::now();
  for (long kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    RunningChild child = start_child([&](int out) { write_until_killed(file, out); });
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child.pid, SIGKILL);
    const ChildOutcome outcome = finish_child(child);
    ASSERT_EQ(outcome.signal, SIGKILL) << "the writer stopped by itself (exit " << outcome.exit_code
                                       << "): " << outcome.text;
    const long acknowledged = last_acknowledged(outcome.text, on_file);

    // The next launch: no message, nothing moved aside, the values of one moment.
    Errors errors;
    Values seen;
    {
      auto store = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
      for (const char* key : kKeys) {
        if (store->has_key(key)) seen[key] = store->get_int(key);
      }
    }
    ASSERT_TRUE(errors.lines.empty()) << errors.all();
    const FileState state = read_file_state(file);
    ASSERT_EQ(state.verdict, "ok");
    ASSERT_EQ(state.values, seen);
    const long now = last_write_in(seen);
    ASSERT_GE(now, -1) << "a torn or lost value";
    // Every confirmed set is on file; at most the one set in flight is too.
    ASSERT_TRUE(now == acknowledged || now == acknowledged + 1)
        << "file holds write " << now << ", the writer confirmed " << acknowledged;
    mid_write += now == acknowledged + 1;
    on_file = now;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "settings kill test: " << kills << " kills, " << on_file + 1 << " writes on file, " << mid_write
            << " kills after a write reached the file before its set returned, " << seconds << " s\n";
  EXPECT_GT(on_file, kills / 2) << "the writer hardly wrote: the kills did not land among writes";
}

// A kill while a damaged store is rewritten fresh: whatever moment it hits,
// the next launch reads every value, from the fresh store or again from the
// damaged one, which it then rewrites.
TEST(SettingsKill, AKillDuringTheRewriteOfADamagedStoreLosesNoValue) {
  const Values stored = {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}};
  const long kills = std::max(10L, kills_to_make() / 5);
  std::mt19937 random(15);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  long rewritten = 0;  // kills after which the fresh store was already in place
  for (long kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    TempDir dir;
    const auto file = dir.path() / "tinytaxi" / "settings.db";
    damage_page(file, write_layered_store(file, stored).free_list);
    RunningChild child = start_child([&](int) {
      SettingsStore::open(file, nullptr, SettingsStore::Place::data_folder);
      ::pause();
    });
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child.pid, SIGKILL);
    finish_child(child);
    rewritten += read_file_state(file).verdict == "ok";
    Errors errors;
    auto store = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
    for (const auto& [key, value] : stored) ASSERT_EQ(store->get_int(key), value) << key << "; " << errors.all();
    store.reset();
    ASSERT_EQ(read_file_state(file).verdict, "ok");
  }
  std::cout << "settings kill test: " << kills << " kills while a damaged store was rewritten, " << rewritten
            << " after it was in place\n";
}

// The album's stickers under kills: sticker n of the writer is the n-th one
// earned; after each kill the next launch's album holds exactly the stickers
// whose goodbye returned (and at most the one in flight), newest first.
flow::Sticker nth_sticker(int n) { return {n % 9, (n / 9) % 3, (n / 27) % 7 - 1, 0}; }
constexpr int kDistinctStickers = 9 * 3 * 7;

void earn_until_killed(const std::filesystem::path& file, int out) {
  auto store = SettingsStore::open(file, [out](const std::string& m) {
    send(out, "error " + m + "\n");
    ::_exit(3);
  });
  for (int n = static_cast<int>(flow::stickers_newest_first(*store).size());; ++n) {
    // A writer faster than the kill runs out of distinct stickers: it waits for the kill.
    if (n >= kDistinctStickers) ::pause();
    if (!flow::add_sticker(*store, nth_sticker(n))) ::_exit(7);
    send(out, std::to_string(n) + "\n");
  }
}

TEST(SettingsKill, EveryStickerEarnedBeforeAKillIsInTheAlbumAfterIt) {
  const long kills = kills_to_make();
  std::mt19937 random(16);
  std::uniform_int_distribution<int> delay_us(0, 25000);
  auto dir = std::make_unique<TempDir>();
  long kept = 0;  // stickers in the album after the last kill
  long total = 0;
  for (long kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    if (kept > kDistinctStickers - 40) {  // a fresh album before the writer runs out of distinct stickers
      dir = std::make_unique<TempDir>();
      kept = 0;
    }
    const auto file = dir->path() / "settings.db";
    RunningChild child = start_child([&](int out) { earn_until_killed(file, out); });
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child.pid, SIGKILL);
    const ChildOutcome outcome = finish_child(child);
    ASSERT_EQ(outcome.signal, SIGKILL) << "the writer stopped by itself (exit " << outcome.exit_code
                                       << "): " << outcome.text;
    const long acknowledged = last_acknowledged(outcome.text, kept - 1);

    Errors errors;
    std::vector<flow::Sticker> album;
    {
      auto store = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
      album = flow::stickers_newest_first(*store);
    }
    ASSERT_TRUE(errors.lines.empty()) << errors.all();
    ASSERT_EQ(read_file_state(file).verdict, "ok");
    const long n = static_cast<long>(album.size());
    ASSERT_TRUE(n == acknowledged + 1 || n == acknowledged + 2)
        << "the album holds " << n << " stickers, the writer confirmed " << acknowledged + 1;
    for (long k = 0; k < n; ++k) {
      ASSERT_EQ(album[static_cast<std::size_t>(n - 1 - k)], nth_sticker(static_cast<int>(k))) << "sticker " << k;
    }
    total += n - kept;
    kept = n;
  }
  std::cout << "sticker kill test: " << kills << " kills, " << total << " stickers earned\n";
  EXPECT_GT(total, kills / 2) << "the writer hardly earned: the kills did not land among writes";
}

}  // namespace
}  // namespace taxi_test
