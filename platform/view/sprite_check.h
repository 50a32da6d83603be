#pragma once
// Whether a sprite name has a picture the window can draw, found without the
// window: the checker runs headless, and the engine layer has no SDL. A PNG's
// header and an SVG's root element give the picture's size; the rest of the
// file is left to the image library when the sprite is first drawn.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object/check_report.h"
#include "platform/object/component.h"
#include "platform/object/engine.h"
#include "platform/object/type_builder.h"

namespace engine {

struct SpritePicture {
  std::filesystem::path file;
  bool svg = false;
};

// The picture of a sprite name under `dir` ("cars/taxi" is cars/taxi.svg, else
// cars/taxi.png); nothing for an empty name, a missing file, or a name that
// reaches outside `dir`.
std::optional<SpritePicture> find_sprite_picture(const std::filesystem::path& dir, const std::string& name);

// Why an SVG's text cannot be drawn (no <svg> root element, no size above 0),
// or nothing when it can.
std::optional<std::string> svg_problem(std::string_view text);

// Why the sprite `name` of the project in `assets_dir` cannot be drawn, naming
// the file, or nothing when it can.
std::optional<std::string> sprite_problem(const std::filesystem::path& assets_dir, const std::string& name);

// Whether a kind draws without a sprite: a UI image fills its rectangle with
// its colour, an emitter draws dots; a sprite renderer or mask shows nothing.
enum class EmptySprite { allowed, refused };

// The checker's requirement that a kind's sprite field names a drawable sprite.
template <class T, class B>
void require_sprite(TypeBuilder<T>& t, std::string B::*field, const char* field_name,
                    EmptySprite empty = EmptySprite::allowed) {
  t.require([field, field_name, empty](const T& c, CheckReport& r) {
    const std::string& name = c.*field;
    if (name.empty()) {
      if (empty == EmptySprite::refused) r.fail(field_name, "names no sprite: nothing would be drawn");
      return;
    }
    if (auto problem = sprite_problem(c.engine().project().assets_dir, name)) r.fail(field_name, *problem);
  });
}

}  // namespace engine
