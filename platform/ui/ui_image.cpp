/*
 * Registers the image's scene-data fields with their checks, and clamps the fill amount that code
 * sets.
 */
#include "platform/ui/ui_image.h"

#include <cmath>

#include "platform/object/check_report.h"
#include "platform/object/log.h"
#include "platform/view/sprite_check.h"

namespace engine {

void UiImage::describe(TypeBuilder<UiImage>& t) {
  t.field("sprite", &UiImage::sprite);
  require_sprite(t, &UiImage::sprite, "sprite");
  t.field("color", &UiImage::color);
  t.enum_field("fill_method", &UiImage::fill_method,
               {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial", 3}});
  t.field("fill_amount", &UiImage::fill_amount_);
  t.field("presses", &UiImage::presses);
  // The field holds what the scene wrote, so 1.5 is reported here although fill_amount() would
  // return 1.
  t.require([](const UiImage& c, CheckReport& r) {
    if (c.fill_amount_ < 0.0f || c.fill_amount_ > 1.0f) {
      r.fail("fill_amount", "must lie within 0 and 1, is " + fmt(c.fill_amount_));
    }
  });
}

void UiImage::set_fill_amount(float v) {
  // A NaN fails both comparisons below and would otherwise be stored unchanged.
  if (std::isnan(v)) return;
  fill_amount_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace engine
