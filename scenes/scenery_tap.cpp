#include "scenes/scenery_tap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/check_report.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween_system.h"

namespace {

struct MotionKind {
  std::string_view name;
  std::string_view sound;
  float time;  // seconds it lasts unless the data says
};

// Each motion with its own sound (tools/make_sounds.sh) and length.
constexpr MotionKind kMotions[] = {
    {"sway", "rustle", 1.2f},  {"spin", "whirl", 0.9f},   {"drift", "puff", 1.4f},
    {"bounce", "boing", 0.7f}, {"wave", "wave_flap", 1.0f},    {"roll", "rattle", 1.2f},
    {"light", "lamp_twinkle", 1.4f}, {"open", "creak", 1.4f},
};

const MotionKind* kind_of(std::string_view motion) {
  for (const MotionKind& k : kMotions) {
    if (k.name == motion) return &k;
  }
  return nullptr;
}

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

std::string_view SceneryTap::sound_of(std::string_view motion) {
  const MotionKind* k = kind_of(motion);
  return k ? k->sound : std::string_view{};
}

void SceneryTap::describe(engine::TypeBuilder<SceneryTap>& t) {
  t.field("sparkle", &SceneryTap::sparkle);
  t.field("motion", &SceneryTap::motion);
  t.field("look", &SceneryTap::look);
  t.field("shown", &SceneryTap::shown);
  t.field("time", &SceneryTap::time);
  t.field("reach", &SceneryTap::reach);
  t.action("answer", &SceneryTap::answer);
  t.require_on_own_object<engine::AudioSource>("the scenery's sound");
  t.require([](const SceneryTap& s, engine::CheckReport& r) {
    if (s.motion == "sparkle") {
      // The catch-all over the whole picture: its burst is its answer.
      if (!s.sparkle.is_set()) r.fail("sparkle", "must be set");
      if (!s.object().has<engine::BoxCollider>()) r.fail("object", "the scenery's press box needs a BoxCollider on its own object");
      return;
    }
    const MotionKind* k = kind_of(s.motion);
    if (!k) {
      r.fail("motion", "'" + s.motion + "' is no motion (sparkle, sway, spin, drift, bounce, wave, roll, light, open)");
      return;
    }
    if ((s.motion == "light" || s.motion == "open") && !s.shown.is_set()) {
      r.fail("shown", "a '" + s.motion + "' shows a picture of its own (a lit window, an open door): must be set");
    }
    const auto* source = s.object().get<engine::AudioSource>();
    if (source && source->clip != k->sound) {
      r.fail("object", "the AudioSource of a '" + s.motion + "' plays '" + std::string(k->sound) + "', not '" + source->clip + "'");
    }
    if (!(s.time >= 0.0f && s.time <= 5.0f)) r.fail("time", "must lie in [0, 5] seconds (0: the motion's own)");
    if (!(s.reach >= 0.0f && s.reach <= 1000.0f)) r.fail("reach", "must lie in [0, 1000] (world units, or pixels on a canvas)");
    if (s.motion == "roll" && !(s.reach > 0.0f)) r.fail("reach", "a 'roll' lifts about its top edge: the look's half height, above 0");
  });
}

void SceneryTap::on_first_frame() {
  if (shown.is_set()) shown->set_enabled(false);
}

void SceneryTap::on_pointer_pressed() {
  if (sparkle.is_set()) {
    const engine::Vec3 at = engine::pointer(engine()).world_point(engine());
    engine::SceneObject& burst = sparkle->object();
    burst.set_world_position({at.x, at.y, burst.world_position().z});
    sparkle->play();
  }
  if (motion != "sparkle") begin_motion();
  object().need<engine::AudioSource>().play();
}

void SceneryTap::answer() {
  if (motion != "sparkle") begin_motion();
  object().need<engine::AudioSource>().play();
}

void SceneryTap::begin_motion() {
  if (!kind_of(motion)) return;  // the check names the field; the sparkle and the sound still answer
  engine::SceneObject& o = look.is_set() ? *look : object();
  if (!rested_ || !is_moving()) {
    rest_position_ = o.local_position();
    rest_euler_ = o.local_euler();
    rest_scale_ = o.local_scale();
    if (shown.is_set()) shown_rest_ = shown->object().local_position();
    rested_ = true;
  } else {
    come_to_rest();  // a press in the middle starts again from the rest
  }
  started_ = engine().clock().time();
  if (shown.is_set()) shown->set_enabled(true);
  // The first frame after the press already shows the motion begun.
  pose(1.0f / 60.0f / std::max(time > 0.0f ? time : kind_of(motion)->time, 0.01f),
       engine::tweens(engine()).is_calm() ? 0.35f : 1.0f);
}

void SceneryTap::on_frame() {
  if (!is_moving() || !kind_of(motion)) return;
  const float length = time > 0.0f ? time : kind_of(motion)->time;
  const float p = static_cast<float>((engine().clock().time() - started_) / length);
  if (p >= 1.0f) {
    come_to_rest();
    started_ = -1.0;
    if (shown.is_set()) shown->set_enabled(false);
    return;
  }
  pose(std::max(p, 1.0f / 60.0f / length), engine::tweens(engine()).is_calm() ? 0.35f : 1.0f);
}

void SceneryTap::come_to_rest() {
  engine::SceneObject& o = look.is_set() ? *look : object();
  // Only what the motion moved goes back, as in `pose`.
  if (motion == "spin" || motion == "sway" || motion == "wave") o.set_local_euler(rest_euler_);
  if (motion != "sway" && motion != "light" && motion != "open") o.set_local_position(rest_position_);
  if (motion == "drift" || motion == "roll") o.set_local_scale(rest_scale_);
  if (shown.is_set()) {
    shown->object().set_local_position(shown_rest_);
    shown->object().set_local_scale({1.0f, 1.0f, 1.0f});
  }
}

// p: how far through the motion, (0, 1); calm: 1, or smaller for calm motion.
// Each motion sets only what it moves, so a squish or a pulse of the same
// picture goes on beside it.
void SceneryTap::pose(float p, float calm) {
  engine::SceneObject& o = look.is_set() ? *look : object();
  const float fade = 1.0f - p;
  const auto turn = [&](float degrees) {
    engine::Vec3 e = rest_euler_;
    e.z += degrees;
    o.set_local_euler(e);
  };
  const auto lift = [&](float height) {
    o.set_local_position({rest_position_.x, rest_position_.y + height * calm, rest_position_.z});
  };
  if (motion == "spin") {
    // Once round with a little jump, slowing as it ends; a quarter turn when calm.
    const float e = 1.0f - fade * fade;
    turn(p > 0.98f ? 0.0f : -(calm < 1.0f ? 90.0f : 360.0f) * e);
    lift((reach > 0.0f ? reach : 0.15f) * std::sin(kPi * p));
  } else if (motion == "sway") {
    turn(7.0f * calm * std::sin(2.0f * kPi * 2.0f * p) * fade);
  } else if (motion == "wave") {
    // Swings to and fro, lifting at each swing's end.
    const float swing = std::sin(2.0f * kPi * 3.0f * p);
    turn(14.0f * calm * swing * fade);
    lift((reach > 0.0f ? reach : 0.08f) * std::fabs(swing) * fade);
  } else if (motion == "drift") {
    const float way = reach > 0.0f ? reach : 0.6f;
    const float puff = 1.0f + 0.14f * calm * std::sin(kPi * std::min(1.0f, p * 3.0f));
    o.set_local_position({rest_position_.x + way * calm * std::sin(kPi * p), rest_position_.y, rest_position_.z});
    o.set_local_scale({rest_scale_.x * puff, rest_scale_.y * puff, rest_scale_.z});
  } else if (motion == "bounce") {
    const float height = reach > 0.0f ? reach : 0.4f;
    const float hop = std::fabs(std::sin(2.0f * kPi * p)) * fade + 0.05f * fade;
    o.set_local_position({rest_position_.x, rest_position_.y + height * calm * hop, rest_position_.z});
  } else if (motion == "roll") {
    // Rolls up by a fifth of its height about its top edge (`reach` above
    // its middle), and back down.
    const float up = 0.2f * calm * std::sin(kPi * p);
    o.set_local_scale({rest_scale_.x, rest_scale_.y * (1.0f - up), rest_scale_.z});
    o.set_local_position({rest_position_.x, rest_position_.y + reach * up, rest_position_.z});
  } else if ((motion == "light" || motion == "open") && shown.is_set() && calm >= 1.0f) {
    // The lit window or open door pops in, then stays until the end.
    const float pop = 1.0f + 0.15f * std::max(0.0f, 1.0f - p * 6.0f);
    shown->object().set_local_scale({pop, pop, 1.0f});
  }
  if (shown.is_set() && motion == "sway") {
    // The leaf falls from the tree while it sways.
    engine::Vec3 leaf = shown_rest_;
    leaf.y -= 2.2f * p;
    leaf.x += 0.35f * calm * std::sin(2.0f * kPi * 1.5f * p);
    shown->object().set_local_position(leaf);
  }
}
