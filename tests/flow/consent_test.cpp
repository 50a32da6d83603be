// Privacy consent: stored once per installation, with the starting coins, and
// from then on the panel is hidden before it is ever drawn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/policy_control.h"
#include "flow/web_address.h"
#include "platform/system/system_service.h"
#include "tests/flow/file_run.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Plays the consent panel over one or more launches. Each FileRun on the same settings file stands
// for one launch, so a later one reads what an earlier one saved; the cases that need a single run
// use TestWorld. The order in listofobj matters: accepting hides the first object and shows the
// two after it.
constexpr const char* kConsentScene = R"({"objects": [
  {"id": "panel", "name": "Panel"},
  {"id": "play", "name": "Play", "active": false},
  {"id": "next", "name": "Next", "active": false},
  {"id": "policy", "components": [{"type": "PolicyControl", "listofobj": ["panel", "play", "next"]}]}
]})";

// All three objects are tested here and in shows_consented, so a scene that switched only some of
// them satisfies neither.
bool shows_panel(FileRun& r) {
  return r.object("panel").is_active_self() && !r.object("play").is_active_self() && !r.object("next").is_active_self();
}
bool shows_consented(FileRun& r) {
  return !r.object("panel").is_active_self() && r.object("play").is_active_self() && r.object("next").is_active_self();
}

TEST(Consent, FirstRunShowsThePanelUntilAcceptedAndALaterRunNeverDoes) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    FileRun first(dir.path() / "assets", file);
    first.add_scene("Loading", kConsentScene);
    ASSERT_TRUE(first.load("Loading"));
    first.engine().run_frames(3);
    EXPECT_TRUE(shows_panel(first));
    // has_key tells a missing entry from a stored zero, which the value alone would not: nothing
    // may be written before the player accepts.
    EXPECT_FALSE(first.settings().has_key("panelobj"));
    EXPECT_FALSE(first.settings().has_key("coinvalue"));

    first.engine().call_action(first.component<PolicyControl>("policy"), "btn_accept");
    EXPECT_TRUE(shows_consented(first));  // in the same call
    EXPECT_EQ(first.settings().get_int("panelobj"), 1);
    EXPECT_EQ(first.settings().get_int("privacy"), 1);
    EXPECT_EQ(first.settings().get_int("coinvalue"), 50);
    first.engine().run_frames(2);
    EXPECT_TRUE(shows_consented(first));
    EXPECT_EQ(first.engine().log().error_count(), 0u);
  }
  FileRun later(dir.path() / "assets", file);
  later.add_scene("Loading", kConsentScene);
  ASSERT_TRUE(later.load("Loading"));
  EXPECT_TRUE(shows_panel(later));  // as the scene data has it, before any frame
  later.engine().run_frame();
  EXPECT_TRUE(shows_consented(later));  // hidden in the first frame, never drawn
  EXPECT_EQ(later.settings().get_int("coinvalue"), 50);
  EXPECT_TRUE(later.store_errors().empty());
}

// Another program holds the store when the game starts, so the consent
// already given cannot be read and the panel comes up again. Consenting once
// more must not cost the child the coins on file: the retried save keeps them.
TEST(Consent, ConsentRepeatedWhileTheStoreIsLockedKeepsTheCoinsOnFile) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    FileRun first(dir.path() / "assets", file);
    first.add_scene("Loading", kConsentScene);
    ASSERT_TRUE(first.load("Loading"));
    first.engine().call_action(first.component<PolicyControl>("policy"), "btn_accept");
    // 300 differs from the 50 that accepting grants, so the later checks can tell which of the two
    // totals survived.
    ASSERT_TRUE(first.settings().set_int("coinvalue", 300));
  }
  {
    // The lock must be held before the run opens the store. It sits in a unique_ptr so that it can
    // be released while that run is still going.
    auto lock = std::make_unique<ExclusiveLock>(file);
    FileRun locked(dir.path() / "assets", file);
    // Opening a locked store costs one reported error, and the run carries on without the file's
    // values.
    ASSERT_EQ(locked.store_errors().size(), 1u);
    EXPECT_THAT(locked.store_errors()[0], ::testing::HasSubstr("is locked by another program"));
    locked.add_scene("Loading", kConsentScene);
    ASSERT_TRUE(locked.load("Loading"));
    locked.engine().run_frames(2);
    EXPECT_TRUE(shows_panel(locked));
    // Accepting puts 50 into coinvalue as usual, because this run could not learn of the 300 on
    // file.
    locked.engine().call_action(locked.component<PolicyControl>("policy"), "btn_accept");
    EXPECT_TRUE(shows_consented(locked));
    EXPECT_EQ(locked.settings().get_int("coinvalue"), 50) << "what this run knows";
    // The order matters: only with the lock gone can the save reach the file. It then finds the
    // total there and keeps it, so this run's value changes from 50 to 300.
    lock.reset();
    EXPECT_TRUE(locked.settings().save());
    EXPECT_EQ(locked.settings().get_int("coinvalue"), 300) << "the file's total, read at last";
    const auto errors = locked.engine().log().errors();
    ASSERT_FALSE(errors.empty());
    // Dropping this run's 50 is not silent: the newest error names the key and the value the file
    // holds.
    EXPECT_THAT(errors.back(), ::testing::HasSubstr("'coinvalue'"));
    EXPECT_THAT(errors.back(), ::testing::HasSubstr("holds 300"));
  }
  // A third launch proves that both halves reached the disk, the consent and the coins kept from
  // the first run.
  FileRun later(dir.path() / "assets", file);
  later.add_scene("Loading", kConsentScene);
  ASSERT_TRUE(later.load("Loading"));
  later.engine().run_frame();
  EXPECT_TRUE(shows_consented(later));
  EXPECT_EQ(later.settings().get_int("coinvalue"), 300);
  EXPECT_TRUE(later.store_errors().empty());
}

