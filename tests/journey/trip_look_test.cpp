// The trip's weather and time of day: a tap on a place of the map draws one
// of four looks from the run's random stream, and the road, the fuel station
// and the goodbye of that trip show it (rain with puddles and a wiper, snow on
// the ground and roofs, an evening's dusk, lit windows and headlights); the
// wash, the repair and the garage keep their own look. Nothing of it takes a
// press. A seeded run draws the same look again, the autoplay meets each look
// over a few seeds, and the goodbye's sticker keeps it through the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flow/parents_settings.h"
#include "flow/sticker_book.h"
#include "platform/input/pointer_system.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/frame_list.h"
#include "platform/view/camera.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/street_look.h"
#include "scenes/trip_look.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

// What each look draws that no other look does.
struct LookCase {
  int look;
  const char* name;
  std::vector<std::string> shows;  // pictures drawn in each outdoor scene
};

const std::vector<LookCase> kLooks = {
    {TripLook::kSunny, "sunny", {}},
    {TripLook::kRain, "rain", {"weather/raindrop", "weather/puddle", "weather/wiper", "weather/clouds"}},
    {TripLook::kSnow, "snow", {"weather/snowflake", "weather/snow_ground", "weather/clouds"}},
    {TripLook::kEvening, "evening", {"weather/dusk", "weather/headlight_beam"}},
};
const char* const kOutdoors[] = {"RacingScene", "Scene1", "Customer"};
const char* const kIndoors[] = {"Scene3", "Scene2", "Garage"};

// Every weather picture drawn now (particles only with dots in the air), and the names of lit windows.
std::set<std::string> weather_drawn(engine::Engine& e) {
  std::set<std::string> out;
  const DrawnNow now(e);
  for (const engine::DrawItem& item : now.items()) {
    const std::string picture(shown_picture(item));
    if (picture.rfind("weather/", 0) != 0) continue;
    if (item.kind == engine::DrawKind::Particles && item.dots.empty()) continue;
    out.insert(picture.rfind("weather/lit_window", 0) == 0 ? "weather/lit_window" : picture);
  }
  return out;
}

// A trip from the map: the first seed whose tap on a place draws `look`, then the road it leads to.
// The seed it took, or 0 when none of the first hundred drew it.
std::uint64_t trip_that_drew(MenusRun& run, int look) {
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    run.engine().random().reseed(seed);
    run.start("GameSelection");
    run.frames(2);
    run.tap("Place_house");
    if (TripLook::look != look) continue;
    const double took = run.seconds_until_scene("RacingScene", 10.0);
    EXPECT_EQ(run.scene(), "RacingScene") << "after " << took << " s";
    return seed;
  }
  ADD_FAILURE() << "no seed drew look " << look;
  return 0;
}

