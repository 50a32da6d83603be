// A store that can be read but not written for a while (another program's
// lock, a read-only folder, a disk that takes no more bytes) keeps the
// player's values: it is read as far as it can be, what the run sets waits in
// memory and is written at the next save that can, and a key the run could
// not read is never written over the value the file holds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Holds the store back until released; it runs in the child, so it may
// change who the process is or what it may write.
struct Obstacle {
  const char* what;
  std::function<std::function<void()>(const fs::path& file)> block;  // returns the release
  bool readable;     // the store's values can be read while it holds
  const char* says;  // the store's message on opening
};

const Obstacle kObstacles[] = {
    {"another program's write lock",
     [](const fs::path& file) {
       auto lock = std::make_shared<WriteLock>(file);
       return std::function<void()>([lock]() mutable { lock.reset(); });
     },
     true, ""},
    {"another program holding the whole file",
     [](const fs::path& file) {
       auto lock = std::make_shared<ExclusiveLock>(file);
       return std::function<void()>([lock]() mutable { lock.reset(); });
     },
     false, "is locked by another program"},
    {"a read-only folder",
     [](const fs::path& file) {
       // Root writes anywhere: the child becomes an ordinary user first.
       if (::geteuid() == 0 && ::setuid(kNobody) != 0) throw std::runtime_error("cannot become nobody");
       const auto folder = file.parent_path();
       ::chmod(folder.c_str(), 0555);
       return std::function<void()>([folder] { ::chmod(folder.c_str(), 0755); });
     },
     true, "cannot be written"},
    {"a disk that takes no more bytes",
     [](const fs::path&) {
       ::signal(SIGXFSZ, SIG_IGN);
       rlimit none{0, RLIM_INFINITY};
       ::setrlimit(RLIMIT_FSIZE, &none);
       return std::function<void()>([] {
         rlimit any{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &any);
       });
     },
     true, "cannot be written"},
};

struct Seen {
  int coins = 0, consent = 0;
  bool set_ok = false, save_while_blocked = false, save_after = false;
  int coins_after = 0;
  std::size_t pending_while_blocked = 0, pending_after = 0;
  std::string first_error;
};

// The consent of a first run (coins 50, panel and privacy 1) set while the
// obstacle holds, then saved once it is gone.
Seen run_consent(const Obstacle& o, const fs::path& file) {
  const ChildOutcome child = run_in_child([&](int out) {
    auto release = o.block(file);
    Errors errors;
    auto s = SettingsStore::open(file, errors.sink());
    std::ostringstream seen;
    seen << s->get_int("coinvalue") << ' ' << s->get_int("panelobj") << ' ';
    bool set_ok = s->set_int("coinvalue", 50);
    set_ok = s->set_int("panelobj", 1) && set_ok;
    seen << set_ok << ' ' << s->save() << ' ' << s->pending_count() << ' ';
    release();
    seen << s->save() << ' ' << s->get_int("coinvalue") << ' ' << s->pending_count() << '\n';
    seen << (errors.lines.empty() ? "" : errors.lines[0]);
    send(out, seen.str());
  });
  if (child.exit_code != 0) throw std::runtime_error("the child failed: " + child.text);
  Seen seen;
  std::istringstream in(child.text);
  in >> seen.coins >> seen.consent >> seen.set_ok >> seen.save_while_blocked >> seen.pending_while_blocked >>
      seen.save_after >> seen.coins_after >> seen.pending_after;
  in.ignore(1);
  std::getline(in, seen.first_error);
  return seen;
}

TEST(SettingsObstacle, WritesWaitInMemoryAndNeverOverwriteWhatTheRunCouldNotRead) {
  for (const auto& o : kObstacles) {
    SCOPED_TRACE(o.what);
    TempDir dir;
    // A name SQLite's read-only address must spell out, not take as its query.
    const auto folder = dir.path() / "tiny taxi?mode=rw#1%41";
    const auto file = folder / "settings.db";
    write_store(file, {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}});
    if (::geteuid() == 0) {
      ::chown(folder.c_str(), kNobody, kNobody);
      ::chown(file.c_str(), kNobody, kNobody);
    }
    const Seen seen = run_consent(o, file);
    if (o.readable) {
      EXPECT_EQ(seen.coins, 300) << "read although it cannot be written";
      EXPECT_EQ(seen.consent, 1);
    } else {
      EXPECT_EQ(seen.coins, 0);
    }
    if (*o.says) {
      EXPECT_THAT(seen.first_error, HasSubstr(o.says));
    }
    EXPECT_FALSE(seen.set_ok) << "not on the device: not reported as done";
    EXPECT_FALSE(seen.save_while_blocked);
    EXPECT_EQ(seen.pending_while_blocked, o.readable ? 1u : 2u) << "panelobj already held 1 when it was read";
    EXPECT_TRUE(seen.save_after) << "written at the first save that can";
    EXPECT_EQ(seen.pending_after, 0u);
    // A value the run read may be replaced; one it never saw is not.
    const int expected = o.readable ? 50 : 300;
    EXPECT_EQ(seen.coins_after, expected);
    const FileState state = read_file_state(file);
    EXPECT_EQ(state.verdict, "ok");
    EXPECT_EQ(state.values, (Values{{"coinvalue", expected}, {"panelobj", 1}, {"privacy", 1}}));
    EXPECT_EQ(snapshot(dir.path()).size(), 2u) << "the folder and the store: nothing moved aside";
  }
}