TEST(Consent, AcceptReplacesTheStoredCoinTotal) {
  TestWorld w;
  w.settings().set_int("coinvalue", 300);
  w.load(kConsentScene);
  w.frames(1);
  // Here the store was readable and the 300 known, so accepting overwrites it with 50. The total
  // is kept only in the locked case above, where the run had not seen it.
  w.engine().call_action(w.component<PolicyControl>("policy"), "btn_accept");
  EXPECT_EQ(w.settings().get_int("coinvalue"), 50);
}

TEST(Consent, AcceptWithAnEmptyListGrantsCoinsButStoresNoConsent) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "policy", "components": [{"type": "PolicyControl"}]}]})");
  w.frames(1);
  // With listofobj left out there is no panel to switch, and the two consent keys stay unwritten
  // while the coins are still granted. The frames afterwards must log no error either.
  w.engine().call_action(w.component<PolicyControl>("policy"), "btn_accept");
  EXPECT_EQ(w.settings().get_int("coinvalue"), 50);
  EXPECT_FALSE(w.settings().has_key("panelobj"));
  EXPECT_FALSE(w.settings().has_key("privacy"));
  w.frames(2);
  EXPECT_TRUE(w.errors().empty());
}

TEST(Consent, StoredConsentWithNoPanelWiredStaysQuiet) {
  TestWorld w;
  w.settings().set_int("panelobj", 1);
  // The stored 1 asks for the panel to be hidden, but the list is empty, so the component must
  // cope with having no first object.
  w.load(R"({"objects": [{"id": "policy", "components": [{"type": "PolicyControl"}]}]})");
  w.frames(5);
  EXPECT_TRUE(w.errors().empty());
}

TEST(Consent, OtherStoredValuesLeaveThePanelUp) {
  TestWorld w;
  // Accepting writes 1, so a 2 shows that the key's mere presence does not count as consent.
  w.settings().set_int("panelobj", 2);
  w.load(kConsentScene);
  w.frames(2);
  EXPECT_TRUE(w.object("panel").is_active_self());
  EXPECT_FALSE(w.object("play").is_active_self());
}

TEST(Consent, PrivacyLinkOpensTheMainMenusPrivacyPage) {
  TestWorld w;
  // The page is set before the scene loads and the link is called, so that the action finds it in
  // the project's settings.
  w.project().settings[flow::kMainMenuPrivacy] = "docs/privacy.html";
  w.load(kConsentScene);
  w.engine().call_action(w.component<PolicyControl>("policy"), "PrivacyPolicyLink");
  const auto& requests = engine::system_service(w.engine()).requests();
  // Guards the reads of requests[0] and shows that one call makes exactly one request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, engine::SystemService::Request::Kind::OpenUrl);
  std::string problem;
  // The expected address comes from the same resolver on the same setting, so the test pins which
  // page is opened, not how its address is put together.
  EXPECT_EQ(requests[0].url, flow::resolve_web_address(w.project(), flow::kMainMenuPrivacy, problem).value());
}

}  // namespace
}  // namespace taxi_test
