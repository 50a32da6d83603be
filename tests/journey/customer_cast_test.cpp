// The map's places each have three customers of their own: the place the map
// chose and the customer index the road moved on decide who waits at the
// first stop, greets the child there with a line of its own, says goodbye,
// and is drawn and heard on the trip's sticker in the album. With no place the
// three figures of the start stand as they always did.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "flow/sticker_book.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/frame_list.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/view/sprite_renderer.h"
#include "interaction/trigger_script.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/racing_scene.h"
#include "scenes/selection_scene.h"
#include "shared/run_state.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Figure {
  int place;  // -1: the map was not passed
  int index;  // the customer index the road moved on to
  const char* picture;
  const char* greeting;
  const char* name;  // as the trip's log line names it
};

constexpr Figure kCast[] = {
    {-1, 0, "customers/customer_0", "voice_hello", "bear"},
    {-1, 1, "customers/customer_1", "voice_hello", "bunny"},
    {-1, 2, "customers/customer_2", "voice_hello", "girl"},
    {0, 0, "customers/house_grandma", "greet_grandma", "grandma"},
    {0, 1, "customers/house_dad_baby", "greet_dad_baby", "dad with a baby"},
    {0, 2, "customers/house_boy_ball", "greet_boy_ball", "boy with a ball"},
    {1, 0, "customers/school_teacher", "greet_teacher", "teacher"},
    {1, 1, "customers/school_girl_backpack", "greet_girl_backpack", "girl with a backpack"},
    {1, 2, "customers/school_boy_book", "greet_boy_book", "boy with a book"},
    {2, 0, "customers/park_jogger", "greet_jogger", "jogger"},
    {2, 1, "customers/park_girl_kite", "greet_girl_kite", "girl with a kite"},
    {2, 2, "customers/park_man_dog", "greet_man_dog", "man with a dog"},
    {3, 0, "customers/shop_lady_bags", "greet_lady_bags", "lady with bags"},
    {3, 1, "customers/shop_baker", "greet_baker", "baker"},
    {3, 2, "customers/shop_boy_ice_cream", "greet_boy_ice_cream", "boy with an ice cream"},
    {4, 0, "customers/zoo_zookeeper", "greet_zookeeper", "zookeeper"},
    {4, 1, "customers/zoo_penguin", "greet_penguin", "penguin"},
    {4, 2, "customers/zoo_monkey", "greet_monkey", "monkey"},
    {5, 0, "customers/beach_surfer", "greet_surfer", "surfer"},
    {5, 1, "customers/beach_girl_bucket", "greet_girl_bucket", "girl with a bucket"},
    {5, 2, "customers/beach_lifeguard", "greet_lifeguard", "lifeguard"},
};
const char* const kPlaceButtons[] = {"Place_house", "Place_school", "Place_park", "Place_shop", "Place_zoo", "Place_beach"};
const std::set<std::string> kStartFigures = {"customers/customer_0", "customers/customer_1", "customers/customer_2"};

std::string trace(const Figure& f) { return "place " + std::to_string(f.place) + ", index " + std::to_string(f.index); }

// The customer pictures the frame list draws now (a figure and its arm, or a waving sticker).
std::set<std::string> drawn_customers(engine::Engine& e) {
  std::set<std::string> out;
  DrawnNow drawn(e);
  for (const auto& item : drawn.items()) {
    const std::string picture(shown_picture(item));
    if (picture.rfind("customers/", 0) == 0) out.insert(picture);
  }
  return out;
}

std::set<std::string> standing(const std::string& picture) { return {picture, picture + "_arm"}; }

