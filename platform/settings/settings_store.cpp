#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/settings/store_file.h"
#include "platform/settings/store_path.h"

namespace engine {

namespace {

using Values = StoreValues;

// A name beside the file that no earlier move aside has taken.
std::optional<std::filesystem::path> aside_name(const std::filesystem::path& file) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 0; n < 1000; ++n) {
    std::string name = file.filename().string();
    name.append(".corrupt-").append(stamp);
    if (n) name.append("-").append(std::to_string(n));
    auto candidate = file.parent_path() / name;
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
  }
  return std::nullopt;
}

std::filesystem::path with_suffix(std::filesystem::path file, const char* suffix) {
  file += suffix;
  return file;
}

// An SQLite URI for the file, so that a query can ask for read-only access.
std::string file_uri(const std::filesystem::path& file, const char* query) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(file, ec);
  const std::string text = ec ? file.string() : absolute.string();
  std::string uri = !ec && absolute.is_absolute() ? "file://" : "file:";
  for (const unsigned char c : text) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

long long steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool has_log_content(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(with_suffix(file, "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

std::string slot_key(const KeyList& list, int slot) { return list.prefix + std::to_string(slot); }

// The slot `key` names in `list`, or -1.
int slot_of(const KeyList& list, const std::string& key) {
  if (key.size() <= list.prefix.size() || key.compare(0, list.prefix.size(), list.prefix) != 0) return -1;
  const std::string digits = key.substr(list.prefix.size());
  if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return -1;
  int slot = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    slot = slot * 10 + (c - '0');
  }
  return slot < list.size ? slot : -1;
}

// A value on file, clamped to 32 bits; false when SQLite fails.
bool read_value(sqlite3* db, sqlite3_stmt* get, const std::string& key, std::optional<int>& out,
                std::string& problem) {
  sqlite3_reset(get);
  sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  out.reset();
  const int found = sqlite3_step(get);
  if (found == SQLITE_ROW) {
    out = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(get, 0), INT32_MIN, INT32_MAX));
  } else if (found != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

bool write_value(sqlite3* db, sqlite3_stmt* put, const std::string& key, sqlite3_int64 value,
                 std::string& problem) {
  sqlite3_reset(put);
  sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(put, 2, value);
  if (sqlite3_step(put) != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::in_memory() {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  s->memory_only_ = true;
  s->file_read_ = true;
  return s;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, ErrorSink errors, Place place,
                                                   StoreKeeping keeping) {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  s->errors_ = std::move(errors);
  s->place_ = place;
  s->keeping_ = std::move(keeping);
  s->start(file);
  return s;
}

std::unique_ptr<SettingsStore> SettingsStore::open_default(ErrorSink errors, StoreKeeping keeping) {
  if (const auto file = default_settings_file()) {
    return open(*file, std::move(errors), Place::data_folder, std::move(keeping));
  }
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  s->errors_ = std::move(errors);
  s->place_ = Place::data_folder;
  s->refused_ = true;
  s->file_read_ = true;
  s->moment_ = Moment::running;
  s->report(
      "settings have no data folder (neither XDG_DATA_HOME nor HOME is set to an absolute path); settings are "
      "kept for this run only");
  return s;
}

void SettingsStore::start(const std::filesystem::path& file) {
  file_ = file;
  opening_deadline_ms_ = steady_ms() + kOpenWaitMs;
  StorePathCheck check = inspect_store_path(file);
  if (check.kind == StorePathKind::absent) {
    finish_cut_rebuild();
    check = inspect_store_path(file);
  }
  switch (check.kind) {
    case StorePathKind::unusable:
      report("settings path " + name() + " cannot be used (" + check.detail +
             "); settings are kept for this run only");
      refused_ = true;
      break;
    case StorePathKind::not_a_file:
      report("settings path " + name() + " is " + check.detail +
             ", not a settings file; it is left as it is and settings are kept for this run only");
      refused_ = true;
      break;
    case StorePathKind::foreign_file:
      report("settings file " + name() + " is not an SQLite store; it is left as it is and settings are kept for this "
             "run only");
      refused_ = true;
      break;
    case StorePathKind::absent:
      new_file_ = true;
      read_any_way();
      break;
    case StorePathKind::empty_file:
    case StorePathKind::sqlite_file:
      read_any_way();
      break;
  }
  moment_ = Moment::running;
  apply_wait();
}

// Through the connection later writes use; failing that read-only, and then
// trusting the main file alone when no log is beside it (a read-only folder
// has no room for SQLite's shared-memory file).
void SettingsStore::read_any_way() {
  std::string problem;
  Values on_file;
  if (connect(problem)) {
    apply_wait();  // what is left of the wait at opening
    switch (read_store(db_, on_file, problem)) {
      case ReadOutcome::read:
        take_read_values(std::move(on_file));
        return;
      case ReadOutcome::rows_read:
        close();
        take_read_values(std::move(on_file));
        rebuild(problem);
        return;
      case ReadOutcome::unknown_layout:
        take_read_values(std::move(on_file));
        refuse_layout(problem);
        return;
      case ReadOutcome::damaged:
        close();
        set_aside(problem);
        return;
      case ReadOutcome::busy:
        report_locked(problem);
        return;
      case ReadOutcome::failed:
        close();
        break;
    }
  }
  if (new_file_) {
    report("settings file " + name() + " cannot be made (" + problem +
           "); settings are kept for this run and written when it can be");
    return;
  }
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (std::string(query) == "immutable=1" && has_log_content(file_)) break;
    sqlite3* db = nullptr;
    std::string why;
    ReadOutcome outcome = ReadOutcome::failed;
    if (sqlite3_open_v2(file_uri(file_, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
      sqlite3_busy_timeout(db, static_cast<int>(std::max(0LL, opening_deadline_ms_ - steady_ms())));
      outcome = read_store(db, on_file, why);
    }
    sqlite3_close(db);
    switch (outcome) {
      case ReadOutcome::read:
        take_read_values(std::move(on_file));
        report("settings file " + name() + " cannot be written (" + problem +
               "): its settings are read, and what this run sets is kept and written when it can be");
        return;
      case ReadOutcome::rows_read:
        // Damaged, and no fresh store can be written in its place.
        take_read_values(std::move(on_file));
        refused_ = true;
        report("settings file " + name() + " is damaged (" + why + ") and cannot be written (" + problem +
               "): its settings are read, it is left as it is and settings are kept for this run only");
        return;
      case ReadOutcome::unknown_layout:
        take_read_values(std::move(on_file));
        refuse_layout(why);
        return;
      case ReadOutcome::damaged:
        set_aside(why);
        return;
      case ReadOutcome::busy:
        // Another program holds the file: the main file alone may be mid-change.
        report_locked(why);
        return;
      case ReadOutcome::failed:
        break;
    }
  }
  report("settings file " + name() + " cannot be read (" + problem +
         "); settings are kept for this run and written when it can be");
}

void SettingsStore::take_read_values(Values on_file) {
  base_ = on_file;
  values_ = std::move(on_file);
  file_read_ = true;
}

// Said once; from then on the file is only read.
void SettingsStore::refuse_layout(const std::string& why) {
  refused_ = true;
  close();
  report("settings file " + name() + " is laid out as this version of the game does not write it (" + why +
         "): its settings are read, it is left as it is and what this run sets is kept for this run only");
}

// Values that still read from a damaged file go into a fresh store made
// beside it, which then takes the file's place; the damaged file is kept
// under the name a store moved aside gets. A given path is not replaced.
void SettingsStore::rebuild(const std::string& damage) {
  const std::size_t count = values_.size();
  if (place_ != Place::data_folder) {
    refused_ = true;
    report("settings file " + name() + " is damaged (" + damage + "): its " + std::to_string(count) +
           " setting(s) are read, it is left as it is and settings are kept for this run only");
    return;
  }
  const auto fresh = with_suffix(file_, ".rebuilt");
  std::error_code ignore;
  std::filesystem::remove(fresh, ignore);
  std::filesystem::remove(with_suffix(fresh, "-journal"), ignore);
  std::string problem;
  const auto aside = aside_name(file_);
  std::error_code ec;
  if (!aside) ec = std::make_error_code(std::errc::file_exists);
  if (!ec && !write_fresh_store(fresh, values_, keeping_.file_syncs, problem)) {
    ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) {
    sync_folder();  // the fresh store's entry is on the device before the damaged one moves
    std::filesystem::rename(file_, *aside, ec);
  }
  if (ec) {
    if (problem.empty()) problem = ec.message();
    std::filesystem::remove(fresh, ignore);
    refused_ = true;
    report("settings file " + name() + " is damaged (" + damage + "): its " + std::to_string(count) +
           " setting(s) are read, but no fresh store could be made in its place (" + problem +
           "); it is left as it is and settings are kept for this run only");
    return;
  }
  std::filesystem::rename(with_suffix(file_, "-wal"), with_suffix(*aside, "-wal"), ignore);
  std::filesystem::remove(with_suffix(file_, "-shm"), ignore);
  std::filesystem::rename(fresh, file_, ec);
  sync_folder();
  written();
  if (ec) {
    // Nothing is at the path: the run's values go to a new store there.
    report("settings file " + name() + " is damaged (" + damage + "); moved aside to " + name_of(*aside) +
           ", but its fresh store could not take its place (" + ec.message() +
           "); its settings are kept and written to a new store at the next save");
    std::filesystem::remove(fresh, ignore);
    base_.clear();
    for (const auto& entry : values_) pending_.insert(entry.first);
    new_file_ = true;
    return;
  }
  report("settings file " + name() + " was damaged (" + damage + "); its " + std::to_string(count) +
         " setting(s) are written to a fresh store in its place, the damaged file is kept as " + name_of(*aside));
  base_ = values_;
  pending_.clear();
  appends_.clear();  // the fresh store holds them where the run shows them
  std::string again;
  connect(again);  // a failure here is met again, and reported, by the first write
}

// A rebuild cut short between moving the damaged file aside and putting the
// fresh one in its place leaves the whole fresh store (it was closed before
// anything moved) and nothing at the path.
void SettingsStore::finish_cut_rebuild() {
  const auto fresh = with_suffix(file_, ".rebuilt");
  if (place_ != Place::data_folder || inspect_store_path(fresh).kind != StorePathKind::sqlite_file) return;
  struct stat st {};
  if (::lstat(with_suffix(fresh, "-journal").c_str(), &st) == 0) return;  // its own write was cut short
  std::error_code ec;
  std::filesystem::rename(fresh, file_, ec);
  if (!ec) sync_folder();
}

void SettingsStore::report_locked(const std::string& problem) const {
  report("settings file " + name() + " is locked by another program (" + problem +
         "): its settings cannot be read now; what this run sets is kept and written when it is free");
}

// Only a store in the game's own data folder is moved; its log goes with it,
// so whatever can still be recovered stays together.
void SettingsStore::set_aside(const std::string& problem) {
  if (place_ != Place::data_folder) {
    report("settings file " + name() + " is damaged (" + problem +
           "); it is left as it is and settings are kept for this run only");
    refused_ = true;
    return;
  }
  const auto aside = aside_name(file_);
  std::error_code ec;
  if (aside) {
    std::filesystem::rename(file_, *aside, ec);
  } else {
    ec = std::make_error_code(std::errc::file_exists);
  }
  if (ec) {
    report("settings file " + name() + " is damaged (" + problem + ") and could not be moved aside (" + ec.message() +
           "); settings are kept for this run only");
    refused_ = true;
    return;
  }
  std::error_code ignore;
  std::filesystem::rename(with_suffix(file_, "-wal"), with_suffix(*aside, "-wal"), ignore);
  std::filesystem::remove(with_suffix(file_, "-shm"), ignore);
  sync_folder();
  report("settings file " + name() + " is damaged (" + problem + "); moved aside to " + name_of(*aside) +
         ", starting with empty settings");
  written();
  // Nothing is at the path now: whatever this run has set goes to the new store.
  base_.clear();
  for (const auto& entry : values_) pending_.insert(entry.first);
  file_read_ = true;
  new_file_ = true;
  std::string again;
  connect(again);  // a failure here is met again, and reported, by the first write
}

bool SettingsStore::connect(std::string& problem) {
  if (db_) return true;
  if (file_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  apply_wait();
  // The log mode and syncs are set by the first write: a store that is
  // only read (another version's) is not switched to this version's log.
  return true;
}

// The log mode and full syncs; both read the file, so a locked one refuses
// them until it is free. No write goes out before they are set.
bool SettingsStore::configure(std::string& problem) {
  if (!configured_) {
    const char* journal =
        keeping_.journal == StoreKeeping::Journal::wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    const char* syncs = keeping_.file_syncs ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
    configured_ = exec(db_, journal, problem) && exec(db_, syncs, problem);
  }
  return configured_;
}

// Pending values in one transaction, so a crash leaves all of them or none.
bool SettingsStore::flush(std::string& problem) {
  if (memory_only_) {
    pending_.clear();
    appends_.clear();
    return true;
  }
  if (refused_) {
    problem = "the settings path is not used this run";
    return false;
  }
  apply_wait();
  // What could not be read before is read first, if it can be now.
  if (!file_read_ && connect(problem)) {
    apply_wait();
    read_late(problem);
  }
  if (pending_.empty()) return true;
  if (refused_ || !file_read_ || !connect(problem)) return false;
  if (write_pending(problem)) {
    lock_seen_ = false;
    return true;
  }
  if (!db_) return false;  // the layout turned out to be another version's
  const int code = sqlite3_extended_errcode(db_) & 0xff;
  lock_seen_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  if (!sqlite3_get_autocommit(db_)) {
    std::string ignore;
    exec(db_, "ROLLBACK", ignore);
  }
  // A busy store keeps its connection; any other failure connects afresh next time.
  if (code != SQLITE_BUSY && code != SQLITE_LOCKED) close();
  return false;
}

// The first read of a store that could not be read when it opened; its
// outcomes are met as at opening, with what the run set meanwhile kept.
bool SettingsStore::read_late(std::string& problem) {
  Values on_file;
  switch (read_store(db_, on_file, problem)) {
    case ReadOutcome::read:
      take_file_values(on_file);
      return true;
    case ReadOutcome::unknown_layout:
      take_file_values(on_file);
      refuse_layout(problem);
      return false;
    case ReadOutcome::rows_read:
      close();
      take_file_values(on_file);
      rebuild(problem);
      return file_read_ && !refused_;
    case ReadOutcome::damaged:
      close();
      set_aside(problem);
      return !refused_;
    case ReadOutcome::busy:
    case ReadOutcome::failed:
      return false;
  }
  return false;
}

// How this run's value for a key meets another run's change to it, made
// since this run last read or wrote the key.
int SettingsStore::merged(const std::string& key, std::optional<int> base, std::optional<int> now,
                          int mine) const {
  if (totals_.count(key)) {
    // Both runs' changes count: the file's total plus what this run added.
    const std::int64_t sum = std::int64_t{now.value_or(0)} + (std::int64_t{mine} - base.value_or(0));
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  // A flag once set stays set: the larger value is kept.
  return now ? std::max(*now, mine) : mine;
}

bool SettingsStore::write_pending(std::string& problem) {
  if (!configure(problem) || !exec(db_, "BEGIN IMMEDIATE", problem)) return false;
  // Another version may have taken the file over since it was read.
  std::string why;
  switch (layout_of(db_, why)) {
    case Layout::known:
      break;
    case Layout::unknown:
      refuse_layout(why);
      problem = why;
      return false;
    case Layout::unreadable:
      problem = why;
      return false;
  }
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", problem)) {
    return false;
  }
  Statement get(db_, "SELECT value FROM settings WHERE key = ?1");
  Statement put(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!get.stmt || !put.stmt) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  for (const auto& key : pending_) {
    if (appends_.count(key)) continue;  // placed on file below, after every other key
    sqlite3_reset(get.stmt);
    sqlite3_bind_text(get.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<int> now;
    const int found = sqlite3_step(get.stmt);
    if (found == SQLITE_ROW) {
      const sqlite3_int64 v = sqlite3_column_int64(get.stmt, 0);
      now = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
    } else if (found != SQLITE_DONE) {
      problem = sqlite3_errmsg(db_);
      return false;
    }
    const auto b = base_.find(key);
    const std::optional<int> base = b == base_.end() ? std::nullopt : std::optional<int>(b->second);
    const int mine = values_[key];
    sqlite3_reset(put.stmt);
    sqlite3_bind_text(put.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(put.stmt, 2, now == base ? mine : merged(key, base, now, mine));
    if (sqlite3_step(put.stmt) != SQLITE_DONE) {
      problem = sqlite3_errmsg(db_);
      return false;
    }
  }
  std::map<std::string, std::optional<int>, std::less<>> fresh;
  std::vector<std::string> full_lists;
  if (!write_appends(problem, fresh, full_lists)) return false;
  if (!exec(db_, "COMMIT", problem)) return false;
  // The run's next change to each key is counted from its own value.
  for (const auto& key : pending_) {
    if (!appends_.count(key)) base_[key] = values_[key];
  }
  // A list appended to is now what the file holds, other runs' values included.
  for (const auto& [key, value] : fresh) {
    if (value) {
      values_[key] = base_[key] = *value;
    } else {
      values_.erase(key);
      base_.erase(key);
    }
  }
  pending_.clear();
  appends_.clear();
  for (const auto& prefix : full_lists) {
    ++dropped_appends_;
    report("list '" + prefix + "' in " + name() + " is full: a value appended this run is not kept");
  }
  checkpoint_due_ = true;
  if (new_file_) {
    sync_folder();
    new_file_ = false;
  }
  written();
  return true;
}

// The file's values replace what the run assumed while it could not read them;
// a key the run set meanwhile keeps the file's value, never the run's guess.
void SettingsStore::take_file_values(const Values& on_file) {
  // An appended value is put again after the file's: the slot it was shown in may be taken.
  std::vector<std::pair<KeyList, int>> appended;
  for (const auto& [key, list] : appends_in_order()) {
    appended.emplace_back(list, values_[key]);
    values_.erase(key);
    pending_.erase(key);
  }
  appends_.clear();
  for (const auto& [key, value] : on_file) {
    if (pending_.erase(key) && values_[key] != value) {
      report("setting '" + key + "' in " + name() + " holds " + std::to_string(value) +
             ", which this run could not read before; it is kept in place of this run's " +
             std::to_string(values_[key]));
    }
    values_[key] = value;
  }
  base_ = on_file;
  file_read_ = true;
  for (const auto& [list, value] : appended) {
    if (!place(list, value)) {
      ++dropped_appends_;
      report("list '" + list.prefix + "' in " + name() + " is full: a value appended this run is not kept");
    }
  }
}

// The pending appended values, by list and in the order the run showed them.
std::vector<std::pair<std::string, KeyList>> SettingsStore::appends_in_order() const {
  std::vector<std::pair<std::string, KeyList>> out(appends_.begin(), appends_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    if (a.second.prefix != b.second.prefix) return a.second.prefix < b.second.prefix;
    return slot_of(a.second, a.first) < slot_of(b.second, b.first);
  });
  return out;
}

// Shows `value` in the list's first empty slot in the run's memory, pending.
std::optional<int> SettingsStore::place(const KeyList& list, int value) {
  for (int slot = 0; slot < list.size; ++slot) {
    const std::string key = slot_key(list, slot);
    const auto it = values_.find(key);
    if (it != values_.end() && it->second != 0) continue;
    values_[key] = value;
    pending_.insert(key);
    appends_[key] = list;
    if (!list.count.empty()) {
      int& count = values_[list.count];
      count = std::max(count, slot + 1);
    }
    return slot;
  }
  return std::nullopt;
}

// Inside the write's transaction: each appended value goes into its list's
// first empty slot on file, and `fresh` gets every key of those lists as the
// file then holds them (absent: not on file).
bool SettingsStore::write_appends(std::string& problem, std::map<std::string, std::optional<int>, std::less<>>& fresh,
                                  std::vector<std::string>& full_lists) {
  if (appends_.empty()) return true;
  Statement get(db_, "SELECT value FROM settings WHERE key = ?1");
  Statement put(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  // Every slot key is the prefix and digits, which sort below ':'.
  Statement range(db_, "SELECT key, value FROM settings WHERE key >= ?1 AND key < ?2");
  if (!get.stmt || !put.stmt || !range.stmt) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  // The list's slots on file (a slot holding 0 is empty).
  std::map<int, int> on_list;
  const auto read_list = [&](const KeyList& list) {
    on_list.clear();
    const std::string from = list.prefix + "0", to = list.prefix + ":";
    sqlite3_reset(range.stmt);
    sqlite3_bind_text(range.stmt, 1, from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(range.stmt, 2, to.c_str(), -1, SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(range.stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(range.stmt, 0));
      const int slot = text ? slot_of(list, text) : -1;
      const sqlite3_int64 v = sqlite3_column_int64(range.stmt, 1);
      if (slot >= 0) on_list[slot] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
    }
    if (step == SQLITE_DONE) return true;
    problem = sqlite3_errmsg(db_);
    return false;
  };
  std::map<std::string, KeyList, std::less<>> lists;
  std::optional<int> on_file;
  for (const auto& [key, list] : appends_in_order()) {
    lists[list.prefix] = list;
    if (!read_list(list)) return false;
    const auto taken = [&](int slot) {
      const auto it = on_list.find(slot);
      return it != on_list.end() && it->second != 0;
    };
    int empty = 0;
    while (empty < list.size && taken(empty)) ++empty;
    if (empty >= list.size) {
      full_lists.push_back(list.prefix);  // a full list keeps what it has
      continue;
    }
    if (!write_value(db_, put.stmt, slot_key(list, empty), values_[key], problem)) return false;
    if (list.count.empty()) continue;
    if (!read_value(db_, get.stmt, list.count, on_file, problem)) return false;
    if ((!on_file || *on_file < empty + 1) && !write_value(db_, put.stmt, list.count, empty + 1, problem)) {
      return false;
    }
  }
  for (const auto& [prefix, list] : lists) {
    if (!read_list(list)) return false;
    for (int slot = 0; slot < list.size; ++slot) {
      const auto it = on_list.find(slot);
      fresh[slot_key(list, slot)] = it == on_list.end() ? std::nullopt : std::optional<int>(it->second);
    }
    if (!list.count.empty() && !read_value(db_, get.stmt, list.count, fresh[list.count], problem)) return false;
  }
  return true;
}

void SettingsStore::apply_wait() {
  if (!db_) return;
  long long ms = kFrameWaitMs;
  switch (moment_) {
    case Moment::opening:
      ms = std::max(0LL, opening_deadline_ms_ - steady_ms());
      break;
    case Moment::running:
      ms = lock_seen_ ? 0 : kFrameWaitMs;
      break;
    case Moment::closing:
      ms = kClosingWaitMs;
      break;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(ms));
}

// A new or renamed file is on the device only once its folder entry is.
void SettingsStore::sync_folder() const {
  if (!keeping_.file_syncs) return;
  const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string SettingsStore::name() const { return name_of(file_); }

// The data folder's place is the player's own business: it is named, not printed.
std::string SettingsStore::name_of(const std::filesystem::path& file) const {
  if (place_ != Place::data_folder) return file.string();
  return (file.parent_path().filename() / file.filename()).string() + " in the data folder";
}

void SettingsStore::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  configured_ = false;
}

SettingsStore::~SettingsStore() {
  moment_ = Moment::closing;
  if (!pending_.empty() && !refused_ && !memory_only_) {
    std::string problem;
    if (!flush(problem)) {
      report("could not store " + std::to_string(pending_.size()) + " setting(s) in " + name() +
             " before closing it (" + problem + "); they are lost");
    }
  }
  close();
}

void SettingsStore::report(const std::string& message) const {
  if (errors_) errors_(message);
}

void SettingsStore::written() const {
  if (keeping_.after_write) keeping_.after_write();
}

int SettingsStore::get_int(const std::string& key) {
  read_if_due();
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::has_key(const std::string& key) {
  read_if_due();
  return values_.count(key) > 0;
}

// A store locked when the game started is read as soon as it is free, so
// that the consent and the coins on file are shown, not asked for again.
void SettingsStore::read_if_due() {
  if (file_read_ || refused_ || memory_only_) return;
  const long long now = steady_ms();
  if (now < next_late_read_ms_) return;
  next_late_read_ms_ = now + kLateReadEveryMs;
  std::string problem;
  if (!connect(problem)) return;
  sqlite3_busy_timeout(db_, 0);
  read_late(problem);
  apply_wait();
}

bool SettingsStore::set_int(const std::string& key, int value) {
  if (memory_only_) {
    values_[key] = value;
    return true;
  }
  // A value the file already holds is not written again: the write would
  // only wait for the disk (a durable write can take a tenth of a second).
  if (const auto it = values_.find(key); it != values_.end() && it->second == value && !pending_.count(key)) {
    return true;
  }
  values_[key] = value;
  pending_.insert(key);
  appends_.erase(key);  // set as it is, where it is
  if (refused_) return false;  // said once, when the store opened
  std::string problem;
  if (!flush(problem)) {
    if (refused_) return false;  // said once, when it was found
    report("could not store setting '" + key + "' in " + name() + " (" + problem +
           "); it is kept for this run and written at the next save that can");
    return false;
  }
  return values_[key] == value;
}

SettingsStore::Appended SettingsStore::append(const KeyList& list, int value) {
  read_if_due();
  const auto slot = place(list, value);
  if (!slot) return Appended::full;
  if (memory_only_) {
    pending_.clear();
    appends_.clear();
    return Appended::written;
  }
  if (refused_) return Appended::kept;  // said once, when the store opened
  const int dropped = dropped_appends_;
  std::string problem;
  if (!flush(problem)) {
    if (refused_) return Appended::kept;  // said once, when it was found
    report("could not store a value appended to list '" + list.prefix + "' in " + name() + " (" + problem +
           "); it is kept for this run and written at the next save that can");
    return Appended::kept;
  }
  return dropped_appends_ > dropped ? Appended::full : Appended::written;
}

bool SettingsStore::save() {
  if (memory_only_) return true;
  if (refused_) return false;
  std::string problem;
  if (!flush(problem)) {
    if (refused_) return false;  // said once, when it was found
    report("could not save settings to " + name() + " (" + problem + "); " + std::to_string(pending_.size()) +
           " setting(s) are kept for this run and written when it can be");
    return false;
  }
  if (!checkpoint_due_ || !db_) return true;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  // Another program in the file: the values are durable in the log already,
  // and the checkpoint is made at a later save.
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return true;
  if (rc != SQLITE_OK) {
    report("could not save settings to " + name() + " (" + sqlite3_errmsg(db_) + ")");
    return false;
  }
  checkpoint_due_ = false;
  return true;
}

bool SettingsStore::save_before_closing() {
  moment_ = Moment::closing;
  return save();
}

std::optional<std::filesystem::path> default_settings_file() {
  const auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
  };
  if (const auto data = absolute("XDG_DATA_HOME")) return *data / "tinytaxi" / "settings.db";
  if (const auto home = absolute("HOME")) return *home / ".local" / "share" / "tinytaxi" / "settings.db";
  return std::nullopt;
}

}  // namespace engine
