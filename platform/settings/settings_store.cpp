#include "platform/settings/settings_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {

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

// A name beside the file that no earlier move aside has taken.
std::filesystem::path aside_name(const std::filesystem::path& file) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 0;; ++n) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // `"-" + std::to_string(n)`.
    std::string suffix = ".corrupt-";
    suffix += stamp;
    if (n) {
      suffix += '-';
      suffix += std::to_string(n);
    }
    auto candidate = file;
    candidate += suffix;
    if (!std::filesystem::exists(candidate)) return candidate;
  }
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::in_memory() {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  std::string problem;
  s->open_database(":memory:", problem);
  return s;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, ErrorSink errors) {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  s->errors_ = std::move(errors);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string problem;
  if (s->open_database(file, problem)) return s;

  s->close();
  if (std::filesystem::exists(file)) {
    const auto aside = aside_name(file);
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      auto side = file;
      side += suffix;
      std::error_code ignore;
      if (std::filesystem::exists(side)) std::filesystem::remove(side, ignore);
    }
    if (ec) {
      s->report("settings file " + file.string() + " is unreadable (" + problem + ") and could not be moved aside: " +
                ec.message() + "; settings are kept for this run only");
      s->open_database(":memory:", problem);
      s->file_ = file;
      return s;
    }
    s->report("settings file " + file.string() + " is unreadable (" + problem + "); moved aside to " +
              aside.string() + ", starting with empty settings");
    std::string again;
    if (s->open_database(file, again)) return s;
    problem = again;
    s->close();
  }
  s->report("settings file " + file.string() + " cannot be opened (" + problem +
            "); settings are kept for this run only");
  s->open_database(":memory:", problem);
  s->file_ = file;
  return s;
}

bool SettingsStore::open_database(const std::filesystem::path& file, std::string& problem) {
  file_ = file;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", problem)) return false;
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", problem)) {
    return false;
  }
  // A damaged file can open and still fail here.
  Statement check(db_, "PRAGMA quick_check");
  if (!check.stmt || sqlite3_step(check.stmt) != SQLITE_ROW) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  if (!verdict || std::string(verdict) != "ok") {
    problem = verdict ? verdict : "integrity check failed";
    return false;
  }
  values_.clear();
  Statement all(db_, "SELECT key, value FROM settings");
  if (!all.stmt) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
    const sqlite3_int64 v = sqlite3_column_int64(all.stmt, 1);
    // A value outside the integer range is not one the game wrote; clamp it.
    const int value = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int>(v));
    if (key) values_[key] = value;
  }
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void SettingsStore::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::report(const std::string& message) const {
  if (errors_) errors_(message);
}

int SettingsStore::get_int(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::has_key(const std::string& key) const { return values_.count(key) > 0; }

bool SettingsStore::set_int(const std::string& key, int value) {
  // A value the file already holds is not written again: the write would
  // only wait for the disk (a durable write can take a tenth of a second).
  if (const auto it = values_.find(key); it != values_.end() && it->second == value && !unstored_.count(key)) {
    return true;
  }
  values_[key] = value;
  Statement put(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  bool ok = put.stmt != nullptr;
  if (ok) {
    sqlite3_bind_text(put.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(put.stmt, 2, value);
    ok = sqlite3_step(put.stmt) == SQLITE_DONE;
  }
  if (ok) {
    unstored_.erase(key);
    checkpoint_due_ = true;
  } else {
    unstored_.insert(key);
    report("could not store setting '" + key + "' in " + file_.string() + ": " + sqlite3_errmsg(db_));
  }
  return ok;
}

bool SettingsStore::save() {
  if (!checkpoint_due_) return true;  // nothing written since the last save
  std::string problem;
  if (!exec(db_, "PRAGMA wal_checkpoint(FULL)", problem)) {
    report("could not save settings to " + file_.string() + ": " + problem);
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
