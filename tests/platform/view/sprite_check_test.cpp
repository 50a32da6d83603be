// The checker wants every sprite a scene names to be a picture the window can
// draw: a file that exists, a PNG with a size, an SVG whose root element is
// <svg> with a size above 0. Each problem names the scene, the object, the
// field and the picture's file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/object/scene_checker.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps the "\r\n" in the PNG signature as it is on every platform. The unnamed stream
// closes at the end of the statement, so the bytes are on disk before the checker reads them.
void write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The kind and the sprite name are pasted into the JSON unescaped, so neither may contain a quote
// or a backslash. The object id "a" and the scene name "Pictures" reappear in the messages that
// the tests expect.
std::vector<std::string> check_sprite_of(TestWorld& w, const std::string& kind, const std::string& sprite) {
  w.add_scene("Pictures", R"({"objects": [{"id": "a", "components": [{"type": ")" + kind + R"(", "sprite": ")" +
                              sprite + R"("}]}]})");
  return engine::check_scene(w.project(), w.engine().registry(), "Pictures");
}

TEST(SpriteCheck, EachPictureThatCannotBeDrawnIsNamed) {
  struct Case {
    std::string file;   // under sprites/, empty for none
    std::string bytes;
    std::string sprite;
    std::string says;   // empty: sound
  };
  // The length is given because the second byte is zero and would otherwise end the string after
  // one byte. The bytes contain "<svg", so a checker that merely searched for that text would
  // accept them.
  const std::string random_bytes("\x9f\x00\x13\xfe<svg\x01\x02", 10);
  // Each row is independent, and `says` need only be part of the message. The <html> row holds a
  // valid <svg> inside another root, which must not count. The PNG strings carry an explicit
  // length of 24 since they contain zeros: 8 bytes of signature, 8 of chunk length and type, then
  // 4 each for width and height.
  const Case cases[] = {
      {"", "", "ghost", "no sprite 'ghost' (neither "},
      {"", "", "../outside", "no sprite '../outside'"},
      {"bad.svg", random_bytes, "bad", "sprites/bad.svg: not an SVG image (its first element is not <svg>)"},
      {"bad.svg", "a car, drawn in words", "bad", "sprites/bad.svg: not an SVG image"},
      {"bad.svg", "<html><svg width='3' height='3'/></html>", "bad", "sprites/bad.svg: not an SVG image"},
      {"bad.svg", "", "bad", "sprites/bad.svg: not an SVG image"},
      {"bad.svg", R"(<svg width="0" height="0"></svg>)", "bad", "sprites/bad.svg: width 0 is not above 0"},
      {"bad.svg", R"(<svg width="10px" height="-5"></svg>)", "bad", "sprites/bad.svg: height -5 is not above 0"},
      {"bad.svg", R"(<svg viewBox="0 0 0 0"></svg>)", "bad", "sprites/bad.svg: viewBox '0 0 0 0' has no size above 0"},
      {"bad.svg", R"(<svg viewBox="0 0 10"></svg>)", "bad", "viewBox '0 0 10' is not four numbers"},
      {"bad.svg", R"(<svg width="10" height="10")", "bad", "sprites/bad.svg: the <svg> element is not closed"},
      {"bad.svg", R"(<svg width=10 height="10"></svg>)", "bad", "attribute 'width' of <svg> is not quoted"},
      {"bad.svg", "<!-- a comment that never ends", "bad", "a comment is not closed"},
      {"bad.png", random_bytes, "bad", "sprites/bad.png: not a PNG image"},
      {"bad.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x10", 24), "bad",
       "sprites/bad.png: the image is 0 pixels wide or high"},
      {"ok.svg", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- art -->\n<!DOCTYPE svg [<!ENTITY a \"b\">]>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" viewBox=\"0,0,20,10\"><rect/></svg>",
       "ok", ""},
      {"cars/ok.svg", "<svg\n  width='20' height='10.5'/>", "cars/ok", ""},
      {"ok.svg", "<svg><circle r='3'/></svg>", "ok", ""},  // sized by its drawing
      {"ok.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03", 24), "ok", ""},
  };
  for (const auto& c : cases) {
    // A new world for each row keeps one row's bad.svg from being found beside the next row's
    // bad.png.
    TestWorld w;
    if (!c.file.empty()) write(w.project().assets_dir / "sprites" / c.file, c.bytes);
    const auto problems = check_sprite_of(w, "SpriteRenderer", c.sprite);
    if (c.says.empty()) {
      EXPECT_TRUE(problems.empty()) << c.file << ": " << (problems.empty() ? "" : problems[0]);
      continue;
    }
    // One bad picture must give one problem, not a chain of follow-up errors. The assertion also
    // guards the reads of problems[0]; when it fails, it leaves the whole test and the later rows
    // do not run.
    ASSERT_EQ(problems.size(), 1u) << c.file << " " << c.bytes;
    EXPECT_THAT(problems[0], HasSubstr("scenes/Pictures.json: object 'a': SpriteRenderer.sprite: ")) << problems[0];
    EXPECT_THAT(problems[0], HasSubstr(c.says)) << problems[0];
  }
}

TEST(SpriteCheck, EveryKindThatShowsASpriteIsChecked) {
  for (const char* kind : {"SpriteRenderer", "UiImage", "SpriteMask", "ParticleEmitter", "UiButton"}) {
    TestWorld w;
    const auto problems = check_sprite_of(w, kind, "ghost");
    bool named = false;
    for (const auto& p : problems) named = named || p.find(std::string(kind) + ".sprite: no sprite 'ghost'") != std::string::npos;
    EXPECT_TRUE(named) << kind;
    // A sprite renderer or a mask without a sprite draws nothing; an image
    // fills its rectangle with its colour, a button too, an emitter draws dots.
    const bool draws_without = std::string(kind) != "SpriteRenderer" && std::string(kind) != "SpriteMask";
    bool empty_named = false;
    for (const auto& p : check_sprite_of(w, kind, "")) {
      empty_named = empty_named || p.find(std::string(kind) + ".sprite: names no sprite: nothing would be drawn") !=
                                       std::string::npos;
    }
    EXPECT_EQ(empty_named, !draws_without) << kind;
  }
}

}  // namespace
}  // namespace taxi_test
