// The scene drawn offscreen and read back: where sprites land, their order,
// colours, fills, texts, the fit into the output and clipping.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/pointer_feed.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

using engine::sdl::Rgba;

// Splices the two extras into the JSON as they stand. extra_object sits between two commas, so it
// must hold at least one member and no comma of its own at either end. extra_renderer follows the
// sprite name directly, so it must be empty or start with a comma. The id doubles as the object's
// name, which is how the error tests below find it in the messages.
std::string sprite(const std::string& id, const std::string& name, const std::string& extra_object,
                   const std::string& extra_renderer = "") {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", )" + extra_object +
         R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + name + R"(")" + extra_renderer + "}]}";
}

// Reference pixels (x from the left, y from the bottom) that must and must
// not show the sprite.
struct PlacementCase {
  const char* label;
  std::string object;  // position, scale, rotation
  int in_x, in_y;
  // Each point lies only a few pixels beyond an edge or corner, so a sprite that is slightly too
  // big or shifted fails as surely as a misplaced one.
  std::vector<std::pair<int, int>> outside;
};

// The expected pixel is 960 + (x - 2) * 100 across and 540 + (y - 1) * 100 up, because the camera
// stands at (2, 1). A sprite at (1, 1) is therefore centred on (860, 540), and a painter that
// ignored the camera's position would miss every probe inside.
TEST(Painter, SpritesLandWhereTheCameraPutsThem) {
  const std::vector<PlacementCase> cases = {
      // (3, 2) seen by a camera at (2, 1): 100 px right and up of the centre.
      {"offset from the camera", R"("position": [3, 2, 0])", 1060, 640, {{1005, 640}, {1115, 640}, {1060, 585}, {1060, 695}}},
      // (1, 1): 100 px left of the centre; 200 px wide from 760 to 960.
      {"scaled twice as wide", R"("position": [1, 1, 0], "scale": [2, 1])", 765, 540, {{755, 540}, {965, 540}, {860, 485}}},
      // A diamond: its corners reach 70 px along the axes, not 50 px along the diagonals.
      {"turned 45 degrees", R"("position": [1, 1, 0], "rotation": 45)", 925, 540, {{905, 585}, {815, 495}, {936, 540}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestWorld w;
    // Set up by hand because Drawn always places its camera at the origin. The target is declared
    // after the world whose engine it was given, so it is destroyed first.
    engine::sdl::OffscreenTarget t(w.engine(), 1920, 1080, fixture_painter());
    w.load(R"({"objects": [)" + camera_json(2, 1) + "," + sprite("box", "red_square", c.object) + "]}");
    // The painter draws the list the last frame ended with, so a frame has to run between loading
    // the scene and drawing it.
    w.frames(1);
    t.draw();
    // The cases count y from the bottom while pixel() counts rows from the top; ry turns 640 into
    // row 440.
    EXPECT_TRUE(near(t.pixel(c.in_x, ry(c.in_y)), kRed, kOpaque));
    for (const auto& [x, y] : c.outside) EXPECT_TRUE(near(t.pixel(x, ry(y)), kBlack, kOpaque)) << x << "," << y;
  }
}

TEST(Painter, ATurnTooSmallToMoveAPixelDrawsAsNoTurn) {
  // A car frame's physics tilt of a few thousandths of a degree moves no
  // corner by half a pixel, yet drawn as a turn it shears the picture by a
  // one-pixel step; a turn that does move a corner is still drawn.
  const std::string wide = R"("position": [0, 0, 0], "scale": [12, 2])";
  // The box reaches from 100 px below the centre to 100 px above it, and the blue bar starts
  // exactly there, so the two share a long edge on which a one-pixel step would show.
  Drawn straight(sprite("box", "red_square", wide) + "," + sprite("top", "blue_square", R"("position": [0, 1.5, 0], "scale": [12, 1])"));
  // At 0.004 degrees a corner 600 px from the centre moves 600 * sin(0.004°), about 0.04 px, far
  // below the half pixel that would count. Both signs are tried, since the step could appear at
  // either end.
  for (const char* turn : {"0.004", "-0.004", "0.0001"}) {
    SCOPED_TRACE(turn);
    Drawn tilted(sprite("box", "red_square", wide + R"(, "rotation": )" + turn) + "," +
                 sprite("top", "blue_square", std::string(R"("position": [0, 1.5, 0], "scale": [12, 1], "rotation": )") + turn));
    int differing = 0;
    // Both targets have the same size, so equal indexes are the same pixel. The comparison is
    // exact, without the rounding tolerance used elsewhere, and a failure gives one count instead
    // of a message for each pixel.
    for (std::size_t i = 0; i < straight.target->pixels().size(); ++i) {
      if (!(straight.target->pixels()[i] == tilted.target->pixels()[i])) ++differing;
    }
    EXPECT_EQ(differing, 0);
  }
  // 1 degree moves the square's far corners by about ten pixels.
  Drawn turned(sprite("box", "red_square", wide + R"(, "rotation": 1)"));
  // Counter-clockwise by 1 degree, the top edge 590 px right of the centre rises by about 10 px
  // and the one 590 px left sinks by as much. At 100 px above the centre the right probe is thus
  // inside the box and the left one outside; without the turn both would see the same.
  EXPECT_TRUE(near(turned.at(960 + 590, ry(540 + 100)), kRed, kOpaque));
  EXPECT_TRUE(near(turned.at(960 - 590, ry(540 + 100)), kBlack, kOpaque));
}

TEST(Painter, SortingLayerComesBeforeOrderAndOrderBeforeHierarchy) {
  // Both squares cover the centre; the one drawn last shows.
  struct Case {
    const char* label;
    // Appended inside the SpriteRenderer by sprite(), hence the leading comma in each.
    std::string red_renderer, blue_renderer;
    Rgba shown;
  };
  const std::vector<Case> cases = {
      {"layer1 over Default despite a higher order", R"(, "sorting_layer": "Default", "order": 100)",
       R"(, "sorting_layer": "layer1", "order": 0)", kBlue},
      {"higher order within a layer", R"(, "sorting_layer": "layer1", "order": 3)", R"(, "sorting_layer": "layer1", "order": 2)",
       kRed},
      {"same layer and order: later in the scene", R"(, "order": 1)", R"(, "order": 1)", kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Blue is written first, so hierarchy alone would put red in front. In the first case blue
    // wins although both its order and its place in the scene are lower, which only the layer can
    // explain; in the last nothing but the place is left to decide.
    Drawn d(sprite("blue", "blue_square", R"("position": [0, 0, 0])", c.blue_renderer) + "," +
            sprite("red", "red_square", R"("position": [0, 0, 0])", c.red_renderer));
    EXPECT_TRUE(near(d.at(960, 540), c.shown, kOpaque));
  }
}

TEST(Painter, ColourTintsAndAlphaIsClamped) {
  struct Case {
    const char* label;
    const char* color;
    Rgba want;
    int tolerance;
  };
  // The sprite is pure red on black, so only the red channel can change: half of 255 is 127.5,
  // expected as 128 whether the half comes from alpha or from tint. Alpha 3.0 acts as 1 and -2 as
  // 0, so those two must match full red and untouched black within rounding.
  const std::vector<Case> cases = {
      {"half transparent over black", "[1, 1, 1, 0.5]", {128, 0, 0, 255}, kBlended},
      {"alpha above 1 draws opaque", "[1, 1, 1, 3.0]", kRed, kOpaque},
      {"negative alpha draws nothing", "[1, 1, 1, -2]", kBlack, kOpaque},
      {"tinted dark", "[0.5, 1, 1, 1]", {128, 0, 0, 255}, kBlended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Drawn d(sprite("box", "red_square", R"("position": [0, 0, 0])", std::string(R"(, "color": )") + c.color));
    EXPECT_TRUE(near(d.at(960, 540), c.want, c.tolerance));
  }
}

// A 400 x 200 green bar centred on the screen, on a canvas of reference pixels.
std::string bar(const std::string& image) {
  // The canvas scale of 0.01 makes one canvas unit a hundredth of a world unit, which is one
  // reference pixel. The image argument follows a comma already in the text, so unlike sprite()'s
  // renderer extra it must not be empty or start with one.
  return R"({"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "bar", "name": "Bar", "components": [{"type": "UiRect", "size": [400, 200]},
        {"type": "UiImage", )" +
         image + "}]}]}";
}

TEST(Painter, FillImagesDrawPartlyFilled) {
  // The bar spans x 760..1160 and y 440..640 in reference pixels.
  struct Case {
    const char* label;
    std::string image;
    std::vector<std::pair<int, int>> green, black;
  };
  // The probes sit on both sides of each fill edge: half of 400 px from x 760 ends at 960, tested
  // at 955 and 966, and half of 200 px from y 440 ends at 540, tested at 535 and 546. A radial
  // quarter covers the upper right quadrant, and three quarters leave only the upper left one
  // empty. Some cases use a sprite and others a plain colour, so both kinds of image are filled.
  const std::vector<Case> cases = {
      {"horizontal half from the left", R"("sprite": "green_bar", "fill_method": "horizontal", "fill_amount": 0.5)",
       {{765, 540}, {955, 540}}, {{966, 540}, {1155, 540}}},
      {"vertical half from the bottom", R"("color": [0, 1, 0, 1], "fill_method": "vertical", "fill_amount": 0.5)",
       {{960, 445}, {960, 535}}, {{960, 546}, {960, 635}}},
      {"radial quarter clockwise from the top", R"("sprite": "green_bar", "fill_method": "radial", "fill_amount": 0.25)",
       {{1060, 590}, {1150, 630}}, {{860, 590}, {1060, 490}, {860, 490}}},
      {"radial three quarters", R"("color": [0, 1, 0, 1], "fill_method": "radial", "fill_amount": 0.75)",
       {{1060, 590}, {1060, 490}, {860, 490}}, {{860, 590}}},
      {"nothing filled", R"("sprite": "green_bar", "fill_method": "horizontal", "fill_amount": 0)", {}, {{765, 540}, {960, 540}}},
      {"whole image", R"("sprite": "green_bar")", {{765, 445}, {1155, 635}}, {{755, 540}, {960, 645}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Drawn d(bar(c.image));
    for (const auto& [x, y] : c.green) EXPECT_TRUE(near(d.at(x, ry(y)), kGreen, kOpaque)) << x << "," << y;
    for (const auto& [x, y] : c.black) EXPECT_TRUE(near(d.at(x, ry(y)), kBlack, kOpaque)) << x << "," << y;
  }
}

TEST(Painter, FillAmountChangedAtRunTimeIsDrawn) {
  Drawn d(bar(R"("color": [0, 1, 0, 1], "fill_method": "horizontal", "fill_amount": 1)"));
  EXPECT_TRUE(near(d.at(1100, 540), kGreen, kOpaque));
  // A quarter of 400 px reaches from 760 to 860, so 800 stays green and 900 turns black.
  d.world.component<engine::UiImage>("bar").set_fill_amount(0.25f);
  // Refreshes the frame list before drawing. Drawing alone would still show the full bar, since no
  // frame has ended since the change.
  d.redraw();
  EXPECT_TRUE(near(d.at(800, 540), kGreen, kOpaque));
  EXPECT_TRUE(near(d.at(900, 540), kBlack, kOpaque));
}

TEST(Painter, TextIsDrawnInItsColourInsideItsRectangle) {
  Drawn d(R"({"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "label", "position": [0, 0, 0], "components": [{"type": "UiRect", "size": [600, 200]},
        {"type": "UiText", "text": "Tiny Taxi", "font_size": 96, "color": [1, 0, 0, 1]}]}]})");
  long count = 0, outside = 0, sum_x = 0, sum_y = 0;
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1920; ++x) {
      const Rgba p = d.at(x, y);
      // Leaves out the background and the fainter half of the letters' smoothed edges, so the
      // count and the averages rest on clearly red pixels.
      if (p.r < 128) continue;
      EXPECT_LT(p.g, 40);
      // The 600 x 200 rectangle centred on (960, 540). Rows count from the top here, but no flip
      // is needed because the rectangle is symmetric about the middle row.
      const bool inside = x >= 660 && x <= 1260 && y >= 440 && y <= 640;
      if (!inside) ++outside;
      ++count;
      sum_x += x;
      sum_y += y;
    }
  }
  // Stops the test when hardly anything was drawn, so the averages below never divide by zero and
  // an empty picture cannot pass for text that stayed inside.
  ASSERT_GT(count, 2000) << "the text left too few red pixels";
  EXPECT_EQ(outside, 0);
  // The average position shows that the text is centred both ways. It may be 40 px off because
  // letters do not spread their ink evenly around the middle.
  EXPECT_NEAR(static_cast<double>(sum_x) / count, 960, 40);
  EXPECT_NEAR(static_cast<double>(sum_y) / count, 540, 40);
}

TEST(Painter, FourByThreeWindowShowsMoreOfTheWorldAboveAndBelowTheFrame) {
  // 800 x 600: the reference frame is 800 x 450 in the middle, and the 75 rows
  // above and below it show the world beyond its top and bottom, not bars.
  TestWorld w;
  // Drawn is not used because its camera has a black background, on which empty world could not be
  // told from black bars; this scene's camera clears to white.
  engine::sdl::OffscreenTarget t(w.engine(), 800, 600, fixture_painter());
  w.load(R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [
      {"type": "Camera", "size": 5.4, "background": [1, 1, 1, 1]}]},)" +
         sprite("box", "red_square", R"("position": [0, 0, 0])") + "," +
         sprite("above", "red_square", R"("position": [0, 6.0, 0])") + "," +
         sprite("below", "red_square", R"("position": [0, -6.0, 0])") + "]}");
  w.frames(1);
  t.draw();
  const Rgba white{255, 255, 255, 255};
  // The frame covers rows 75 to 524, so these rows are the window's first and last, one in the
  // upper margin, and the pairs on either side of both frame edges, where a bar or seam would
  // begin.
  for (int y : {0, 10, 74, 75, 524, 525, 599}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(near(t.pixel(10, y), white, kOpaque));
    EXPECT_TRUE(near(t.pixel(790, y), white, kOpaque));
  }
  // The square is 100 reference pixels, 41.7 drawable pixels, at the centre.
  EXPECT_TRUE(near(t.pixel(400, 300), kRed, kOpaque));
  // Half of 41.7 is about 20.8, so the square ends near 421: 418 is inside and 424, tested next,
  // is outside.
  EXPECT_TRUE(near(t.pixel(418, 318), kRed, kOpaque));
  EXPECT_TRUE(near(t.pixel(424, 300), white, kOpaque));
  // 60 reference pixels beyond the frame's top and bottom edges: drawn.
  EXPECT_TRUE(near(t.pixel(400, 50), kRed, kOpaque));
  // Six units are 600 reference pixels, or 250 drawable ones at 800 / 1920, which puts the two
  // squares' centres on rows 50 and 550.
  EXPECT_TRUE(near(t.pixel(400, 550), kRed, kOpaque));
}

