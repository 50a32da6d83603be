// The frame list, headless through scene data: its order (the one the
// painter draws in and the pointer hits in), its clips, and the hit entries
// of things that take or block a press without being drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/frame_list.h"
#include "platform/ui/ui_button.h"
#include "platform/view/sprite_renderer.h"
#include "platform/view/sprite_assets.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The camera puts one world unit on 108 reference pixels (size 5); "sq" is one unit square.
std::unique_ptr<TestWorld> world_of(const std::string& objects) {
  // The camera is written first, so it comes before the given objects in scene order. The
  // `objects` text is pasted after a comma and must hold at least one object, with commas only
  // between them.
  auto w = touch_world();
  w->engine().service<engine::SpriteAssets>()->add("sq", {100, 100, {0.5f, 0.5f}, 100});
  w->load(R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},)" +
          objects + "]}");
  w->frames(1);
  return w;
}

// The id doubles as the name, so a test can look an object up by id and compare the same word in
// the results. `more` lands inside the components array right after the SpriteRenderer, so it has
// to start with a comma, as the BoxCollider text in the press test does.
std::string sprite(const std::string& id, const std::string& layer, int order, const std::string& more = "") {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SpriteRenderer", "sprite": "sq",
            "sorting_layer": ")" + layer + R"(", "order": )" + std::to_string(order) + "}" + more + "]}";
}

const char* kind_name(engine::DrawKind k) {
  // There is no default case, so a compiler can warn when a new kind is not handled here. The "?"
  // would then show up in a failed comparison of lines.
  switch (k) {
    case engine::DrawKind::Sprite: return "sprite";
    case engine::DrawKind::Particles: return "particles";
    case engine::DrawKind::Image: return "image";
    case engine::DrawKind::ButtonPicture: return "button";
    case engine::DrawKind::Text: return "text";
  }
  return "?";
}

// What the list draws, back to front; `list` keeps what it reported between frames.
Lines drawn(engine::Engine& e, engine::FrameList& list) {
  engine::ManifestShapes shapes(e);
  list.build(e, &shapes);
  Lines out;
  for (const auto& item : list.items(e)) out.push_back(item.component->object().name() + " " + kind_name(item.kind));
  return out;
}
// Each call starts with a new list that remembers no earlier report. A test that checks what is
// logged from frame to frame must keep its own list and use the overload above.
Lines drawn(engine::Engine& e) {
  engine::FrameList list;
  return drawn(e, list);
}

TEST(FrameList, BackToFrontByLayerOrderSceneOrderAndSlot) {
  // The objects are listed out of drawing order on purpose. "back" has order 9 yet comes first, as
  // the layer counts before the order. On Default, "stray" and "fx" precede "low" (1) and "high"
  // (2). The panel lists text, button, image but draws image, button, text, so the slot decides
  // within one object. "front" precedes "loose" on UI because it is earlier in the scene.
  auto w = world_of(sprite("front", "UI", 0) + "," + sprite("high", "Default", 2) + "," + sprite("low", "Default", 1) +
                    "," + sprite("stray", "Nowhere", 0) + "," + sprite("back", "Background", 9) + "," +
                    R"({"id": "fx", "name": "fx", "components": [{"type": "ParticleEmitter", "burst": 3, "sorting_layer": "Default"}]},
    {"id": "canvas", "components": [{"type": "Canvas", "sorting_layer": "layer1"}], "children": [
      {"id": "panel", "name": "panel", "components": [{"type": "UiText", "text": "hi"},
        {"type": "UiButton", "sprite": "sq"}, {"type": "UiRect", "size": [10, 10]}, {"type": "UiImage"}]},
      {"id": "blank", "name": "blank", "components": [{"type": "UiRect"}, {"type": "UiText", "text": ""}]}]},
    {"id": "loose", "name": "loose", "components": [{"type": "UiRect"}, {"type": "UiImage"}]})");
  w->component<engine::ParticleEmitter>("fx").play();
  w->frames(1);
  // Empties the log so that the comparison below sees only what building the list reports.
  w->take_log();
  engine::FrameList list;
  EXPECT_EQ(drawn(w->engine(), list), (Lines{"back sprite", "stray sprite", "fx particles", "low sprite", "high sprite",
                                       "panel image", "panel button", "panel text", "front sprite", "loose image"}))
      << "an unknown layer draws on Default, UI outside a canvas on UI, an empty text not at all";
  EXPECT_EQ(w->take_log(),
            (Lines{"[engine error] SpriteRenderer on object 'stray', field 'sorting_layer': 'Nowhere' is not one of the "
                   "sorting layers of " +
                   (w->engine().project().assets_dir / "project.json").string() + "; drawn on 'Default'"}));
  drawn(w->engine(), list);
  EXPECT_EQ(w->take_log(), Lines{}) << "reported once by the frame's list";
}