// A first launch on a full disk leaves SQLite's empty file behind; the next
// launch takes it for the empty store it is.
TEST(SettingsObstacle, TheEmptyFileAFullDiskLeavesIsUsedByTheNextLaunch) {
  TempDir dir;
  const auto file = dir.path() / "tinytaxi" / "settings.db";
  const ChildOutcome child = run_in_child([&](int out) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &none);
    Errors errors;
    auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
    const bool set = s->set_int("coinvalue", 50);
    const bool saved = s->save();
    send(out, std::to_string(set) + std::to_string(saved));
  });
  ASSERT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.text, "00") << "neither the set nor the save reached the disk";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  Errors errors;
  {
    auto s = SettingsStore::open(file, errors.sink(), SettingsStore::Place::data_folder);
    EXPECT_TRUE(s->set_int("coinvalue", 50));
  }
  EXPECT_TRUE(errors.lines.empty()) << errors.all();
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 50}}));
  EXPECT_EQ(snapshot(dir.path()).size(), 2u) << "the folder and the store: nothing moved aside";
}

// Values still waiting when the store closes are written then, if they can be.
TEST(SettingsObstacle, PendingValuesAreWrittenWhenTheStoreCloses) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  {
    auto s = SettingsStore::open(file, errors.sink());
    {
      WriteLock busy(file);
      EXPECT_FALSE(s->set_int("coinvalue", 550));
    }
  }
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 550}}));
  EXPECT_EQ(errors.lines.size(), 1u) << errors.all();
}

// Once a set has found the file locked, later sets do not wait for the lock
// (the game would freeze at each), but they still write as soon as it is free.
TEST(SettingsObstacle, SetsAfterALockWriteAgainOnceItIsGone) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink());
  {
    WriteLock busy(file);
    EXPECT_FALSE(s->set_int("coinvalue", 310));
    EXPECT_FALSE(s->set_int("panelobj", 1));
    EXPECT_EQ(s->pending_count(), 2u);
  }
  EXPECT_TRUE(s->set_int("privacy", 1)) << "the lock is gone: the set is durable again";
  EXPECT_EQ(s->pending_count(), 0u);
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 310}, {"panelobj", 1}, {"privacy", 1}}));
}

// Another program's lock at the game's start (a backup, another window's
// write) is waited for up to half a second: a short one costs nothing. A
// longer one does not hold the game's start back; the store is read as soon
// as the lock goes, so the coins and the consent on file are shown, not
// taken for a fresh installation.
TEST(SettingsObstacle, ALockAtTheStartIsWaitedForBrieflyAndTheStoreReadAsSoonAsItGoes) {
  for (const int held_ms : {200, 1500}) {
    SCOPED_TRACE(std::to_string(held_ms) + " ms");
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    write_store(file, {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}});
    auto lock = std::make_unique<ExclusiveLock>(file);
    std::atomic<bool> released{false};
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(held_ms));
      lock.reset();
      released = true;
    });
    Errors errors;
    auto s = SettingsStore::open(file, errors.sink());
    const bool opened_before_release = !released;
    release.join();
    if (held_ms < 500) {
      EXPECT_TRUE(errors.lines.empty()) << errors.all();
    } else {
      EXPECT_TRUE(opened_before_release) << "the start waited for the whole lock";
      ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
      EXPECT_THAT(errors.lines[0], HasSubstr("is locked by another program"));
    }
    EXPECT_EQ(s->get_int("panelobj"), 1) << "the consent on file, read once the lock is gone";
    EXPECT_EQ(s->get_int("coinvalue"), 300);
    EXPECT_EQ(errors.lines.size(), held_ms < 500 ? 0u : 1u) << errors.all();
  }
}

// During the run a set or a save never waits for another program's lock (the
// frame would freeze): it is kept and written by the save when the game
// closes, which waits for the lock to go.
TEST(SettingsObstacle, SetsAndSavesDuringTheRunDoNotWaitForALockTheClosingSaveDoes) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  Errors errors;
  auto s = SettingsStore::open(file, errors.sink());
  auto lock = std::make_unique<WriteLock>(file);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    lock.reset();
  });
  EXPECT_FALSE(s->set_int("coinvalue", 550)) << "tried, not waited for";
  EXPECT_FALSE(s->set_int("panelobj", 1));
  EXPECT_FALSE(s->save());
  EXPECT_EQ(s->pending_count(), 2u);
  EXPECT_TRUE(s->save_before_closing()) << "waits for the lock";
  release.join();
  EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 550}, {"panelobj", 1}}));
  EXPECT_EQ(errors.lines.size(), 3u) << errors.all();  // each attempt that failed
}

}  // namespace
}  // namespace taxi_test