TEST(Painter, PointerPositionsUndoTheFitAndReachTheScreensEdges) {
  engine::InputQueue q;
  engine::sdl::PointerFeed feed(q);
  struct Case {
    const char* label;
    int ww, wh, dw, dh;
    float x, y, rx, ry;
  };
  // At 800 x 600 one reference pixel is 800 / 1920 window pixels and the frame's bottom is at row
  // 525, so y 599 gives (525 - 599) * 2.4 = -177.6. Points off the window are held to its edge
  // first: 700 counts as 600 and gives -180. In the 2000 x 500 window the height sets the scale,
  // which leaves about 555.6 px on each side, so the right edge is 3120. In the last case the
  // window is half the drawable size, and the result still comes out in reference pixels.
  const std::vector<Case> cases = {
      {"4:3 window, centre", 800, 600, 800, 600, 400, 300, 960, 540},
      {"4:3 window, top edge of the picture", 800, 600, 800, 600, 0, 75, 0, 1080},
      {"4:3 window, below the frame", 800, 600, 800, 600, 400, 599, 960, -177.6f},
      {"4:3 window, off the window's bottom", 800, 600, 800, 600, 400, 700, 960, -180},
      {"wide window, right of the frame", 2000, 500, 2000, 500, 1999, 500, 3117.84f, 0},
      {"wide window, off the window's right", 2000, 500, 2000, 500, 2100, 0, 3120, 1080},
      {"high-density display", 960, 540, 1920, 1080, 480, 135, 960, 810},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    feed.set_sizes(c.ww, c.wh, c.dw, c.dh);
    const engine::Vec2 r = feed.to_reference(c.x, c.y);
    EXPECT_NEAR(r.x, c.rx, 0.01);
    EXPECT_NEAR(r.y, c.ry, 0.01);
  }
  // One pointer: a second finger and the touch's own mouse echo are not fed.
  feed.set_sizes(1920, 1080, 1920, 1080);
  feed.finger_down(1, 0.5f, 0.5f);
  // Arrives while finger 1 is still down, so it and its later move must leave no event.
  feed.finger_down(2, 0.1f, 0.1f);
  // Stands for the mouse press that a touch can also produce; with the finger still down it must
  // not become a second press.
  feed.mouse_pressed(5, 5);
  feed.finger_moved(2, 0.2f, 0.2f);
  feed.finger_up(1, 0.25f, 0.75f);
  // Only finger 1's press and release remain. The assertion also guards the indexing below. The
  // release at (0.25, 0.75) of the window is 480 across and 1080 - 810 = 270 up from the bottom.
  ASSERT_EQ(q.pointer_events().size(), 2u);
  EXPECT_EQ(q.pointer_events()[0].kind, engine::PointerEvent::Kind::Down);
  EXPECT_NEAR(q.pointer_events()[1].screen->x, 480, 0.01);
  EXPECT_NEAR(q.pointer_events()[1].screen->y, 270, 0.01);
}

