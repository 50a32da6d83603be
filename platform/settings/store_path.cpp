/*
 * Classifies a path in steps, each run only if the one before left the question open: stat, open,
 * fstat on the open descriptor, then the first 16 bytes. Failed system calls become an unusable
 * result carrying the errno text. Nothing is written or created, and once the open succeeds there
 * is a single way out, which closes the descriptor.
 */
#include "platform/settings/store_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

StorePathCheck unusable(int error) { return {StorePathKind::unusable, std::strerror(error)}; }

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Reads up to `size` bytes from the start; fewer only at the end of the file.
ssize_t read_start(int fd, char* out, size_t size) {
  // A read may return less than asked or be interrupted, so it repeats until full: a 10-byte file
  // gives 10, then 0, and the result is 10.
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

StorePathCheck inspect_store_path(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // A symlink whose target is missing also lands here, since stat follows links.
    if (errno == ENOENT) return {StorePathKind::absent, ""};
    return unusable(errno);
  }
  if (!S_ISREG(st.st_mode)) return {StorePathKind::not_a_file, kind_of(st.st_mode)};
  // Non-blocking and checked again once open, in case the path changed in between.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return unusable(errno);
  StorePathCheck result;
  char head[sizeof kSqliteHeader] = {};
  if (::fstat(fd, &st) != 0) {
    result = unusable(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result = {StorePathKind::not_a_file, kind_of(st.st_mode)};
  } else if (st.st_size == 0) {
    result = {StorePathKind::empty_file, "an empty file"};
  } else if (const ssize_t n = read_start(fd, head, sizeof head); n < 0) {
    // errno is taken before the close below, which could overwrite it.
    result = unusable(errno);
  } else if (n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kSqliteHeader, sizeof head) == 0) {
    result = {StorePathKind::sqlite_file, "an SQLite file"};
  } else {
    result = {StorePathKind::foreign_file, "not an SQLite file"};
  }
  ::close(fd);
  return result;
}

}  // namespace engine
