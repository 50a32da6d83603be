// The sprite table: the manifest in the repository is current, sprite bounds
// in the world, and the 2D colliders that take their size from the sprite.

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "platform/object/engine.h"
#include "platform/physics/physics_service.h"
#include "platform/render/frame_list.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/run_tool.h"

namespace taxi_test {
namespace {

// The tool's check mode exits 0 only when the manifest matches the pictures under assets/.
// TAXI_SOURCE_DIR fixes both paths, so the working directory of the test run does not matter.
TEST(SpriteManifest, TheRepositoryManifestIsCurrent) {
  const std::string src = TAXI_SOURCE_DIR;
  EXPECT_EQ(run_tool({"python3", src + "/tools/sprite_manifest.py", "--check", "--assets", src + "/assets"}), 0)
      << "run tools/sprite_manifest.py after adding or changing sprites";
}

TEST(SpriteManifest, ToolRejectsAStaleManifestAndReadsSvgAndPngSizes) {
  TempDir dir;
  // The inner block closes `png` before the tool runs. The temporary stream for the SVG already
  // closes at the end of its own statement, so the tool finds both pictures complete on disk.
  std::filesystem::create_directories(dir.path() / "sprites" / "ui");
  {
    std::ofstream(dir.path() / "sprites" / "ui" / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"/>)";
    // The smallest PNG header the tool reads: signature and IHDR of 3 x 7 pixels.
    std::ofstream png(dir.path() / "sprites" / "pic.png", std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0, 3, 0, 0, 0, 7, 8, 6, 0, 0, 0};
    png.write(reinterpret_cast<const char*>(head), sizeof head);
  }
  const std::string tool = std::string(TAXI_SOURCE_DIR) + "/tools/sprite_manifest.py";
  const std::string assets = dir.path().string();
  // The order of these three runs is the test: the check exits 1 while no manifest exists, the
  // plain run writes one, and the same check then exits 0.
  EXPECT_EQ(run_tool({"python3", tool, "--check", "--assets", assets}), 1);
  ASSERT_EQ(run_tool({"python3", tool, "--assets", assets}), 0);
  EXPECT_EQ(run_tool({"python3", tool, "--check", "--assets", assets}), 0);

  TestWorld w;
  // Set before the table is asked for, so the lookups below read the manifest the tool just wrote
  // and the two halves of the test cover writer and reader together.
  w.project().assets_dir = dir.path();
  const auto* sprites = engine::sprite_assets(w.engine());
  ASSERT_NE(sprites, nullptr);
  // A sprite's name is its path under sprites/ without the extension: sprites/ui/dot.svg becomes
  // "ui/dot".
  const auto* dot = sprites->find("ui/dot");
  const auto* pic = sprites->find("pic");
  ASSERT_TRUE(dot && pic);
  EXPECT_EQ(dot->width_px, 64);
  EXPECT_EQ(dot->height_px, 32);
  EXPECT_EQ(pic->width_px, 3);
  EXPECT_EQ(pic->height_px, 7);
  // Neither picture states a scale or a pivot, so these are the values a new sprite starts with:
  // 100 pixels to a unit and the pivot in the centre.
  EXPECT_EQ(pic->pixels_per_unit, 100);
  EXPECT_EQ(pic->pivot, (engine::Vec2{0.5f, 0.5f}));
}

// A damaged manifest is scene data like any other: `taxi --check` refuses it,
// naming the file and the sprite, and a run that meets it logs an engine
// error and ends non-zero.
TEST(SpriteManifest, ABrokenOneIsRefusedByTheCheckAndFailsTheRun) {
  struct Case {
    std::string manifest;
    std::string says;  // empty: sound
  };
  // The sound case leaves out `pixels_per_unit`, so that field is optional; once given, it is held
  // to its range and 0 is refused.
  const Case cases[] = {
      {R"({"sprites": {"dot": {"width": 64, "height": 32}}})", ""},
      {R"({"sprites": {"dot": {"width": 64,)", "manifest.json:1:"},
      {"[1, 2]", "manifest.json: the file must be an object with an object 'sprites'"},
      {R"({"sprites": {"dot": {"width": -64, "height": 32}}})",
       "manifest.json: sprite 'dot': field 'width' must be from 0 to 100000, got -64"},
      {R"({"sprites": {"dot": {"width": "64", "height": 32}}})", "manifest.json: sprite 'dot': field 'width' must be a number"},
      {R"({"sprites": {"dot": {"width": 64, "height": 32, "pixels_per_unit": 0}}})",
       "sprite 'dot': field 'pixels_per_unit' must be from 0.001 to 100000, got 0"},
      {R"({"sprites": {"dot": {"width": 64, "height": 32}, "": {"width": 1, "height": 1}}})",
       "manifest.json: sprite '': a sprite needs a name"},
  };
  // Both ways of running the game meet the same manifest, each case in a directory of its own so
  // nothing carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manifest);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "sprites");
    std::ofstream(dir.path() / "project.json") << R"({"first_scene": "Dot", "scenes": ["Dot"],
      "sorting_layers": ["Default", "layer1"]})";
    std::ofstream(dir.path() / "scenes" / "Dot.json") << R"({"objects": [
      {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
      {"id": "dot", "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]})";
    // The picture itself is sound and present in each case, which leaves the manifest as the one
    // thing that can be refused.
    std::ofstream(dir.path() / "sprites" / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"/>)";
    std::ofstream(dir.path() / "sprites" / "manifest.json") << c.manifest;
    const std::string base = "--assets " + dir.path().string() + " ";
    const ProcessResult check = run_taxi(base + "--check");
    const ProcessResult shot = run_taxi(base + "--screenshot " + (dir.path() / "dot.png").string());
    if (c.says.empty()) {
      EXPECT_EQ(check.status, 0) << check.output;
      EXPECT_EQ(shot.status, 0) << shot.output;
      continue;
    }
    // The two runs fail with different codes: 2 from the check, 1 from a run that logged an engine
    // error.
    EXPECT_EQ(check.status, 2) << check.output;
    EXPECT_NE(check.output.find(c.says), std::string::npos) << check.output;
    EXPECT_EQ(shot.status, 1) << shot.output;
    // The path follows the tag directly, so the error must open with the place of the file, not
    // merely mention it somewhere.
    EXPECT_NE(shot.output.find("[engine error] " + dir.path().string()), std::string::npos) << shot.output;
  }
}

TEST(SpriteBounds, FollowPivotPixelsPerUnitFlipAndTransform) {
  TestWorld w;
  w.link_shipped_sprites();
  w.load(R"({"objects": [
    {"id": "panel", "position": [1, 2, 0], "scale": [2, 1, 1], "components": [{"type": "SpriteRenderer", "sprite": "shapes/panel"}]},
    {"id": "flag", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "flag", "flip_x": true}]}
  ]})");
  auto* sprites = w.engine().service<engine::SpriteAssets>();
  // Added after the scene has loaded: the renderer holds only a name, and the size is looked up
  // when bounds are asked for.
  sprites->add("flag", {100, 50, {0, 0}, 100});
  const auto panel = sprites->world_bounds(w.component<engine::SpriteRenderer>("panel"));
  ASSERT_TRUE(panel);
  // The panel is 2 x 1 units with its pivot at the bottom centre, so x runs from -1 to 1 and y
  // from 0 to 1. Scale 2 makes x -2 to 2, and position (1, 2) moves the box to (-1, 2)..(3, 3).
  EXPECT_EQ(panel->min, (engine::Vec2{-1, 2}));
  EXPECT_EQ(panel->max, (engine::Vec2{3, 3}));
  const auto flag = sprites->world_bounds(w.component<engine::SpriteRenderer>("flag"));
  ASSERT_TRUE(flag);
  // 100 x 50 pixels at 100 per unit is 1 x 0.5 units. The pivot is the lower left corner, so the
  // picture would cover x 0 to 1; the flip mirrors it about the pivot to -1 to 0.
  EXPECT_EQ(flag->min, (engine::Vec2{-1, 0}));
  EXPECT_EQ(flag->max, (engine::Vec2{0, 0.5f}));
  // An unknown name gives no bounds at all, not an empty box at the object's position.
  w.component<engine::SpriteRenderer>("flag").sprite = "missing";
  EXPECT_FALSE(sprites->world_bounds(w.component<engine::SpriteRenderer>("flag")));
}