TEST(Painter, MasksClipTheSpritesTheyGovernAtTheirEdge) {
  // The mask covers the right half of the square (world x 0 to 0.5).
  struct Case {
    const char* label;
    std::string mask;
    // Whether the left half of "box" disappears.
    bool clipped;
    // Whether "other", which lies well away from the mask, is still seen.
    bool other_shown;
  };
  // A mask hides whatever part of its listed sprites lies outside it and leaves the rest of the
  // scene alone. In the last case "other" spans x 610 to 710 and the mask 960 to 1010, so "other"
  // vanishes entirely while "box" stays whole.
  const std::vector<Case> cases = {
      {"a sized mask", R"({"type": "SpriteMask", "size": [0.5, 1], "clipped": ["box"]})", true, true},
      {"a disabled mask", R"({"type": "SpriteMask", "enabled": false, "size": [0.5, 1], "clipped": ["box"]})", false,
       true},
      {"a mask governing another sprite", R"({"type": "SpriteMask", "size": [0.5, 1], "clipped": ["other"]})", false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Drawn d(sprite("box", "red_square", R"("position": [0, 0, 0])") + "," +
            sprite("other", "blue_square", R"("position": [-3, 0, 0])") + R"(, {"id": "mask", "position": [0.25, 0, 0],
             "components": [)" + c.mask + "]}");
    EXPECT_TRUE(near(d.at(962, 540), kRed, kOpaque));
    EXPECT_TRUE(near(d.at(1005, 540), kRed, kOpaque));
    // 957 lies 3 px left of the mask's edge at 960 and 962, tested above, 2 px right of it, so the
    // cut is pinned down to a few pixels.
    EXPECT_TRUE(near(d.at(957, 540), c.clipped ? kBlack : kRed, kOpaque));
    EXPECT_TRUE(near(d.at(915, 540), c.clipped ? kBlack : kRed, kOpaque));
    EXPECT_TRUE(near(d.at(660, 540), c.other_shown ? kBlue : kBlack, kOpaque));
  }
}

