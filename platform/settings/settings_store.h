#pragma once
// Integer settings by key, kept across runs in SQLite (WAL, synchronous FULL):
// every set is durable when it returns while the file can be written. Setting
// the value a key already has on file writes nothing.
//
// A child's coins and consent are never thrown away: a path that holds
// something other than an SQLite store (a folder, FIFO, device, any other
// file) is left untouched and the run keeps its settings in memory. A store
// whose values still read but whose other pages fail SQLite's check (a free
// list, an index) is rewritten fresh from its values, the damaged file kept
// beside it; only a store whose values cannot be read is moved aside, and
// only in the game's data folder: a path the user gave is never renamed. A
// store laid out as this version does not write (store_file.h) is read and
// never written. A store that is locked, read-only or on a full disk is read
// as far as it can be; what the run sets is kept in memory and written at the
// next set or save that can, and at the latest when the store closes. A key
// the run never read from the file is never written over a value the file
// holds.
//
// Two games may run on one store. Each write is made against the value this
// run last read or wrote for the key: when another run changed the key in
// between, its change is kept. A total (keep_as_total: the coins) gets this
// run's change added to the file's value; any other key is a flag that, once
// set, stays: the larger of the two values is kept. A run's own reads are
// not affected: it goes on seeing what it read and wrote. A value appended
// to a list (append) goes into the list's first empty slot on file, so two
// runs appending at once both keep theirs.
//
// No set or save waits for another program's lock longer than a frame can
// spare; opening waits up to half a second for it, and the last save before
// closing up to two seconds.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

// How a store keeps its file. The defaults are the desktop's. A page keeps
// the whole store in its one file after each write (a rollback journal) and
// copies its folder to lasting storage once a write is whole: there a file
// sync copies the folder as it is, mid-write, and waits for the copy, so the
// store makes none.
struct StoreKeeping {
  enum class Journal { wal, rollback } journal = Journal::wal;
  bool file_syncs = true;  // each write waits for the disk (synchronous FULL)
  // Called after each change to the file (a committed write, a store moved aside).
  std::function<void()> after_write;
};

// Keys that form a numbered list: `prefix`0 ... `prefix`(size - 1), a slot
// holding 0 or absent being empty, and, when `count` is not empty, a key
// holding the slot after the last filled one.
struct KeyList {
  std::string prefix;
  int size = 0;
  std::string count;
};

class SettingsStore {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // Who chose the file: a damaged store is moved aside only in the data folder.
  enum class Place { given, data_folder };

