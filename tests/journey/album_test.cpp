// The sticker album: each goodbye puts that trip's sticker (the taxi, the
// customer, the map's place) into the settings store at once; the album scene,
// reached from the main menu, shows them newest first, eight to a page, turned
// by the arrows or a swipe; a sticker answers a press with its customer's
// greeting. A store without stickers is an empty album; a full one keeps what
// it has.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/sticker_book.h"
#include "platform/audio/audio_source.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

std::string sprite_of(MenusRun& run, const std::string& id) {
  return object_by_id(run.engine(), id).get<engine::SpriteRenderer>()->sprite;
}

// What album frame k shows: "place taxi customer", or "" when it is empty.
std::string frame_shows(MenusRun& run, int k) {
  const std::string n = std::to_string(k);
  if (!object_by_id(run.engine(), "place" + n).is_active_in_hierarchy()) return "";
  return sprite_of(run, "place" + n) + " " + sprite_of(run, "taxi" + n + "/body") + " " +
         sprite_of(run, "customer" + n);
}

void open_album(MenusRun& run) {
  run.start("Album");
  run.frames(2);
}

TEST(Album, EachGoodbyeKeepsItsTripsStickerAndTheAlbumShowsThemNewestFirstAfterARestart) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    MenusRun run(file);
    run.start("CarSelection");
    run.frames(2);
    for (int k = 0; k < 5; ++k) run.tap("RightButton");
    run.tap("ChooseButton");
    run.start("GameSelection");
    run.frames(2);
    run.tap("Place_zoo");
    run.start("RacingScene");  // the road's first customer
    run.frames(2);
    run.start("Customer");
    run.frames(1);
    EXPECT_EQ(run.settings().get_int("stickercount"), 1) << "kept as the goodbye starts";
    // A second trip, straight onto the road: no place on its sticker.
    run.start("RacingScene");
    run.frames(2);
    run.start("Customer");
    run.frames(1);
    EXPECT_EQ(run.settings().get_int("stickercount"), 2);
  }
  MenusRun run(file);  // the next launch
  open_album(run);
  EXPECT_EQ(frame_shows(run, 0), "ui/star cars/body_5 customers/customer_2_wave");
  EXPECT_EQ(frame_shows(run, 1), "ui/place_zoo cars/body_5 customers/zoo_penguin_wave");
  for (int k = 2; k < flow::kStickersPerPage; ++k) EXPECT_EQ(frame_shows(run, k), "") << k;
  EXPECT_FALSE(run.shows("NextPage"));
  EXPECT_FALSE(run.shows("PreviousPage"));
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(Album, AStoreWithoutStickersIsAnEmptyAlbumWhoseFramesStillAnswer) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  open_album(run);
  for (int k = 0; k < flow::kStickersPerPage; ++k) EXPECT_EQ(frame_shows(run, k), "") << k;
  run.tap("Sticker3");
  const auto& sound = *object_by_id(run.engine(), "frame3").get<engine::AudioSource>();
  EXPECT_EQ(sound.clip, "pop");
  EXPECT_TRUE(sound.is_playing());
}