TEST(Painter, MaskFromItsSpriteClipsToTheSpritesBounds) {
  // The mask's sprite is one unit wide, centred one unit right of the square's centre.
  Drawn d(R"({"id": "big", "position": [0, 0, 0], "scale": [4, 1], "components": [
      {"type": "SpriteRenderer", "sprite": "red_square"}]},
     {"id": "mask", "position": [1, 0, 0], "components": [{"type": "SpriteMask", "sprite": "blue_square", "clipped": ["big"]}]})");
  // The mask spans x 1010 to 1110 and the stretched square 760 to 1160, so all four probes lie on
  // the square and black can only come from clipping. Red inside the mask also shows that the
  // mask's own blue sprite is not painted.
  EXPECT_TRUE(near(d.at(1012, 540), kRed, kOpaque));
  EXPECT_TRUE(near(d.at(1108, 540), kRed, kOpaque));
  EXPECT_TRUE(near(d.at(1007, 540), kBlack, kOpaque));
  EXPECT_TRUE(near(d.at(1113, 540), kBlack, kOpaque));
}

TEST(Painter, ScrollViewContentIsClippedToTheViewport) {
  // A 200 x 200 viewport at the centre; its content holds a tall green image.
  Drawn d(R"({"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "view", "components": [{"type": "UiRect", "size": [200, 200]}, {"type": "ScrollView", "content": "content"}],
       "children": [{"id": "content", "components": [{"type": "UiRect", "size": [200, 600]},
         {"type": "UiImage", "color": [0, 1, 0, 1]}]}]}]})");
  EXPECT_TRUE(near(d.at(960, ry(540)), kGreen, kOpaque));
  EXPECT_TRUE(near(d.at(960, ry(635)), kGreen, kOpaque));
  // The content reaches from y 240 to 840, so this probe and the next lie on the green image and
  // are black only because the viewport ends at 640 and 440.
  EXPECT_TRUE(near(d.at(960, ry(645)), kBlack, kOpaque));
  EXPECT_TRUE(near(d.at(960, ry(435)), kBlack, kOpaque));
}

