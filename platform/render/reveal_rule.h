#pragma once
// When a new scene is first shown: at once when its pictures are made as
// they are asked for; else when everything its frame draws is ready, or
// after `reveal_wait` seconds at the latest (until then the previous picture
// stays up). Decided once a frame, when first asked. The window's painter
// keeps it (platform/sdl/scene_reveal.h); times are seconds on any steady clock.

#include <cstddef>
#include <optional>

namespace engine {

class RevealRule {
 public:
  explicit RevealRule(double reveal_wait) : reveal_wait_(reveal_wait) {}

  // A scene loaded at `now`; `pictures_come_later` when its rasters arrive
  // frames after they are asked for (made in the background).
  void scene_loaded(bool pictures_come_later, double now) {
    began_ = pictures_come_later ? std::optional<double>(now) : std::nullopt;
  }
  // The scene is not shown yet.
  bool waiting() const { return began_.has_value(); }
  // Whether this frame's picture may be shown, with `unready` of its
  // drawings still waiting for their pictures: the first answer in a frame holds.
  bool may_show(std::size_t unready, double now) {
    if (decided_) return show_;
    decided_ = true;
    show_ = true;
    if (!began_) return show_;
    show_ = unready == 0 || now - *began_ >= reveal_wait_;
    if (show_) began_.reset();
    return show_;
  }
  // The frame is over: the next one is decided afresh.
  void next_frame() { decided_ = false; }

 private:
  double reveal_wait_;
  std::optional<double> began_;  // when the scene waiting to be shown loaded
  bool decided_ = false;         // may_show was asked in this frame
  bool show_ = true;             // and its answer
};

}  // namespace engine
