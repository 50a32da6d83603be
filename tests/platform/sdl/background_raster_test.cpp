// In the window, sprites are rasterised on worker threads so that a scene
// change never stalls a frame. What arrives late must never show as a
// placeholder, the finished picture must be the one drawn without workers,
// and the sprites of hidden objects must be ready before they are shown.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/sdl/raster_workers.h"
#include "platform/sdl/renderer_choice.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

using engine::sdl::RasterWorkers;
using engine::sdl::SurfacePtr;

// A job whose raster is `tag` pixels wide, so that finished jobs can be told apart.
RasterWorkers::Work tagged(int tag) {
  return [tag] { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, tag, 1, 32, SDL_PIXELFORMAT_ARGB8888)); };
}

std::vector<int> finished_tags(RasterWorkers& workers) {
  workers.wait_all();
  std::vector<int> tags;
  for (auto& f : workers.take_finished()) tags.push_back(f.surface ? f.surface->w : 0);
  return tags;
}

TEST(RasterWorkers, UrgentJobsRunBeforeEarlyOnesAndHurriedOnesJoinThem) {
  RasterWorkers workers(1);
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  workers.submit([open] { open.wait(); return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)); },
                 RasterWorkers::Urgency::Now);
  workers.submit(tagged(2), RasterWorkers::Urgency::Later);
  const auto hurried = workers.submit(tagged(3), RasterWorkers::Urgency::Later);
  workers.submit(tagged(4), RasterWorkers::Urgency::Now);
  workers.hurry(hurried);
  gate.set_value();
  EXPECT_EQ(finished_tags(workers), (std::vector<int>{1, 4, 3, 2}));
}

TEST(RasterWorkers, AFailingJobFinishesWithoutARasterAndTheWorkerGoesOn) {
  RasterWorkers workers(2);
  const auto bad = workers.submit([]() -> SurfacePtr { throw std::bad_alloc(); }, RasterWorkers::Urgency::Now);
  workers.submit(tagged(5), RasterWorkers::Urgency::Now);
  workers.wait_all();
  auto done = workers.take_finished();
  ASSERT_EQ(done.size(), 2u);
  for (auto& f : done) EXPECT_EQ(f.surface == nullptr, f.ticket == bad);
  EXPECT_TRUE(workers.take_finished().empty());
}

// Workers destroyed at once, before some have gone to sleep, or with a job
// running and others queued: each sees the stop and the destructor returns.
TEST(RasterWorkers, DestroyingThemStopsIdleBusyAndJustStartedWorkers) {
  for (int round = 0; round < 50; ++round) RasterWorkers workers(3);
  std::atomic<int> ran{0};
  {
    RasterWorkers workers(1);
    std::promise<void> started;
    workers.submit([&] { started.set_value(); std::this_thread::sleep_for(std::chrono::milliseconds(20)); ++ran; return SurfacePtr(); },
                   RasterWorkers::Urgency::Now);
    for (int i = 0; i < 5; ++i) workers.submit([&] { ++ran; return SurfacePtr(); }, RasterWorkers::Urgency::Later);
    started.get_future().wait();
  }
  EXPECT_EQ(ran, 1);  // the running job finished; the queued ones were dropped
}

// A fixture scene drawn by a painter that rasterises in the background. The
// manifest gives the sprites' sizes, as the game's does, so that nothing is
// rasterised just to learn a size.
struct DrawnInBackground {
  TestWorld world;
  std::unique_ptr<engine::sdl::OffscreenTarget> target;
  bool shown = false;

  explicit DrawnInBackground(const std::string& objects) {
    target = background_target(world);
    world.load(R"({"objects": [)" + camera_json() + "," + objects + "]}");
    frame();
  }
  void frame() {
    world.frames(1);
    shown = target->draw();
  }
  engine::sdl::Rgba at(int x, int y) const { return target->pixel(x, y); }
};

std::string square(const std::string& id, const std::string& sprite, const std::string& extra) {
  return R"({"id": ")" + id + R"(", )" + extra + R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite +
         R"("}]})";
}

const std::string kScene = square("red", "red_square", R"("position": [0, 0, 0])") + "," +
                           square("bar", "green_bar", R"("position": [-4, 2, 0], "scale": [1.5, 1.5, 1])");

TEST(BackgroundRasters, ANewSceneWaitsForItsSpritesThenLooksAsDrawnDirectly) {
  DrawnInBackground late(kScene);
  // Nothing arrived yet: not presented, and no white stand-ins drawn.
  EXPECT_FALSE(late.shown);
  EXPECT_TRUE(near(late.at(960, 540), kBlack, kOpaque));
  late.target->finish_rasters();
  late.frame();
  EXPECT_TRUE(late.shown);

  Drawn direct(kScene);
  direct.world.frames(1);
  direct.redraw();
  EXPECT_TRUE(late.target->pixels() == direct.target->pixels());
  EXPECT_TRUE(near(late.at(960, 540), kRed, kOpaque));
}