TEST(Painter, CanvasDrawsInFrontOfSpritesOnItsLayer) {
  Drawn d(sprite("box", "red_square", R"("position": [0, 0, 0])", R"(, "sorting_layer": "layer1", "order": 1000)") +
          R"(, {"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "panel", "components": [{"type": "UiRect", "size": [50, 50]}, {"type": "UiImage", "color": [0, 0, 1, 1]}]}]})");
  // The sprite's order of 1000 does not lift it over the canvas. The panel is 50 px wide, so the
  // probe at 1000 is beyond it but still on the square, which shows that the sprite itself was
  // drawn.
  EXPECT_TRUE(near(d.at(960, 540), kBlue, kOpaque));
  EXPECT_TRUE(near(d.at(1000, 540), kRed, kOpaque));
}

TEST(Painter, HiddenAndDisabledThingsAreNotDrawn) {
  // Two ways of hiding: "box" is inactive as an object, while "off" is active with its renderer
  // disabled.
  Drawn d(sprite("box", "red_square", R"("position": [0, 0, 0], "active": false)") + "," +
          sprite("off", "blue_square", R"("position": [2, 0, 0])", R"(, "enabled": false)"));
  EXPECT_TRUE(near(d.at(960, 540), kBlack, kOpaque));
  EXPECT_TRUE(near(d.at(1160, 540), kBlack, kOpaque));
  d.world.object("box").set_active(true);
  // No frame runs after the activation; the refresh inside redraw is enough to bring the object
  // into the list.
  d.redraw();
  EXPECT_TRUE(near(d.at(960, 540), kRed, kOpaque));
}

