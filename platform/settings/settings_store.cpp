#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/settings/store_path.h"

namespace engine {

namespace {

using Values = std::map<std::string, int, std::less<>>;

bool exec(sqlite3* db, const char* sql, std::string& problem) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    problem = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    return false;
  }
  return true;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

enum class ReadOutcome { read, damaged, busy, failed };

ReadOutcome failure_of(sqlite3* db, std::string& problem) {
  problem = sqlite3_errmsg(db);
  const int code = sqlite3_extended_errcode(db) & 0xff;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return ReadOutcome::damaged;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return ReadOutcome::busy;
  return ReadOutcome::failed;
}

// Every value on file, once SQLite's own check finds the file sound.
ReadOutcome read_store(sqlite3* db, Values& out, std::string& problem) {
  Statement has(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
  if (!has.stmt) return failure_of(db, problem);
  const int found = sqlite3_step(has.stmt);
  if (found != SQLITE_ROW && found != SQLITE_DONE) return failure_of(db, problem);
  Statement check(db, "PRAGMA quick_check");
  if (!check.stmt || sqlite3_step(check.stmt) != SQLITE_ROW) return failure_of(db, problem);
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  if (!verdict || std::string(verdict) != "ok") {
    problem = verdict ? verdict : "integrity check failed";
    return ReadOutcome::damaged;
  }
  out.clear();
  if (found == SQLITE_DONE) return ReadOutcome::read;  // a store no value was ever written to
  Statement all(db, "SELECT key, value FROM settings");
  if (!all.stmt) return failure_of(db, problem);
  int rc;
  while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
    const sqlite3_int64 v = sqlite3_column_int64(all.stmt, 1);
    // A value outside the integer range is not one the game wrote; clamp it.
    const int value = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int>(v));
    if (key) out[key] = value;
  }
  return rc == SQLITE_DONE ? ReadOutcome::read : failure_of(db, problem);
}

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

bool has_log_content(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(with_suffix(file, "-wal").c_str(), &st) == 0 && st.st_size > 0;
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
  return open(default_settings_file(), std::move(errors), Place::data_folder, std::move(keeping));
}

void SettingsStore::start(const std::filesystem::path& file) {
  file_ = file;
  const StorePathCheck check = inspect_store_path(file);
  switch (check.kind) {
    case StorePathKind::unusable:
      report("settings path " + name() + " cannot be used (" + check.detail +
             "); settings are kept for this run only");
      refused_ = true;
      return;
    case StorePathKind::not_a_file:
      report("settings path " + name() + " is " + check.detail +
             ", not a settings file; it is left as it is and settings are kept for this run only");
      refused_ = true;
      return;
    case StorePathKind::foreign_file:
      report("settings file " + name() + " is not an SQLite store; it is left as it is and settings are kept for this "
             "run only");
      refused_ = true;
      return;
    case StorePathKind::absent:
      new_file_ = true;
      break;
    case StorePathKind::empty_file:
    case StorePathKind::sqlite_file:
      break;
  }
  read_any_way();
}

// Through the connection later writes use; failing that read-only, and then
// trusting the main file alone when no log is beside it (a read-only folder
// has no room for SQLite's shared-memory file).
void SettingsStore::read_any_way() {
  std::string problem;
  Values on_file;
  if (connect(problem)) {
    switch (read_store(db_, on_file, problem)) {
      case ReadOutcome::read:
        values_ = std::move(on_file);
        file_read_ = true;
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
      sqlite3_busy_timeout(db, kLockWaitMs);
      outcome = read_store(db, on_file, why);
    }
    sqlite3_close(db);
    if (outcome == ReadOutcome::read) {
      values_ = std::move(on_file);
      file_read_ = true;
      report("settings file " + name() + " cannot be written (" + problem +
             "): its settings are read, and what this run sets is kept and written when it can be");
      return;
    }
    if (outcome == ReadOutcome::damaged) {
      set_aside(why);
      return;
    }
    // Another program holds the file: the main file alone may be mid-change.
    if (outcome == ReadOutcome::busy) {
      report_locked(why);
      return;
    }
  }
  report("settings file " + name() + " cannot be read (" + problem +
         "); settings are kept for this run and written when it can be");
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
  values_.clear();
  file_read_ = true;  // nothing is at the path now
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
  sqlite3_busy_timeout(db, kLockWaitMs);
  db_ = db;
  configure(problem);  // a locked or read-only store refuses this now and can still be read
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
    return true;
  }
  if (refused_) {
    problem = "the settings path is not used this run";
    return false;
  }
  if (pending_.empty()) {
    // Nothing to write: still read what could not be read before, if it can be now.
    Values on_file;
    if (!file_read_ && connect(problem) && read_store(db_, on_file, problem) == ReadOutcome::read) {
      take_file_values(on_file);
    }
    return true;
  }
  if (!connect(problem)) return false;
  if (write_pending(problem)) {
    lock_seen_ = false;
    return true;
  }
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

bool SettingsStore::write_pending(std::string& problem) {
  if (!configure(problem) || !exec(db_, "BEGIN IMMEDIATE", problem)) return false;
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", problem)) {
    return false;
  }
  if (!file_read_) {
    Values on_file;
    if (read_store(db_, on_file, problem) != ReadOutcome::read) return false;
    take_file_values(on_file);
  }
  Statement put(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!put.stmt) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  for (const auto& key : pending_) {
    sqlite3_reset(put.stmt);
    sqlite3_bind_text(put.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(put.stmt, 2, values_[key]);
    if (sqlite3_step(put.stmt) != SQLITE_DONE) {
      problem = sqlite3_errmsg(db_);
      return false;
    }
  }
  if (!exec(db_, "COMMIT", problem)) return false;
  pending_.clear();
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
  for (const auto& [key, value] : on_file) {
    if (pending_.erase(key) && values_[key] != value) {
      report("setting '" + key + "' in " + name() + " holds " + std::to_string(value) +
             ", which this run could not read before; it is kept in place of this run's " +
             std::to_string(values_[key]));
    }
    values_[key] = value;
  }
  file_read_ = true;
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

int SettingsStore::get_int(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::has_key(const std::string& key) const { return values_.count(key) > 0; }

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
  if (refused_) return false;  // said once, when the store opened
  std::string problem;
  // While another program holds the file, a set only tries without waiting:
  // the game must not freeze for the lock's timeout at every set. A save waits.
  if (lock_seen_ && db_) sqlite3_busy_timeout(db_, 0);
  const bool stored = flush(problem);
  if (db_) sqlite3_busy_timeout(db_, kLockWaitMs);
  if (!stored) {
    report("could not store setting '" + key + "' in " + name() + " (" + problem +
           "); it is kept for this run and written at the next save that can");
    return false;
  }
  return values_[key] == value;
}

bool SettingsStore::save() {
  if (memory_only_) return true;
  if (refused_) return false;
  std::string problem;
  if (!flush(problem)) {
    report("could not save settings to " + name() + " (" + problem + "); " + std::to_string(pending_.size()) +
           " setting(s) are kept for this run and written when it can be");
    return false;
  }
  if (!checkpoint_due_ || !db_) return true;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
    report("could not save settings to " + name() + " (" + sqlite3_errmsg(db_) + ")");
    return false;
  }
  checkpoint_due_ = false;
  return true;
}

std::filesystem::path default_settings_file() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / "tinytaxi" / "settings.db";
}

}  // namespace engine
