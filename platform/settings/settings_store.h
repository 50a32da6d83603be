#pragma once
// Integer settings by key, kept across runs in SQLite (WAL, synchronous FULL):
// every set is durable when it returns. Setting the value a key already has
// on file writes nothing. An unreadable or corrupt file is moved
// aside and the game starts with an empty store; a failed write is logged and
// reported as failed, never as done.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

class SettingsStore {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // A store in memory, for tests.
  static std::unique_ptr<SettingsStore> in_memory();
  // A store in `file`; problems go to `errors` (engine errors in the log).
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, ErrorSink errors);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // 0 when absent.
  int get_int(const std::string& key) const;
  bool has_key(const std::string& key) const;
  // False when the value could not be written durably (the run keeps it).
  bool set_int(const std::string& key, int value);
  // Writes everything to the file at once.
  bool save();

  const std::filesystem::path& file() const { return file_; }
  void set_error_sink(ErrorSink errors) { errors_ = std::move(errors); }

 private:
  SettingsStore() = default;
  bool open_database(const std::filesystem::path& file, std::string& problem);
  void report(const std::string& message) const;
  void close();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  ErrorSink errors_;
  std::map<std::string, int, std::less<>> values_;
  std::set<std::string, std::less<>> unstored_;  // kept for the run only: their write failed
  bool checkpoint_due_ = true;  // the log may hold writes not yet in the file (also from a last run)
};

// The per-user data folder's settings file: $XDG_DATA_HOME/tinytaxi/settings.db,
// else ~/.local/share/tinytaxi/settings.db.
std::filesystem::path default_settings_file();

}  // namespace engine
