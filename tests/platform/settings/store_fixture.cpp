/*
 * Fills, damages, locks and inspects settings files on disk for the tests. Files are filled
 * through SettingsStore itself but read back over a plain SQLite connection or as raw bytes, so a
 * check does not rest on the store's own reading. Damage is done by rewriting the whole file from
 * memory. The two lock types each hold a connection in an open transaction until they are
 * destroyed.
 */
#include "tests/platform/settings/store_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace taxi_test {

std::string Errors::all() const {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

void write_store(const std::filesystem::path& file, const Values& values) {
  Errors errors;
  auto store = engine::SettingsStore::open(file, errors.sink());
  for (const auto& [key, value] : values) {
    if (!store->set_int(key, value)) throw std::runtime_error("cannot write " + file.string() + ": " + errors.all());
  }
}

FileState read_file_state(const std::filesystem::path& file) {
  FileState state;
  sqlite3* db = nullptr;
  // Without the create flag a missing file gives a failure verdict instead of being made by the
  // check. SQLite can return a handle even when opening fails, so that path closes it too.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    state.verdict = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return state;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(st, 0);
    state.verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    state.verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      state.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return state;
}

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void damage_store(const std::filesystem::path& file) {
  std::string bytes = bytes_of(file);
  if (bytes.size() < 8192) throw std::runtime_error("no second page to damage in " + file.string());
  // The first page, which holds the header, stays whole, so the file still looks like a SQLite
  // database. The pattern follows the offset: byte 4096 becomes 0x5a, byte 4097 becomes 0x5b.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a ^ (i & 0xff));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

namespace {

void sql(sqlite3* db, const char* text) {
  char* err = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error(why);
  }
}

int root_of(sqlite3* db, const char* name) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
  const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  return page;
}

}  // namespace

Pages write_layered_store(const std::filesystem::path& file, const Values& values) {
  write_store(file, values);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The blob is larger than a 4096-byte page and spills over several; dropping the table puts them
  // on the free list.
  sql(db, "CREATE TABLE scrap (x); INSERT INTO scrap VALUES (randomblob(20000)); DROP TABLE scrap");
  Pages pages;
  pages.rows = root_of(db, "settings");
  pages.index = root_of(db, "sqlite_autoindex_settings_1");
  sqlite3_close(db);
  const std::string bytes = bytes_of(file);
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  // SQLite keeps the number of the first free-list page here, high byte first, or 0 if there is
  // none: bytes 0, 0, 1, 2 give 258.
  pages.free_list = (head[32] << 24) | (head[33] << 16) | (head[34] << 8) | head[35];
  if (!pages.rows || !pages.index || !pages.free_list) throw std::runtime_error("no page to damage in " + file.string());
  return pages;
}

void damage_page(const std::filesystem::path& file, int page, int from, int to) {
  constexpr std::size_t kPage = 4096;
  std::string bytes = bytes_of(file);
  for (int i = from; i < to; ++i) {
    // Pages count from 1 and the end offset is excluded: page 2 with from 0 starts at byte 4096.
    // An offset past the end throws in at(), before the file is rewritten.
    const std::size_t at = static_cast<std::size_t>(page - 1) * kPage + static_cast<std::size_t>(i);
    bytes.at(at) = static_cast<char>(0x5a ^ (at & 0xff));
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    const auto& e = *it;
    const auto name = e.path().lexically_relative(dir).string();
    std::error_code type_ec;
    // Does not follow links, so a link is recorded as one even when its target is gone.
    const auto status = e.symlink_status(type_ec);
    if (std::filesystem::is_symlink(status)) {
      entries[name] = "link to " + std::filesystem::read_symlink(e.path(), type_ec).string();
    } else if (std::filesystem::is_regular_file(status)) {
      entries[name] = "file " + bytes_of(e.path());
    } else {
      entries[name] = "type " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return entries;
}

WriteLock::WriteLock(const std::filesystem::path& file) {
  sqlite3_open(file.c_str(), &db);
  // On a WAL file this stops other writers while readers go on; with a rollback journal it stops
  // readers too.
  sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
}

WriteLock::~WriteLock() {
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

ExclusiveLock::ExclusiveLock(const std::filesystem::path& file) {
  sqlite3_open(file.c_str(), &db);
  char* err = nullptr;
  // The locking mode has to be set before the transaction first touches the file; on a WAL file it
  // is what shuts out readers as well.
  if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error("cannot lock " + file.string() + ": " + why);
  }
}

ExclusiveLock::~ExclusiveLock() {
  // In exclusive locking mode the commit does not give up the file lock; closing the connection
  // does.
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace taxi_test
