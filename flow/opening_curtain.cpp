/*
 * Uncovers a new scene. on_created notes the start time, the calm choice and the images with their
 * alphas; on_frame then turns elapsed time into a progress from 0 to 1 that drives either a shrink
 * or a fade, and switches the cover off at 1.
 */
#include "flow/opening_curtain.h"

#include <algorithm>
#include <functional>

#include "flow/parents_settings.h"
#include "platform/object/check_report.h"
#include "platform/object/engine.h"
#include "platform/object/log.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_image.h"

void OpeningCurtain::describe(engine::TypeBuilder<OpeningCurtain>& t) {
  t.field("time", &OpeningCurtain::time);
  t.field("calm_time", &OpeningCurtain::calm_time);
  t.require([](const OpeningCurtain& c, engine::CheckReport& r) {
    // Written as a negation so that NaN fails as well; on_frame divides by this length.
    if (!(c.time > 0.0f)) r.fail("time", "must be above 0, is " + engine::fmt(c.time));
    if (!(c.calm_time > 0.0f)) r.fail("calm_time", "must be above 0, is " + engine::fmt(c.calm_time));
  });
}

// From the scene's loading on, so its very first frame has begun to open.
void OpeningCurtain::on_created() {
  started_ = engine().clock().time();
  calm_ = parents::calm_motion(engine());
  // A std::function, because it calls itself for the children. Both vectors grow together, so
  // index i means the same image in each.
  std::function<void(engine::SceneObject&)> gather = [&](engine::SceneObject& o) {
    if (auto* image = o.get<engine::UiImage>()) {
      images_.push_back(image);
      alphas_.push_back(image->color.a);
    }
    for (engine::SceneObject* child : o.children()) gather(*child);
  };
  gather(object());
}

void OpeningCurtain::on_frame() {
  engine::SceneObject& cover = object();
  const double now = engine().clock().time();
  const float length = calm_ ? calm_time : time;
  const float p = std::clamp(static_cast<float>((now - started_) / length), 0.0f, 1.0f);
  if (p >= 1.0f) {
    cover.set_active(false);
    return;
  }
  if (calm_) {
    // Worked from the stored alpha, not the current one, so the fade does not compound: 0.8 at p
    // 0.25 gives 0.6.
    for (std::size_t i = 0; i < images_.size(); ++i) images_[i]->color.a = alphas_[i] * (1.0f - p);
    return;
  }
  // Slow at first, so the cover the child saw close is seen to open.
  const float s = 1.0f - p * p;
  // Halfway through the time p is 0.5 and the scale still 0.75.
  cover.set_local_scale({s, s, 1.0f});
}
