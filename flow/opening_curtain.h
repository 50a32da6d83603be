#pragma once
// The other half of the leave curtain: a scene that a curtain leads into
// starts under the same cover, which shrinks into the middle over `time`
// seconds from the scene's first frame, so the child sees one motion from the
// tap to the new scene and never a hard cut. With calm motion on it stays
// still and fades out over `calm_time` instead. The cover's images let every
// press through (UiImage `presses`), so it never holds up a tap, and it is
// gone when it has opened. It logs nothing and draws nothing at random.

#include <vector>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {
class UiImage;
}

class OpeningCurtain : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<OpeningCurtain>& t);

  float time = 0.4f;
  float calm_time = 0.6f;

  void on_created() override;
  void on_frame() override;

 private:
  double started_ = 0.0;  // when the scene was loaded
  bool calm_ = false;      // taken once, as pulses take it when they first show
  std::vector<engine::UiImage*> images_;
  std::vector<float> alphas_;  // each image's own alpha, faded from
};
