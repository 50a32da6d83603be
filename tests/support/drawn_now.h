#pragma once
// What the frame list draws for the world as it is now, built apart from the
// engine's own list (headless, sprite sizes from the manifest), and the name
// of the picture each item shows: tests look at what the child would see.

#include <string_view>
#include <vector>

#include "platform/render/frame_list.h"

namespace taxi_test {

class DrawnNow {
 public:
  explicit DrawnNow(engine::Engine& e);
  const std::vector<engine::DrawItem>& items() const { return *items_; }

 private:
  engine::ManifestShapes shapes_;
  engine::FrameList list_;
  const std::vector<engine::DrawItem>* items_ = nullptr;
};

// The sprite an item shows; empty for a plain rectangle, a text or dots.
std::string_view shown_picture(const engine::DrawItem& item);

}  // namespace taxi_test
