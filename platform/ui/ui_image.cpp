#include "platform/ui/ui_image.h"

#include <cmath>

namespace engine {

void UiImage::describe(TypeBuilder<UiImage>& t) {
  t.field("sprite", &UiImage::sprite);
  t.field("color", &UiImage::color);
  t.enum_field("fill_method", &UiImage::fill_method,
               {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial", 3}});
  t.field("fill_amount", &UiImage::fill_amount_);
}

void UiImage::set_fill_amount(float v) {
  if (std::isnan(v)) return;
  fill_amount_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace engine