  // A store in memory, for tests and runs that must not touch the player's store.
  static std::unique_ptr<SettingsStore> in_memory();
  // A store in `file`; problems go to `errors` (engine errors in the log).
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, ErrorSink errors,
                                             Place place = Place::given, StoreKeeping keeping = {});
  // The player's store in the data folder (default_settings_file()); with
  // no data folder the run keeps its settings in memory and says so.
  static std::unique_ptr<SettingsStore> open_default(ErrorSink errors, StoreKeeping keeping = {});

  // A last try at writing what is still pending.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // 0 when absent. While the file could not be read yet (another program
  // held it), a read now and then tries it again without waiting.
  int get_int(const std::string& key);
  bool has_key(const std::string& key);
  // False when the value could not be written durably (the run keeps it and
  // tries again), or when the file turned out to hold a value for the key
  // that the run had not been able to read (the file's value is kept).
  bool set_int(const std::string& key, int value);
  // Puts `value` (not 0) into the first empty slot of `list`: the slot is
  // found on file, inside the write, so another run's value appended
  // meanwhile is never written over; the run's memory of the list becomes
  // the file's. A filled slot is never changed.
  enum class Appended {
    written,  // on file, durable
    kept,     // in the run's memory, written at the next set or save that can
    full,     // no empty slot: nothing is kept
  };
  Appended append(const KeyList& list, int value);
  // Writes what is pending, then everything to the file at once.
  bool save();
  // The save when the game closes: it may wait for another program's lock.
  bool save_before_closing();
  // `key` holds a total: another run's change to it is added to, not lost.
  void keep_as_total(std::string key) { totals_.insert(std::move(key)); }
  // Keys set this run that are not on file yet.
  std::size_t pending_count() const { return pending_.size(); }

  const std::filesystem::path& file() const { return file_; }
  void set_error_sink(ErrorSink errors) { errors_ = std::move(errors); }

 private:
  SettingsStore() = default;
  void start(const std::filesystem::path& file);
  void read_any_way();
  void set_aside(const std::string& problem);
  bool connect(std::string& problem);
  bool configure(std::string& problem);
  bool flush(std::string& problem);
  bool write_pending(std::string& problem);
  void take_file_values(const std::map<std::string, int, std::less<>>& on_file);
  void take_read_values(std::map<std::string, int, std::less<>> on_file);
  bool read_late(std::string& problem);
  std::optional<int> place(const KeyList& list, int value);
  bool write_appends(std::string& problem, std::map<std::string, std::optional<int>, std::less<>>& fresh,
                     std::vector<std::string>& full_lists);
  std::vector<std::pair<std::string, KeyList>> appends_in_order() const;
  int merged(const std::string& key, std::optional<int> base, std::optional<int> now, int mine) const;
  void refuse_layout(const std::string& why);
  void rebuild(const std::string& damage);
  void finish_cut_rebuild();
  void apply_wait();
  void read_if_due();
  void sync_folder() const;
  std::string name() const;
  std::string name_of(const std::filesystem::path& file) const;
  void report(const std::string& message) const;
  void written() const;
  void report_locked(const std::string& problem) const;
  void close();

  // How long SQLite waits for another program's lock: at opening, before
  // the store's values can be shown; at a set or save during the run, no
  // longer than a frame can spare (none once a lock was met); when closing.
  static constexpr int kOpenWaitMs = 500;
  static constexpr int kFrameWaitMs = 15;
  static constexpr int kClosingWaitMs = 2000;
  enum class Moment { opening, running, closing };

  sqlite3* db_ = nullptr;  // the file's connection; none while it cannot be had
  bool lock_seen_ = false;  // the last write found the file locked by another program
  Moment moment_ = Moment::opening;
  long long opening_deadline_ms_ = 0;  // steady clock, while opening
  long long next_late_read_ms_ = 0;    // steady clock: when a read may try the file again
  static constexpr int kLateReadEveryMs = 200;
  std::filesystem::path file_;
  Place place_ = Place::given;
  StoreKeeping keeping_;
  ErrorSink errors_;
  bool configured_ = false;   // the connection logs and syncs as every write needs
  bool memory_only_ = false;  // no file at all
  bool refused_ = false;      // the path is never written this run
  bool file_read_ = false;    // every value on file is known to the run
  bool new_file_ = false;     // made by this run: its folder entry still to be synced
  std::map<std::string, int, std::less<>> values_;
  // Per key, the value this run last read from or wrote to the file (absent:
  // absent on file), once file_read_.
  std::map<std::string, int, std::less<>> base_;
  std::set<std::string, std::less<>> totals_;
  std::set<std::string, std::less<>> pending_;  // set this run, not yet on file
  // Pending keys holding an appended value: the slot is only where this run
  // shows it; the write puts it into the list's first empty slot on file.
  std::map<std::string, KeyList, std::less<>> appends_;
  int dropped_appends_ = 0;  // appended values that found their list full on file
  bool checkpoint_due_ = true;  // the log may hold writes not yet in the file (also from a last run)
};

// The per-user data folder's settings file: $XDG_DATA_HOME/tinytaxi/settings.db,
// else $HOME/.local/share/tinytaxi/settings.db. A variable that is unset,
// empty or not an absolute path is ignored (a relative one would make the
// coins depend on the folder the game was started from); nothing when
// neither gives a folder.
std::optional<std::filesystem::path> default_settings_file();

}  // namespace engine