TEST(Painter, ADisabledButtonKeepsItsPictureAsItWas) {
  // A button picture and a plain sprite on the canvas's layer, both switched off later.
  Drawn d(sprite("hand", "blue_square", R"("position": [-3, 0, 0])", R"(, "sorting_layer": "UI")") +
          R"(, {"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "play", "components": [{"type": "UiRect", "size": [100, 100]},
                                    {"type": "UiButton", "sprite": "red_square"}]}]})");
  const struct {
    // The centre, two opposite corners 5 px inside the 100 px button, and a point 5 px outside its
    // right edge.
    int x, y;
  } probes[] = {{960, 540}, {915, 495}, {1005, 585}, {1015, 540}};
  std::vector<Rgba> enabled;
  for (const auto& p : probes) enabled.push_back(d.at(p.x, p.y));
  // Without these checks, a button that was never drawn would compare black with black below and
  // pass.
  ASSERT_TRUE(near(enabled[0], kRed, kOpaque));
  ASSERT_TRUE(near(enabled[3], kBlack, kOpaque));
  ASSERT_TRUE(near(d.at(660, 540), kBlue, kOpaque));

  // Disabling affects the two differently: the button keeps its picture, while the plain sprite on
  // the same layer goes away.
  d.world.component<engine::UiButton>("play").set_enabled(false);
  d.world.component<engine::SpriteRenderer>("hand").set_enabled(false);
  d.world.frames(1);
  d.redraw();
  for (std::size_t i = 0; i < std::size(probes); ++i) {
    // Tolerance 0, because the picture must be the very same, with no dimming for the disabled
    // state.
    EXPECT_TRUE(near(d.at(probes[i].x, probes[i].y), enabled[i], 0)) << "probe " << i;
  }
  EXPECT_TRUE(near(d.at(660, 540), kBlack, kOpaque)) << "a disabled sprite renderer still hides";

  // Deactivating the object, unlike disabling its button component, does remove the picture.
  d.world.object("play").set_active(false);
  d.redraw();
  EXPECT_TRUE(near(d.at(960, 540), kBlack, kOpaque)) << "a hidden button is not drawn";
}

