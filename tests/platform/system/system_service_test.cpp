// What the game asks of the device is recorded headless; only web addresses
// reach the browser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/engine.h"
#include "platform/system/system_service.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::SystemService::Request::Kind;

TEST(SystemService, RecordsKeepAwakeOpenAndQuitInOrder) {
  TestWorld w;
  auto& sys = engine::system_service(w.engine());
  sys.keep_screen_awake(true);
  sys.open_url("https://example.org/privacy");
  sys.keep_screen_awake(false);
  sys.quit();
  ASSERT_EQ(sys.requests().size(), 4u);
  EXPECT_EQ(sys.requests()[0].kind, Kind::KeepAwake);
  // A KeepAwake request has no address, so its `url` field carries the state instead: "on" for
  // true, "off" for false.
  EXPECT_EQ(sys.requests()[0].url, "on");
  EXPECT_EQ(sys.requests()[1].kind, Kind::OpenUrl);
  EXPECT_EQ(sys.requests()[1].url, "https://example.org/privacy");
  EXPECT_EQ(sys.requests()[2].url, "off");
  EXPECT_EQ(sys.requests()[3].kind, Kind::Quit);
  // The request list keeps history, while this flag follows the latest call, which was false.
  EXPECT_FALSE(sys.screen_kept_awake());
  EXPECT_TRUE(sys.quit_requested());
  EXPECT_TRUE(w.errors().empty());
}

TEST(SystemService, OpensOnlyHttpHttpsAndFileAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme matches in either case, but a prefix is not enough: http and https need a host,
  // file needs an empty host and a path after the third slash, and a space or a quote anywhere
  // refuses the address.
  for (const Case c : {Case{"https://play.example.com/store?id=taxi", true}, Case{"HTTP://example.org", true},
                       Case{"file:///opt/tinytaxi/assets/docs/privacy.html", true},
                       Case{"file://host/share/x.html", false}, Case{"file:///", false}, Case{"file:///a b.html", false}, Case{"javascript:alert(1)", false}, Case{"", false},
                       Case{"https://", false}, Case{"https:///path", false}, Case{"https://a.org/x y", false},
                       Case{"https://a.org/\";rm -rf ~", false}, Case{"market://details?id=x", false}}) {
    // A new world for each case starts the request, refusal and error counts at zero, so each can
    // be compared with exactly 0 or 1.
    TestWorld w;
    auto& sys = engine::system_service(w.engine());
    sys.open_url(c.url);
    EXPECT_EQ(engine::SystemService::is_web_address(c.url), c.web) << c.url;
    EXPECT_EQ(sys.requests().size(), c.web ? 1u : 0u) << c.url;
    EXPECT_EQ(sys.refused_urls().size(), c.web ? 0u : 1u) << c.url;
    EXPECT_EQ(w.errors().size(), c.web ? 0u : 1u) << c.url;
  }
}

// Every address asked for is one log line, whatever it holds.
TEST(SystemService, LogsEachAddressAskedForOnOneLine) {
  struct Case {
    const char* url;
    std::vector<std::string> log;
  };
  // The address is logged before it is judged, so a refused one gives two lines. Control
  // characters appear as visible escapes in both: a raw newline becomes a backslash and an n,
  // which keeps the entry on one line.
  const Case cases[] = {
      {"https://example.org/privacy", {"[system] open address: https://example.org/privacy"}},
      {"https://a.org/x\ny",
       {"[system] open address: https://a.org/x\\ny",
        "[engine error] open a web address: refused 'https://a.org/x\\ny' (only http://, https:// and file:/// "
        "addresses open)"}},
      {"https://a.org/\r\t\x1b[2J\x7f",
       {"[system] open address: https://a.org/\\r\\t\\x1b[2J\\x7f",
        "[engine error] open a web address: refused 'https://a.org/\\r\\t\\x1b[2J\\x7f' (only http://, https:// "
        "and file:/// addresses open)"}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    // Empties the log of anything written while the world was set up, leaving only what open_url
    // adds.
    w.take_log();
    engine::system_service(w.engine()).open_url(c.url);
    EXPECT_EQ(w.take_log(), c.log) << c.url;
  }
}

}  // namespace
}  // namespace taxi_test