TEST(FrameList, AnObjectsDrawingsOfOneSlotKeepTheirComponentOrder) {
  // Enough of them that an unstable sort would mix them up.
  std::string many;
  // The ternary leaves out the comma before the first entry. Common sorts handle short ranges by
  // insertion, which keeps equal elements in order by luck; 40 is long enough to get past that.
  for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"type": "SpriteRenderer", "sprite": "sq"})";
  auto w = world_of(R"({"id": "stack", "name": "stack", "components": [)" + many + "]}");
  engine::FrameList list;
  engine::ManifestShapes shapes(w->engine());
  list.build(w->engine(), &shapes);
  const auto sprites = w->object("stack").get_all<engine::SpriteRenderer>();
  // This has to stop the test on a mismatch, because the loop below indexes the items by the
  // number of sprites.
  ASSERT_EQ(list.items(w->engine()).size(), sprites.size());
  // All these drawings share one object name and one kind, so only the component pointers can tell
  // them apart.
  for (std::size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(list.items(w->engine())[i].component, sprites[i]) << i;
}

TEST(FrameList, HiddenDisabledAndUnknownPicturesAreLeftOut) {
  auto w = world_of(sprite("hidden", "Default", 0) + "," + sprite("off", "Default", 0) + "," +
                    R"({"id": "nameless", "name": "nameless", "components": [{"type": "SpriteRenderer", "sprite": ""}]},
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "stopped", "name": "stopped", "components": [{"type": "UiRect"}, {"type": "UiButton", "sprite": "sq"}]}]})");
  // Three different switches are tried: the whole object, a sprite component on an active object,
  // and a button component. Only the first two take the picture away.
  w->object("hidden").set_active(false);
  w->component<engine::SpriteRenderer>("off").set_enabled(false);
  w->component<engine::UiButton>("stopped").set_enabled(false);
  EXPECT_EQ(drawn(w->engine()), (Lines{"stopped button"})) << "a disabled button keeps its picture";
}

TEST(FrameList, ScrollViewsAndMasksClipInWorldUnits) {
  const float k = 10.0f / 1080.0f;  // world units per canvas unit
  auto w = world_of(R"({"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "view", "name": "view", "position": [100, 0, 0], "components": [{"type": "UiRect", "size": [200, 100]},
        {"type": "ScrollView", "content": "content"}],
       "children": [{"id": "content", "name": "content", "components": [{"type": "UiRect", "size": [200, 600]},
         {"type": "UiImage"}]}]}]},
    {"id": "box", "name": "box", "position": [2, 0, 0], "scale": [3, 1, 1],
     "components": [{"type": "SpriteRenderer", "sprite": "sq"}]},
    {"id": "mask", "position": [2.5, 0, 0], "components": [{"type": "SpriteMask", "size": [1, 4], "clipped": ["box"]}]},
    {"id": "free", "name": "free", "components": [{"type": "SpriteRenderer", "sprite": "sq"}]})");
  engine::FrameList list;
  engine::ManifestShapes shapes(w->engine());
  list.build(w->engine(), &shapes);
  // Returns a copy. When nothing matches, ADD_FAILURE records it without leaving the lambda, which
  // FAIL could not do in a function that returns a value; the empty item then lets the caller go
  // on to its own checks.
  auto item_of = [&](const std::string& name) {
    for (const auto& i : list.items(w->engine())) {
      if (i.component->object().name() == name) return i;
    }
    ADD_FAILURE() << name << " is not drawn";
    return engine::DrawItem{};
  };
  // The view is centred at x = 100 and is 200 by 100 canvas units, so it spans x 0 to 200 and y
  // -50 to 50. Times k that is about 0 to 1.85 and -0.46 to 0.46 world units, while the 600 high
  // content keeps its full height of about 5.56.
  const auto content = item_of("content");
  ASSERT_TRUE(content.clip);
  EXPECT_NEAR(content.clip->min.x, 0.0f, 1e-4);
  EXPECT_NEAR(content.clip->max.x, 200 * k, 1e-4);
  EXPECT_NEAR(content.clip->min.y, -50 * k, 1e-4);
  EXPECT_NEAR(content.clip->max.y, 50 * k, 1e-4);
  EXPECT_NEAR(content.quad.size.y, 600 * k, 1e-4) << "the quad is the whole element, the clip cuts it";

  // The box is centred at 2 and scaled to 3 wide, so it spans 0.5 to 3.5. The mask is centred at
  // 2.5 and 1 wide, which leaves 2 to 3 visible; the quad keeps its width of 3.
  const auto box = item_of("box");
  ASSERT_TRUE(box.clip);
  EXPECT_NEAR(box.clip->min.x, 2.0f, 1e-5);
  EXPECT_NEAR(box.clip->max.x, 3.0f, 1e-5);
  EXPECT_NEAR(box.quad.size.x, 3.0f, 1e-5);
  EXPECT_FALSE(item_of("free").clip) << "a mask governs only its own list";
}

// The frontmost object the pointer would press at a world point.
std::string pressed_at(TestWorld& w, engine::Vec2 at) {
  // Asks the engine's own pointer rather than a list built by the test, so the order is also
  // checked where presses are really decided.
  engine::SceneObject* hit = engine::pointer(w.engine()).hit_test(w.engine(), at);
  return hit ? hit->name() : "nothing";
}

