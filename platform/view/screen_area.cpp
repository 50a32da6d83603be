/*
 * Fits the reference frame into a pixel size and keeps the resulting area in an engine service,
 * made when the first size is set; until then readers get the plain safe frame.
 */
#include "platform/view/screen_area.h"

#include <algorithm>
#include <memory>

#include "platform/object/engine.h"
#include "platform/view/camera.h"

namespace engine {

ScreenArea screen_area_for(int w, int h) {
  const float fw = static_cast<float>(std::max(w, 1));
  const float fh = static_cast<float>(std::max(h, 1));
  const float scale = std::min(fw / kReferenceWidth, fh / kReferenceHeight);
  // Exactly the frame on its fitted side, so a 16:9 screen shows nothing more.
  const float extra_w = fw / kReferenceWidth > scale ? fw / scale - kReferenceWidth : 0.0f;
  const float extra_h = fh / kReferenceHeight > scale ? fh / scale - kReferenceHeight : 0.0f;
  // The extra is split evenly between opposite sides: 2400 x 1080 gives scale 1 and extra_w 480,
  // so left is -240 and right 2160.
  return {-extra_w * 0.5f, -extra_h * 0.5f, kReferenceWidth + extra_w * 0.5f, kReferenceHeight + extra_h * 0.5f};
}

ScreenArea screen_area(const Engine& engine) {
  const auto* shape = engine.service<ScreenShape>();
  return shape ? shape->area() : ScreenArea{};
}

void set_screen_size(Engine& engine, int w, int h) {
  ScreenShape* shape = engine.service<ScreenShape>();
  if (!shape) shape = &engine.add_service(std::make_unique<ScreenShape>());
  shape->set_area(screen_area_for(w, h));
}

}  // namespace engine
