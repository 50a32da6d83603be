/*
 * Lights a row of stars in order as the shared step counter reaches each star's value. The member
 * lit is both the number of lit stars and the index of the next one, and it never goes down, so a
 * falling counter puts no star out.
 */
#include "scenes/step_stars.h"

#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "shared/run_values.h"

namespace {
constexpr float kPopSeconds = 0.4f;
constexpr float kPopScale = 1.8f;  // times its rest scale, at the start of the pop
}  // namespace

void StepStars::describe(engine::TypeBuilder<StepStars>& t) {
  t.field("stars", &StepStars::stars);
  t.field("steps", &StepStars::steps);
  t.field("lit_sprite", &StepStars::lit_sprite);
  t.state("lit", &StepStars::lit);
  t.require([](const StepStars& s, engine::CheckReport& r) {
    if (s.stars.size() != s.steps.size()) {
      r.fail("steps", "needs one value per star (" + std::to_string(s.stars.size()) + "), has " +
                          std::to_string(s.steps.size()));
    }
    if (s.lit_sprite.empty()) r.fail("lit_sprite", "names the lit star's picture");
  });
}

void StepStars::on_frame() {
  const int step = TriggerScriptValues::val;
  const int count = static_cast<int>(stars.size());
  bool any = false;
  // Catches up in one frame: with steps 2, 5, 9 and the counter at 6, two stars light. A star
  // waits for those before it, whatever its own value.
  while (lit < count && step >= steps.at(static_cast<std::size_t>(lit))) {
    engine::SpriteRenderer& star = stars.at(static_cast<std::size_t>(lit));
    star.sprite = lit_sprite;
    engine::SceneObject& o = star.object();
    // The pop starts from a multiple of this scale: 0.5 starts at 0.9.
    const engine::Vec3 rest = o.local_scale();
    engine::TweenSettings s;
    s.duration = kPopSeconds;
    s.ease = engine::Ease::EaseOutBack;
    s.loop = engine::LoopMode::None;
    engine::tweens(engine()).scale_from(o, {rest.x * kPopScale, rest.y * kPopScale}, s);
    ++lit;
    any = true;
  }
  // One sound, however many stars lit this frame.
  if (any) {
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
  }
}