int count_lines(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

struct Trip : TestWorld {
  Trip() { project() = engine::Project::load(TAXI_SOURCE_DIR "/assets"); }
  void load(const std::string& scene) {
    engine().load_scene_now(scene);
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(2);
  }
  // As the map leaves it: this trip's place, and the index the road moves on from.
  void set_out_for(const Figure& f) {
    run_state.place_choice.place = f.place;
    RacingScene::charvalue = (f.index + 2) % 3;
  }
};

TEST(CustomerCast, TheRoadAndTheGoodbyeShowThePlacesFigureAndTheFirstStopSaysItsGreeting) {
  for (const Figure& f : kCast) {
    SCOPED_TRACE(trace(f));
    Trip w;
    SelectionScene::carvalue = 4;
    w.set_out_for(f);
    w.load("RacingScene");
    ASSERT_EQ(RacingScene::charvalue, f.index);
    EXPECT_EQ(drawn_customers(w.engine()), standing(f.picture)) << "on the road";
    EXPECT_EQ(w.component<engine::AudioSource>("stop1/voice").clip, f.greeting);
    // It greets the child as the taxi reaches it, and nobody else speaks then.
    w.seconds(2.0);
    pointer_frame_on(w.engine(), engine::PointerEvent::Kind::Down, "RightButton");
    auto& stop = w.component<CarTriggerScene>("stop1");
    for (int frame = 0; frame < 600 && !stop.has_arrived(); ++frame) w.frames(1);
    ASSERT_TRUE(stop.has_arrived());
    w.frames(2);
    const auto& greeting = w.component<engine::AudioSource>("stop1/voice");
    EXPECT_TRUE(greeting.is_playing() && greeting.is_heard()) << f.greeting << " is not heard at the first stop";
    w.load("Customer");
    EXPECT_EQ(drawn_customers(w.engine()), standing(f.picture)) << "at the goodbye";
    const auto log = w.take_log();
    EXPECT_EQ(count_lines(log, std::string("[trip] customer: ") + f.name), 1) << "named once, as first shown";
    EXPECT_EQ(count_lines(log, "[audio] play: " + std::string(f.greeting)), 1);
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// A tap on the passenger waiting by the road, or walking off at the goodbye: it waves back with its
// whole waving picture within two frames, says its own hello, and stands as before a second later.
TEST(CustomerCast, ATappedPassengerWavesBackAndSaysItsOwnHello) {
  const Figure cases[] = {kCast[3 + 3 * 4 + 1], kCast[1], kCast[3 + 3 * 5 + 2]};  // the penguin, the bunny, the lifeguard
  for (const Figure& f : cases) {
    for (const char* scene : {"RacingScene", "Customer"}) {
      SCOPED_TRACE(trace(f) + ", " + scene);
      Trip w;
      SelectionScene::carvalue = 4;
      w.set_out_for(f);
      if (std::string(scene) == "Customer") w.load("RacingScene");  // the road moves the index on
      w.load(scene);
      // once the scene's own line is over: the hello speaks only when no other voice does
      for (int frame = 0; frame < 600 && engine::audio(w.engine()).speaker(); ++frame) w.frames(1);
      w.take_log();
      // pressed in the middle of its drawn body, where a child's finger lands
      engine::Vec2 middle;
      const DrawnNow drawn(w.engine());
      for (const auto& item : drawn.items()) {
        if (shown_picture(item) != f.picture) continue;
        const engine::WorldBox box = engine::bounds_of(item.quad);
        middle = {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
      }
      const auto before = TriggerScript::val;
      pointer_frame(w.engine(), engine::PointerEvent::Kind::Down, middle);
      w.frames(1);
      EXPECT_EQ(drawn_customers(w.engine()), std::set<std::string>{std::string(f.picture) + "_wave"});
      pointer_frame(w.engine(), engine::PointerEvent::Kind::Up, middle);
      const auto log = w.take_log();
      EXPECT_EQ(count_lines(log, "[audio] play: " + std::string(f.greeting)), 1);
      const auto* speaking = engine::audio(w.engine()).speaker();
      ASSERT_NE(speaking, nullptr);
      EXPECT_EQ(speaking->clip, f.greeting);
      EXPECT_EQ(TriggerScript::val, before) << "a hello moves no counter";
      w.seconds(1.2);
      EXPECT_EQ(drawn_customers(w.engine()), standing(f.picture)) << "standing again";
      EXPECT_TRUE(w.errors().empty()) << w.errors().front();
    }
  }
}

TEST(CustomerCast, ThreeTripsToOnePlaceBringItsThreeFiguresAndNoneOfTheStartsThree) {
  for (int place = 0; place < 6; ++place) {
    SCOPED_TRACE(kPlaceButtons[place]);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    std::set<std::string> met;
    for (int trip = 0; trip < 3; ++trip) {
      run.start("GameSelection");
      run.frames(2);
      run.tap(kPlaceButtons[place]);
      run.start("RacingScene");
      run.frames(2);
      const auto road = drawn_customers(run.engine());
      run.start("Customer");
      run.frames(2);
      EXPECT_EQ(drawn_customers(run.engine()), road) << "the goodbye shows the one who rode, trip " << trip;
      ASSERT_EQ(road.size(), 2u);
      const std::string figure = *road.begin();  // its picture sorts before its arm
      EXPECT_EQ(figure.rfind("customers/" + std::string(kPlaceButtons[place]).substr(6) + "_", 0), 0u) << figure;
      EXPECT_EQ(kStartFigures.count(figure), 0u) << figure;
      met.insert(figure);
    }
    EXPECT_EQ(met.size(), 3u) << "three trips, three different figures";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST(CustomerCast, AStickerDrawsAndSaysTheFigureOfItsPlaceAndIndex) {
  for (int place = -1; place < 6; ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    for (int index = 0; index < 3; ++index) ASSERT_TRUE(flow::add_sticker(run.settings(), {index + 3, index, place, 0}));
    run.start("Album");
    run.frames(2);
    for (int index = 0; index < 3; ++index) {
      const Figure& f = kCast[(place + 1) * 3 + index];
      SCOPED_TRACE(trace(f));
      const std::string k = std::to_string(2 - index);  // newest first
      EXPECT_EQ(object_by_id(run.engine(), "customer" + k).get<engine::SpriteRenderer>()->sprite,
                std::string(f.picture) + "_wave");
      run.tap("Sticker" + k);
      run.frames(1);
      const auto& sound = *object_by_id(run.engine(), "frame" + k).get<engine::AudioSource>();
      EXPECT_EQ(sound.clip, f.greeting);
      EXPECT_TRUE(sound.is_playing());
    }
    const auto drawn = drawn_customers(run.engine());
    for (int index = 0; index < 3; ++index) {
      EXPECT_EQ(drawn.count(std::string(kCast[(place + 1) * 3 + index].picture) + "_wave"), 1u) << index;
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

// The eighteen are drawn by one kit: what ships is what it draws, with each arm's pivot at the shoulder.
TEST(CustomerCast, TheFiguresPicturesAreTheKitsOwn) {
  const ProcessResult r = run_tool_output({"python3", TAXI_SOURCE_DIR "/tools/customer_kit.py", "--check"});
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
}  // namespace taxi_test
