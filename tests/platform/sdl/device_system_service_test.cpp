// Opening web addresses: only http, https and file, each handed to the
// opener as one argument so that shell characters in it run nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/object/log.h"
#include "platform/sdl/device_system_service.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

TEST(OpenUrl, OnlyWebAndLocalFileAddressesOpen) {
  struct Case {
    const char* url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"file:///usr/share/doc/tinytaxi/privacy.html", true},
      {"file://localhost/tmp/a.html", true},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"file:/etc/passwd", false},
      {"file://otherhost/share", false},
      {"file:///tmp/a'b", false},
      {"-https://example.com", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--help", false},
      {"", false},
  };
  TempDir dir;
  engine::Log log;
  // An opener that does nothing: the test counts what was let through.
  engine::sdl::DeviceSystemService service(log, {"true"});
  for (const auto& c : cases) {
    const std::size_t before = service.requests().size();
    service.open_url(c.url);
    EXPECT_EQ(service.requests().size() - before, c.opened ? 1u : 0u) << c.url;
  }
  EXPECT_EQ(log.error_count(), 11u);
}

std::string wait_for_file(const std::filesystem::path& p) {
  for (int i = 0; i < 200 && !std::filesystem::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The opener writes its lines at once; give it a moment to finish.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OpenUrl, ShellCharactersReachTheOpenerAsOneArgumentAndRunNothing) {
  TempDir dir;
  const auto opener = dir.path() / "fake-opener";
  const auto args = dir.path() / "args.txt";
  {
    std::ofstream out(opener);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << args.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const auto marker = dir.path() / "MARKER";
  const std::string m = marker.string();
  // Spaces and quotes are refused in addresses; these attempts need neither.
  const std::string t = "touch${IFS}" + m;
  const std::string url = "https://example.com/?q=1;" + t + "&x=$(" + t + ")|" + t + "&&" + t + ">" + m;

  engine::Log log;
  engine::sdl::DeviceSystemService service(log, {opener.string()});
  service.open_url(url);
  EXPECT_EQ(wait_for_file(args), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(log.error_count(), 0u);
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_EQ(service.requests()[0].url, url);
}

TEST(OpenUrl, RefusedAddressIsLoggedAndStartsNothing) {
  TempDir dir;
  const auto marker = dir.path() / "ran";
  engine::Log log;
  // An opener that would leave a mark if it ever ran.
  engine::sdl::DeviceSystemService service(log, {"/bin/sh", "-c", "touch '" + marker.string() + "'", "opener"});
  service.open_url("javascript:alert(1)");
  service.open_url("file:/etc/passwd");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(service.running_openers(), 0u);
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("'javascript:alert(1)'"), std::string::npos) << log.errors()[0];
  EXPECT_EQ(service.refused_urls().size(), 2u);
}

TEST(OpenUrl, MissingOpenerIsLoggedNotFatal) {
  engine::Log log;
  engine::sdl::DeviceSystemService service(log, {"/nonexistent/tinytaxi-opener"});
  service.open_url("https://example.com");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("did not start"), std::string::npos) << log.errors()[0];
}

// Every address asked for has its log line, a shipped page's file address
// too; an opener that has finished is reaped by the end of the next frame,
// not left a zombie until the next address.
TEST(OpenUrl, EveryAddressIsLoggedAndAFinishedOpenerIsReapedAtTheFramesEnd) {
  // Openers other tests of this process left behind are no part of this one.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  TestWorld w;
  engine::Log log;
  engine::sdl::DeviceSystemService service(log, {"true"});
  for (const std::string url : {"file:///usr/share/tinytaxi/docs/privacy.html", "https://example.com/privacy"}) {
    service.open_url(url);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[system] open address: " + url), lines.end()) << url;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // both openers have ended
  service.end_of_frame(w.engine());
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "an opener is left unreaped";
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace taxi_test
