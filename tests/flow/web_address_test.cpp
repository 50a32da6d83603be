// The menus' web addresses: six distinct ones in the project file, shipped
// pages resolved to file:// addresses where the game is installed, and
// settings that could point elsewhere refused.

#include <gtest/gtest.h>

#include <set>

#include "flow/web_address.h"
#include "platform/object/project.h"

namespace taxi_test {
namespace {

// Three addresses for the main menu, then three for the home menu. The first test walks this list
// and expects six different values, so adding a key here also means changing both counts of six
// there.
const char* const kKeys[] = {flow::kMainMenuMoreGames, flow::kMainMenuRateUs, flow::kMainMenuPrivacy,
                             flow::kHomeMoreGames,     flow::kHomeRateUs,     flow::kHomePrivacy};

TEST(WebAddresses, TheProjectHoldsSixDistinctShippedPages) {
  const engine::Project project = engine::Project::load(TAXI_SOURCE_DIR "/assets");
  std::set<std::string> values;
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const std::string value = project.setting(key);
    // An assertion, because an empty value would otherwise join the set and be checked as the
    // assets folder itself.
    ASSERT_FALSE(value.empty());
    values.insert(value);
    EXPECT_TRUE(std::filesystem::is_regular_file(project.assets_dir / value)) << value;
    std::string problem;
    const auto url = flow::resolve_web_address(project, key, problem);
    ASSERT_TRUE(url.has_value()) << problem;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The third slash begins the absolute path after an empty host.
    EXPECT_EQ(url->rfind("file:///", 0), 0u) << *url;
  }
  // The set drops duplicates, so two keys sharing one page would leave five values.
  EXPECT_EQ(values.size(), 6u);
  int addresses = 0;
  // Each matching key adds one. Counting by suffix over all settings catches a seventh address
  // that is missing from kKeys.
  for (const auto& [key, value] : project.settings) addresses += key.ends_with("_url");
  EXPECT_EQ(addresses, 6);
  EXPECT_EQ(project.setting(flow::kMainMenuPrivacy), "docs/privacy.html");
  EXPECT_EQ(project.setting(flow::kHomePrivacy), "docs/privacy-printable.html");
}

TEST(WebAddresses, ShippedPagesResolveWhereTheGameIsInstalled) {
  engine::Project project;
  project.assets_dir = "/opt/tiny taxi/assets";
  project.settings["page"] = "docs/privacy.html";
  project.settings["web"] = "https://example.org/tiny-taxi";
  std::string problem;
  EXPECT_EQ(flow::resolve_web_address(project, "page", problem), "file:///opt/tiny%20taxi/assets/docs/privacy.html");
  EXPECT_EQ(flow::resolve_web_address(project, "web", problem), "https://example.org/tiny-taxi");

  // A relative assets folder is made absolute first.
  project.assets_dir = "assets";
  const auto url = flow::resolve_web_address(project, "page", problem);
  ASSERT_TRUE(url.has_value());
  // The expected value goes through file_url as well, since the working directory may itself hold
  // characters that need encoding.
  EXPECT_EQ(*url, flow::file_url((std::filesystem::current_path() / "assets/docs/privacy.html").generic_string()));
}

TEST(WebAddresses, SettingsThatLeadAnywhereElseAreRefused) {
  engine::Project project;
  project.assets_dir = "/opt/taxi/assets";
  // Each value breaks a different rule. For example, docs/../../x.html starts inside the assets
  // folder but ends one level above it, and plain http is refused although https passes in the
  // test above.
  const char* const bad[] = {"",
                             "/etc/passwd",
                             "../secrets.html",
                             "docs/../../x.html",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "http://example.org",
                             "https://example.org/a b",
                             "https://example.org/\"quoted\""};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    project.settings["k"] = value;
    // A fresh string for each value, so the message checked below must come from this call.
    std::string problem;
    EXPECT_FALSE(flow::resolve_web_address(project, "k", problem).has_value());
    EXPECT_FALSE(problem.empty());
  }
}

TEST(WebAddresses, FileAddressesEncodeWhatAUrlCannotHold) {
  // Slashes stay as separators, a percent sign already in the path becomes %25, and ü becomes its
  // two UTF-8 bytes, C3 BC.
  EXPECT_EQ(flow::file_url("/a b/c#d?e%f/ü.html"), "file:///a%20b/c%23d%3Fe%25f/%C3%BC.html");
}

}  // namespace
}  // namespace taxi_test