TEST(BackgroundRasters, ANewSizeIsDrawnFromTheNearestRasterUntilItsOwnArrives) {
  DrawnInBackground d(square("red", "red_square", R"("position": [0, 0, 0])"));
  d.target->finish_rasters();
  d.frame();
  const std::size_t before = d.target->rasterisations();
  d.world.object("red").set_local_scale({3, 3, 1});
  d.frame();
  EXPECT_TRUE(d.shown);
  // 1.4 units from the middle: inside the tripled square, outside the old one.
  EXPECT_TRUE(near(d.at(960 + 140, 540), kRed, kOpaque));
  d.target->finish_rasters();
  d.frame();
  EXPECT_EQ(d.target->rasterisations(), before + 1);
  EXPECT_TRUE(near(d.at(960 + 140, 540), kRed, kOpaque));
}

TEST(BackgroundRasters, HiddenObjectsSpritesAreReadyWhenTheyAreShown) {
  DrawnInBackground d(square("red", "red_square", R"("position": [0, 0, 0])") + "," +
                      square("later", "blue_square", R"("position": [3, 0, 0], "active": false)"));
  d.target->finish_rasters();
  d.frame();
  ASSERT_TRUE(d.shown);
  d.world.object("later").set_active(true);
  d.frame();
  EXPECT_TRUE(near(d.at(960 + 300, 540), kBlue, kOpaque));
}

// Without workers (a screenshot, the page's fixed steps) a scene's first
// frame is drawn at once and directly, as it always was: nothing waits for a
// raster, a coding allowance or a bake.
TEST(BackgroundRasters, WithoutWorkersASceneIsDrawnDirectlyOnItsFirstFrame) {
  Drawn once(square("red", "red_square", R"("position": [0, 0, 0], "rotation": 30)"));
  EXPECT_EQ(once.target->poses_baked(), 0u);
  EXPECT_TRUE(near(once.at(960, 540), kRed, kOpaque));
}

// A new scene is prepared before it is shown: its turned sprite is shown
// from its first frame on copied from a baked pose, not turned in software.
TEST(BackgroundRasters, ANewScenesTurnedSpriteIsBakedBeforeItIsShown) {
  DrawnInBackground d(square("red", "red_square", R"("position": [0, 0, 0], "rotation": 30)"));
  EXPECT_FALSE(d.shown);
  EXPECT_EQ(d.target->poses_baked(), 0u);
  for (int frame = 0; frame < 5 && !d.shown; ++frame) {
    d.target->finish_rasters();
    d.frame();
  }
  ASSERT_TRUE(d.shown);
  EXPECT_EQ(d.target->poses_baked(), 1u);
  EXPECT_TRUE(near(d.at(960, 540), kRed, kOpaque));
  EXPECT_TRUE(near(d.at(960 + 68, 540 - 68), kBlack, kOpaque));  // past the turned square's corner
}

// Once a new scene is shown, the rasters only the scene left drew are gone;
// the ones both draw stay and are not made again.
TEST(BackgroundRasters, AShownSceneKeepsOnlyTheRastersItDraws) {
  const std::string red = square("red", "red_square", R"("position": [0, 0, 0])");
  DrawnInBackground alone(red);
  alone.target->finish_rasters();
  alone.frame();

  DrawnInBackground d(kScene);
  d.target->finish_rasters();
  d.frame();
  ASSERT_TRUE(d.shown);
  const std::size_t made = d.target->rasterisations();
  ASSERT_GT(d.target->sprite_bytes(), alone.target->sprite_bytes());
  d.world.load(R"({"objects": [)" + camera_json() + "," + red + "]}", "Next");
  d.frame();
  d.target->finish_rasters();
  d.frame();
  EXPECT_TRUE(d.shown);
  EXPECT_LE(d.target->sprite_bytes(), alone.target->sprite_bytes());
  EXPECT_EQ(d.target->rasterisations(), made);
  EXPECT_TRUE(near(d.at(960, 540), kRed, kOpaque));
}

TEST(RendererChoice, MesaSoftwareRasterisersAreRecognised) {
  struct Case {
    const char* gl;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"Software Rasterizer", true}, Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                        Case{"", false}}) {
    EXPECT_EQ(engine::sdl::is_software_gl(c.gl), c.software) << c.gl;
  }
}

}  // namespace
}  // namespace taxi_test