TEST(Painter, PulsingSpriteReusesItsRasterisedSizes) {
  Drawn d(sprite("box", "red_square", R"("position": [0, 0, 0])"));
  // Taken after Drawn's first draw, so the raster for the original size is not counted.
  const std::size_t before = d.target->rasterisations();
  auto& box = d.world.object("box");
  for (int i = 0; i <= 60; ++i) {
    // Runs through 20 scales from 1.0 to 1.1425, three times over, and starts a fourth round.
    const float s = 1.0f + 0.15f * static_cast<float>(i % 20) / 20.0f;
    box.set_local_scale({s, s, 1});
    d.redraw();
  }
  // Twenty different sizes may cost at most two new rasters, so nearby sizes have to share one and
  // later rounds have to find it again.
  EXPECT_LE(d.target->rasterisations() - before, 2u);
}

TEST(Painter, MissingSpriteIsReportedOnceWithItsObjectAndField) {
  Drawn d(sprite("ghost", "no_such_sprite", R"("position": [0, 0, 0])"));
  // With the draw in Drawn's constructor this makes three draws of the same missing sprite, which
  // must still leave one error.
  d.redraw();
  d.redraw();
  const auto errors = d.world.errors();
  // Has to be an assertion, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("SpriteRenderer on object 'ghost', field 'sprite': sprite 'no_such_sprite'"),
            std::string::npos)
      << errors[0];
  EXPECT_TRUE(near(d.at(960, 540), kBlack, kOpaque));
}

// A picture the image library cannot draw is reported once, naming its
// file, whether the manifest knows its size or not; nothing of it is handed
// to SDL2_image (which loses what it parsed of an SVG with no size).
TEST(Painter, ABrokenPictureIsReportedOnceNamingItsFile) {
  struct Case {
    // Written to the file unchanged, while says is the reason expected at the end of the error.
    std::string bytes;
    std::string says;
  };
  // The first entry gives its length of 8 because its fourth byte is zero; built from the bare
  // literal, the string would stop after three bytes.
  const Case cases[] = {
      {std::string("\x9c\x01\xff\x00\x7f<\x13\xe2", 8), "not an SVG image"},
      {"just text, no markup", "not an SVG image"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"><rect width="5" height="5"/></svg>)",
       "width 0 is not above 0"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="-20" height="-20"><rect width="5" height="5"/></svg>)",
       "width -20 is not above 0"},
  };
  // A listed sprite has a known size before its file is read, an unlisted one does not; both must
  // end in the same single message.
  for (const bool listed : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.bytes + (listed ? " (in the manifest)" : ""));
      TempDir dir;
      // The temporary stream closes at the end of this statement, so the file is complete before
      // anything reads it. Binary mode keeps the bytes exactly as given.
      std::ofstream(dir.path() / "broken.svg", std::ios::binary) << c.bytes;
      TestWorld w;
      engine::sdl::PainterOptions options;
      options.sprites_dir = dir.path();
      engine::sdl::OffscreenTarget target(w.engine(), 320, 180, options);
      // Registered before the scene is loaded, so the size is already known when the sprite is
      // first drawn.
      if (listed) w.engine().service<engine::SpriteAssets>()->add("broken", {20, 20, {0.5f, 0.5f}, 100});
      w.load(R"({"objects": [)" + camera_json() + "," + sprite("pic", "broken", R"("position": [0, 0, 0])") + "]}");
      // Three draws give a repeated report the chance to appear; the count of one below rules it
      // out.
      for (int i = 0; i < 3; ++i) {
        w.frames(1);
        target.draw();
      }
      const auto errors = w.errors();
      ASSERT_EQ(errors.size(), 1u);
      // The message has to lead from the object and its field to the full path of the file and the
      // reason, so all of it is matched as one piece.
      EXPECT_NE(errors[0].find("SpriteRenderer on object 'pic', field 'sprite': sprite 'broken' cannot be drawn from " +
                               (dir.path() / "broken.svg").string() + ": " + c.says),
                std::string::npos)
          << errors[0];
    }
  }
}

}  // namespace
}  // namespace taxi_test