TEST(Album, PagesTurnByTheArrowsAndBySwipesAndAStickerGreets) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  for (int n = 0; n < 11; ++n) ASSERT_TRUE(flow::add_sticker(run.settings(), {n % 9, n % 3, n % 6, 0}));
  open_album(run);
  // Page one: the eleventh sticker first.
  EXPECT_EQ(frame_shows(run, 0), "ui/place_zoo cars/body_1 customers/zoo_penguin_wave");
  EXPECT_FALSE(run.shows("PreviousPage"));
  ASSERT_TRUE(run.shows("NextPage"));
  run.tap("Sticker0");
  const auto& greeting = *object_by_id(run.engine(), "frame0").get<engine::AudioSource>();
  EXPECT_EQ(greeting.clip, "greet_penguin");
  EXPECT_TRUE(greeting.is_playing());

  run.tap("NextPage");
  EXPECT_EQ(frame_shows(run, 0), "ui/place_park cars/body_2 customers/park_man_dog_wave") << "the third sticker";
  EXPECT_EQ(frame_shows(run, 2), "ui/place_house cars/body_0 customers/house_grandma_wave") << "the first";
  EXPECT_EQ(frame_shows(run, 3), "");
  EXPECT_FALSE(run.shows("NextPage"));
  EXPECT_TRUE(run.shows("PreviousPage"));

  // A finger swiping right, from a sticker across the page, brings page one back; left, page two.
  const struct {
    float from, to;
    std::string first;
  } swipes[] = {{-5.0f, 1.0f, "ui/place_zoo cars/body_1 customers/zoo_penguin_wave"},
                {4.0f, -2.0f, "ui/place_park cars/body_2 customers/park_man_dog_wave"},
                {4.0f, 3.5f, "ui/place_park cars/body_2 customers/park_man_dog_wave"}};  // too short to turn
  for (const auto& s : swipes) {
    run.pointer(Kind::Down, {s.from, 1.8f});
    for (int i = 1; i <= 6; ++i) run.pointer(Kind::Move, {s.from + (s.to - s.from) * i / 6.0f, 1.8f});
    run.pointer(Kind::Up, {s.to, 1.8f});
    EXPECT_EQ(frame_shows(run, 0), s.first) << s.from << " to " << s.to;
  }
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(Album, AFullAlbumKeepsEveryStickerItHasAndTurnsToItsLastPage) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  for (int n = 0; n < flow::kAlbumLimit; ++n) ASSERT_TRUE(flow::add_sticker(run.settings(), {n % 9, 0, -1, 0}));
  EXPECT_FALSE(flow::add_sticker(run.settings(), {8, 2, 5, 0}));
  const std::vector<flow::Sticker> kept = flow::stickers_newest_first(run.settings());
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(flow::kAlbumLimit));
  EXPECT_EQ(kept.back(), (flow::Sticker{0, 0, -1, 0})) << "the first sticker is never pushed out";
  open_album(run);
  for (int page = 1; page < flow::kAlbumPages; ++page) run.tap("NextPage");
  EXPECT_FALSE(run.shows("NextPage"));
  EXPECT_EQ(frame_shows(run, flow::kStickersPerPage - 1), "ui/star cars/body_0 customers/customer_0_wave");
}

TEST(Album, TheMainMenusAlbumButtonOpensTheAlbum) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("MainMenu");
  run.frames(2);
  // With the gear's bar out, no button of it lies on the album's.
  run.tap("SettingsButton");
  run.seconds(1);
  ASSERT_TRUE(run.shows("PrivacyButton"));
  const std::vector<TouchTarget> targets = touch_targets(run.engine());
  const auto album = std::find_if(targets.begin(), targets.end(),
                                  [](const TouchTarget& t) { return t.object->name() == "AlbumButton"; });
  ASSERT_NE(album, targets.end());
  EXPECT_GE(std::min(album->rect.width, album->rect.height), 140.0f);
  EXPECT_GE(album->rect.bottom, 100.0f);
  for (const TouchTarget& t : targets) {
    if (&t == &*album) continue;
    EXPECT_FALSE(t.rect.overlaps(album->rect)) << t.object->name();
  }
  run.tap("AlbumButton");
  run.seconds_until_scene("Album", 3);
  EXPECT_EQ(run.scene(), "Album");
  run.back_key();
  run.frames(1);
  EXPECT_EQ(run.scene(), "MainMenu");
}

TEST(Album, AStickerPacksIntoOneSmallNumberAndBack) {
  for (const flow::Sticker s : {flow::Sticker{0, 0, -1, 0}, flow::Sticker{8, 2, 5, 0}, flow::Sticker{3, 1, 0, 15}}) {
    const int v = flow::pack_sticker(s);
    EXPECT_GT(v, 0);
    EXPECT_EQ(flow::unpack_sticker(v), s);
  }
  EXPECT_FALSE(flow::unpack_sticker(0)) << "an empty slot";
  EXPECT_FALSE(flow::unpack_sticker(-4));
  EXPECT_FALSE(flow::unpack_sticker(1 << 30)) << "a value this game never wrote";
}

}  // namespace
}  // namespace taxi_test