TEST(FrameList, WhatIsNotDrawnStillTakesOrBlocksAPress) {
  // A sprite-drawn tool at the centre, on the Background layer; in front of it one thing that draws nothing.
  const std::string tool = sprite("tool", "Background", 0, R"(, {"type": "BoxCollider"})");
  // Every `front` gives its object the id "f", whatever its name, so that the loop can disable its
  // button or destroy it in the same way.
  struct Case {
    const char* what;
    std::string front;
    const char* pressed;
    bool disable_button = false;
  };
  const Case cases[] = {
      {"a collider without a sprite", R"({"id": "f", "name": "bare", "components": [{"type": "BoxCollider"}]})", "bare"},
      {"a button with no picture",
       R"({"id": "canvas", "components": [{"type": "Canvas"}], "children": [
          {"id": "f", "name": "clear", "components": [{"type": "UiRect", "size": [300, 300]}, {"type": "UiButton"}]}]})",
       "clear"},
      {"a disabled button",
       R"({"id": "canvas", "components": [{"type": "Canvas"}], "children": [
          {"id": "f", "name": "off", "components": [{"type": "UiRect", "size": [300, 300]}, {"type": "UiButton"}]}]})",
       "off", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = world_of(tool + "," + c.front);
    if (c.disable_button) w->component<engine::UiButton>("f").set_enabled(false);
    EXPECT_EQ(drawn(w->engine()), (Lines{"tool sprite"}));
    engine::FrameList list;
    // Only the hit entries are read from this list, so it is built without shapes.
    list.build(w->engine(), nullptr);
    // The two entries are the tool's collider and the thing in front. Hits run back to front like
    // the drawings, so the last one is the first to get a press.
    ASSERT_EQ(list.hits(w->engine()).size(), 2u);
    EXPECT_EQ(list.hits(w->engine()).back().object->name(), c.pressed) << "frontmost";
    EXPECT_EQ(pressed_at(*w, {0.1f, 0.1f}), c.pressed);
    // The 300 unit button reaches about 1.39 world units from the centre (150 / 108), so 4 is well
    // outside it.
    EXPECT_EQ(pressed_at(*w, {4.0f, 4.0f}), "nothing");
    // Taken away, the press reaches the tool again.
    w->engine().destroy(w->object("f"));
    // The removal has to be complete by the next frame; the press is tested after that frame has
    // run.
    w->frames(1);
    EXPECT_EQ(pressed_at(*w, {0.1f, 0.1f}), "tool");
  }
}

TEST(FrameList, HitEntriesShareTheirObjectsDrawingKeys) {
  // The canvas comes later in the scene but sits on Background, so "b" must end up behind "a" on
  // layer1. Its button has no picture, which leaves two drawings: the sprite of "a" and the image
  // of "b".
  auto w = world_of(sprite("a", "layer1", 7, R"(, {"type": "BoxCollider"})") + "," +
                    R"({"id": "canvas", "components": [{"type": "Canvas", "sorting_layer": "Background", "order": 3}],
                        "children": [{"id": "b", "name": "b", "components": [{"type": "UiRect"}, {"type": "UiImage"},
                          {"type": "UiButton"}, {"type": "BoxCollider"}]}]})");
  engine::FrameList list;
  engine::ManifestShapes shapes(w->engine());
  list.build(w->engine(), &shapes);
  ASSERT_EQ(list.items(w->engine()).size(), 2u);
  ASSERT_EQ(list.hits(w->engine()).size(), 3u);
  for (const auto& hit : list.hits(w->engine())) {
    // The result is dereferenced unchecked, so each object with a hit entry must also have a
    // drawing, as "a" and "b" both do. With several drawings on one object this would pick the
    // rearmost.
    const auto& item = *std::find_if(list.items(w->engine()).begin(), list.items(w->engine()).end(),
                                     [&](const auto& i) { return &i.component->object() == hit.object; });
    SCOPED_TRACE(hit.object->name());
    EXPECT_EQ(hit.key.layer, item.key.layer);
    EXPECT_EQ(hit.key.order, item.key.order);
    // `seq` counts slots across the scene, and the division drops the slot within the object. A
    // hit and a drawing in different slots of one object therefore compare equal, while those of
    // another object do not.
    EXPECT_EQ(hit.key.seq / engine::kSlotsPerObject, item.key.seq / engine::kSlotsPerObject);
  }
  EXPECT_EQ(list.hits(w->engine())[0].object->name(), "b");
  EXPECT_EQ(list.hits(w->engine())[0].kind, engine::HitKind::Control);
  EXPECT_EQ(list.hits(w->engine())[1].kind, engine::HitKind::Collider) << "on one object the collider is in front";
  EXPECT_EQ(list.hits(w->engine())[2].object->name(), "a");
}

}  // namespace
}  // namespace taxi_test