// "house" -> "House".
std::string title(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// The scene of this trip, as the journey comes to it, a second in.
void visit(MenusRun& run, const std::string& scene) {
  if (run.scene() != scene) run.start(scene);
  run.seconds(1.0);
}

TEST(TripLook, EachLookShowsOnTheRoadAtTheStationAndAtTheGoodbyeAndNeverIndoors) {
  for (const LookCase& c : kLooks) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    ASSERT_NE(trip_that_drew(run, c.look), 0u);
    for (const char* scene : kOutdoors) {
      SCOPED_TRACE(scene);
      visit(run, scene);
      const std::set<std::string> drawn = weather_drawn(run.engine());
      for (const std::string& picture : c.shows) EXPECT_TRUE(drawn.count(picture)) << picture << " is not drawn";
      for (const LookCase& other : kLooks) {
        if (other.look == c.look) continue;
        for (const std::string& picture : other.shows) {
          if (std::find(c.shows.begin(), c.shows.end(), picture) != c.shows.end()) continue;
          EXPECT_FALSE(drawn.count(picture)) << picture << " of " << other.name << " is drawn";
        }
      }
      // The roofs' snow sits on the town's buildings: a place's street on the road has none of it, where
      // it would hang in the air over the houses' gardens.
      const bool town_buildings = std::string(scene) != "RacingScene" || StreetLook::shown_place() < 0;
      if (c.look == TripLook::kSnow) {
        EXPECT_EQ(drawn.count("weather/snow_cap_flat") || drawn.count("weather/snow_cap_pitched"), town_buildings)
            << "snow on a roof";
      }
      if (c.look == TripLook::kEvening) {
        EXPECT_TRUE(drawn.count("weather/lit_window")) << "no window is lit";
        // and each lit window is one of the street shown: the town's on the town street, the place's own on
        // a place's street.
        const std::string street = town_buildings ? "StreetTown" : "Street" + title(StreetLook::street_of(StreetLook::shown_place()));
        for (const auto& o : run.engine().objects()) {
          if (o->name() != "LitWindow" || !o->is_active_in_hierarchy() || std::string(scene) != "RacingScene") continue;
          const engine::SceneObject* top = o.get();
          while (top->parent()) top = top->parent();
          EXPECT_EQ(top->name(), street) << "a lit window of another street";
        }
      }
      if (c.look == TripLook::kSunny) {
        EXPECT_TRUE(drawn.empty()) << *drawn.begin();
      }
    }
    for (const char* scene : kIndoors) {
      SCOPED_TRACE(scene);
      visit(run, scene);
      const std::set<std::string> drawn = weather_drawn(run.engine());
      EXPECT_TRUE(drawn.empty()) << *drawn.begin() << " is drawn indoors";
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

// The objects a scene's TripLook shows and moves.
std::vector<engine::SceneObject*> weather_objects(engine::Engine& e) {
  std::vector<engine::SceneObject*> out;
  for (TripLook* look : e.components_of<TripLook>()) {
    for (const auto* list : {&look->listofrain, &look->listofsnow, &look->listofevening}) {
      for (engine::SceneObject& o : *list) out.push_back(&o);
    }
    out.push_back(&*look->wiper);
    out.push_back(&*look->headlight);
  }
  return out;
}

bool within(const engine::SceneObject* o, const std::vector<engine::SceneObject*>& roots) {
  for (; o; o = o->parent()) {
    if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
  }
  return false;
}

// What a press at the middle of each of the scene's touch targets meets.
std::vector<const engine::SceneObject*> pressed_at_targets(engine::Engine& e) {
  std::vector<const engine::SceneObject*> out;
  const engine::Camera& cam = *engine::Camera::main(e);
  for (const TouchTarget& t : touch_targets(e)) {
    const engine::Vec3 w = cam.screen_to_world({t.rect.left + t.rect.width / 2, t.rect.bottom + t.rect.height / 2, 0});
    out.push_back(engine::pointer(e).hit_test(e, {w.x, w.y}));
  }
  return out;
}

TEST(TripLook, NothingOfTheWeatherTakesAPressNorKeepsOneFromATarget) {
  for (const LookCase& c : kLooks) {
    if (c.look == TripLook::kSunny) continue;
    SCOPED_TRACE(c.name);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    ASSERT_NE(trip_that_drew(run, c.look), 0u);
    for (const char* scene : kOutdoors) {
      SCOPED_TRACE(scene);
      visit(run, scene);
      engine::Engine& e = run.engine();
      const std::vector<engine::SceneObject*> weather = weather_objects(e);
      ASSERT_FALSE(weather.empty()) << "the scene has no weather";
      ASSERT_FALSE(weather_drawn(e).empty()) << "no weather is drawn";
      auto& list = *e.service<engine::FrameList>();
      list.refresh(e);
      for (const engine::HitEntry& hit : list.hits(e)) {
        EXPECT_FALSE(within(hit.object, weather)) << hit.object->name() << " takes a press";
      }
      const auto with_weather = pressed_at_targets(e);
      for (engine::SceneObject* o : weather) o->set_active(false);
      list.refresh(e);
      EXPECT_EQ(pressed_at_targets(e), with_weather) << "a target is reached otherwise under the weather";
    }
  }
}

TEST(TripLook, CalmMotionMakesTheRainSparserAndTheWiperSlower) {
  struct Seen {
    std::size_t drops = 0;
    float swing = 0;  // the wiper's largest angle in its first third of a second
  };
  auto watch = [](bool calm) {
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    parents::set_calm_motion(run.engine(), calm);
    Seen s;
    if (trip_that_drew(run, TripLook::kRain) == 0) return s;
    run.start("Scene1");
    engine::SceneObject& wiper = object_by_id(run.engine(), "look_wiper");
    for (int f = 0; f < 20; ++f) {
      run.frames(1);
      s.swing = std::max(s.swing, std::fabs(wiper.local_euler().z));
    }
    run.seconds(2.0);
    s.drops = object_by_id(run.engine(), "look_rain").get<engine::ParticleEmitter>()->particles().size();
    return s;
  };
  const Seen lively = watch(false), calm = watch(true);
  EXPECT_GT(lively.drops, 0u);
  EXPECT_LT(calm.drops, lively.drops);
  EXPECT_GT(lively.swing, 10.0f);
  EXPECT_LT(calm.swing, lively.swing - 5.0f);
}

TEST(TripLook, ASeededRunDrawsTheSameLookAgainAndTheLogSaysWhich) {
  auto drawn_by = [](std::uint64_t seed) {
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.engine().random().reseed(seed);
    run.start("GameSelection");
    run.frames(2);
    run.engine().log().clear();
    run.tap("Place_school");
    std::vector<std::string> said;
    for (const std::string& line : run.engine().log().lines()) {
      if (line.rfind("[trip] look: ", 0) == 0) said.push_back(line);
    }
    EXPECT_EQ(said.size(), 1u) << "one line a tap";
    EXPECT_EQ(said.empty() ? "" : said.front(), "[trip] look: " + std::string(TripLook::name_of(TripLook::look)));
    return TripLook::look;
  };
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const int first = drawn_by(seed);
    EXPECT_EQ(drawn_by(seed), first);
    seen.insert(first);
  }
  EXPECT_GE(seen.size(), 3u) << "eight seeds drew hardly different looks";
}

TEST(TripLook, ARunThatNeverPassedTheMapIsSunny) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  for (const char* scene : kOutdoors) {
    SCOPED_TRACE(scene);
    run.start(scene);
    run.seconds(1.0);
    EXPECT_EQ(TripLook::look, TripLook::kSunny);
    const std::set<std::string> drawn = weather_drawn(run.engine());
    EXPECT_TRUE(drawn.empty()) << *drawn.begin();
    EXPECT_FALSE(run.engine().components_of<TripLook>().empty()) << "the scene has no TripLook";
  }
}

// The autoplay's journey with car 4: the look it drew, and whether its road, station and goodbye showed it.
TEST(TripLook, TheAutoplayMeetsEveryLookOverAFewSeeds) {
  std::set<int> met;
  for (const std::uint64_t seed : {1u, 3u, 5u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto w = AutoplayWorld::journey(4, seed);
    std::set<std::string> shown_in;
    w->play(300.0, {}, [&] {
      const std::string& scene = w->engine().scene_name();
      if ((scene == "RacingScene" || scene == "Scene1" || scene == "Customer") && !shown_in.count(scene) &&
          TripLook::look != TripLook::kSunny && !weather_drawn(w->engine()).empty()) {
        shown_in.insert(scene);
      }
    });
    EXPECT_TRUE(w->player().done());
    met.insert(TripLook::look);
    if (TripLook::look != TripLook::kSunny) {
      EXPECT_EQ(shown_in.size(), 3u) << "the look showed in too few scenes";
    }
  }
  EXPECT_EQ(met.size(), static_cast<std::size_t>(TripLook::kLooks)) << "a look the autoplay never met";
}

TEST(TripLook, TheGoodbyesStickerKeepsItsWeatherThroughTheStoreAndTheAlbumShowsIt) {
  const struct {
    int look;
    const char* badge;
  } cases[] = {{TripLook::kSunny, "weather/sticker_sun"},
               {TripLook::kRain, "weather/sticker_rain"},
               {TripLook::kSnow, "weather/sticker_snow"},
               {TripLook::kEvening, "weather/sticker_moon"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.badge);
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
      MenusRun run(file);
      ASSERT_NE(trip_that_drew(run, c.look), 0u);
      run.start("Customer");
      run.frames(1);
    }
    MenusRun again(file);
    const std::vector<flow::Sticker> kept = flow::stickers_newest_first(again.settings());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().weather, c.look);
    EXPECT_EQ(kept.front().place, 0);
    again.start("Album");
    again.frames(2);
    EXPECT_TRUE(object_by_id(again.engine(), "weather0").is_active_in_hierarchy());
    EXPECT_EQ(object_by_id(again.engine(), "weather0").get<engine::SpriteRenderer>()->sprite, c.badge);
  }
}

TEST(TripLook, AStickerKeptBeforeTheWeatherCameShowsASun) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  // A sticker as the goodbye kept it when every sticker's weather was 0.
  run.settings().set_int("sticker0", 1 + 2 + 9 * (1 + 3 * (3 + 7 * 0)));
  run.settings().set_int("stickercount", 1);
  run.start("Album");
  run.frames(2);
  EXPECT_EQ(object_by_id(run.engine(), "weather0").get<engine::SpriteRenderer>()->sprite, "weather/sticker_sun");
  EXPECT_FALSE(object_by_id(run.engine(), "weather1").is_active_in_hierarchy()) << "an empty frame shows a badge";
}

}  // namespace
}  // namespace taxi_test