TEST(SpriteBounds, EmptyCircleAndPolygonTakeTheSpriteBounds) {
  TestWorld w;
  w.link_shipped_sprites();
  // The panel is 2 x 1 units with its pivot at the bottom centre.
  w.load(R"({"objects": [
    {"id": "round", "components": [{"type": "SpriteRenderer", "sprite": "shapes/panel"}, {"type": "PhysicsCircle"}]},
    {"id": "flat", "position": [10, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "shapes/panel"}, {"type": "PhysicsPolygon"}]}
  ]})");
  // What a press meets is the shape the physics steps with.
  auto hits = [&](float x, float y) {
    const auto& entries = engine::frame_list(w.engine()).hits(w.engine());
    // Counts collider entries only, so another kind of hit at the same point cannot make a check
    // pass.
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const engine::HitEntry& h) {
      return h.kind == engine::HitKind::Collider && h.holds({x, y});
    }));
  };
  // The circle sits at the centre of the bounds, (0, 0.5), not at the pivot; with radius 0.5 its
  // top is at y = 1, between these two points.
  EXPECT_EQ(hits(0, 0.95f), 1u);
  EXPECT_EQ(hits(0, 1.05f), 0u);
  EXPECT_EQ(hits(0.55f, 0.5f), 0u) << "radius is half the smaller side";
  // The polygon covers the whole box, x 9 to 11 and y 0 to 1, so a point near the corner is
  // inside, where a circle would miss it.
  EXPECT_EQ(hits(10.95f, 0.95f), 1u);
  EXPECT_EQ(hits(11.05f, 0.5f), 0u);
  EXPECT_EQ(hits(10.0f, -0.05f), 0u);
}

TEST(SpriteBounds, ColliderWithoutSizeOrSpriteSaysWhichObjectAndFieldOnce) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "wheel", "name": "Wheel", "components": [
    {"type": "SpriteRenderer", "sprite": "cars/none"}, {"type": "PhysicsCircle"}]}]})");
  // Three frames, yet one error is expected below: the collider must not report again on each
  // step.
  w.frames(3);
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_NE(w.errors()[0].find("PhysicsCircle on 'Wheel'"), std::string::npos) << w.errors()[0];
  EXPECT_NE(w.errors()[0].find("field 'radius'"), std::string::npos);
  EXPECT_NE(w.errors()[0].find("'cars/none'"), std::string::npos);
}

}  // namespace
}  // namespace taxi_test
