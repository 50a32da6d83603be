/*
 * Brings each visible car to its own standing height with a bouncing tween. Every frame compares
 * the heights afresh, so nothing has to tell it about a page turn. The tween ids in landing_
 * follow the order of cars and heights.
 */
#include "scenes/stage_landing.h"

#include <cmath>

#include "platform/object/scene_object.h"

namespace {
constexpr float kDropSeconds = 0.45f;
constexpr float kStanding = 1e-3f;  // world units from its height that count as standing there
}  // namespace

void StageLanding::describe(engine::TypeBuilder<StageLanding>& t) {
  t.field("cars", &StageLanding::cars);
  t.field("heights", &StageLanding::heights);
  t.require([](const StageLanding& s, engine::CheckReport& r) {
    if (s.heights.size() != s.cars.size()) {
      r.fail("heights", "needs one height per car (" + std::to_string(s.cars.size()) + "), has " +
                            std::to_string(s.heights.size()));
    }
  });
}

void StageLanding::on_frame() {
  auto& tweens = engine::tweens(engine());
  landing_.resize(cars.size(), 0);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    engine::SceneObject& car = cars.at(i);
    // A car still dropping is left alone; otherwise each frame on the way would start another
    // tween.
    if (!car.is_active_in_hierarchy() || tweens.is_running(landing_[i])) continue;
    const float height = heights.at(i);
    const engine::Vec3 p = car.world_position();
    if (std::fabs(p.y - height) <= kStanding) continue;
    engine::TweenSettings s;
    s.duration = kDropSeconds;
    s.ease = engine::Ease::EaseOutBounce;
    // Moves y alone, so x and z stay as they are.
    landing_[i] = tweens.move_to(car, {p.x, height, p.z}, engine::Axes{false, true, false}, engine::Space::World, s);
  }
}
