// What the shipped scenes ask of the assets and of a child's hands: every
// sprite and sound they name exists and loads; every button and tool on show
// is big enough to tap and clear of the screen's bottom edge (the grown-ups'
// controls smaller than a child's, yet big enough for a finger); every button
// and tool answers a touch with a sound or a motion of its own.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "flow/adult_gate.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/scale_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_assets.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/glide_scale_helper.h"
#include "scenes/racing_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr float kMinTapPixels = 140.0f;
// A parent control (an AdultGate on its object) is not one of the child's
// bright play buttons: smaller than those, but still a finger's width.
constexpr float kMinParentPixels = 96.0f;
constexpr float kBottomMarginPixels = 60.0f;
// Long enough for every scene's opening moves and glide-ins.
constexpr double kSettleSeconds = 6.0;

const std::filesystem::path kAssets = std::filesystem::path(TAXI_SOURCE_DIR) / "assets";

std::vector<std::string> shipped_scenes() { return engine::Project::load(kAssets).scenes; }

struct Named {
  std::set<std::string> sprites, sounds;
};

// Every sprite and sound the scene's components name, shown yet or not.
Named names_in(engine::Engine& e) {
  Named n;
  auto sprite = [&](const std::string& s) {
    if (!s.empty()) n.sprites.insert(s);
  };
  for (const auto& o : e.objects()) {
    for (const auto* r : o->get_all<engine::SpriteRenderer>()) sprite(r->sprite);
    for (const auto* r : o->get_all<engine::UiImage>()) sprite(r->sprite);
    for (const auto* r : o->get_all<engine::SpriteMask>()) sprite(r->sprite);
    for (const auto* r : o->get_all<engine::ParticleEmitter>()) sprite(r->sprite);
    for (const auto* b : o->get_all<engine::UiButton>()) {
      sprite(b->sprite);
      if (!b->click_sound.empty()) n.sounds.insert(b->click_sound);
    }
    for (const auto* r : o->get_all<RacingScene>()) {
      for (const auto* list : {&r->listofbody, &r->listoftyre0, &r->listoftyre1}) {
        for (const auto& s : *list) sprite(s);
      }
    }
    for (const auto* a : o->get_all<engine::AudioSource>()) {
      if (!a->clip.empty()) n.sounds.insert(a->clip);
    }
  }
  return n;
}

class ShippedAssets : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
  TempDir dir;
};

TEST_P(ShippedAssets, EverySpriteAndSoundExistsAndLoads) {
  MenusRun run(dir.path() / "settings.db");
  run.start(GetParam());
  const Named named = names_in(run.engine());
  EXPECT_FALSE(named.sprites.empty());
  const auto* sprites = run.engine().service<engine::SpriteAssets>();
  ASSERT_NE(sprites, nullptr);
  for (const std::string& s : named.sprites) {
    EXPECT_NE(sprites->find(s), nullptr) << "sprite '" << s << "' is not in the manifest";
    const auto svg = kAssets / "sprites" / (s + ".svg");
    const auto png = kAssets / "sprites" / (s + ".png");
    const auto file = std::filesystem::exists(svg) ? svg : png;
    SDL_Surface* img = IMG_Load(file.c_str());
    EXPECT_NE(img, nullptr) << "sprite '" << s << "' does not load: " << IMG_GetError();
    if (img) {
      EXPECT_GT(img->w, 0);
      SDL_FreeSurface(img);
    }
  }
  for (const std::string& clip : named.sounds) {
    const auto file = kAssets / "sounds" / (clip + ".wav");
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    EXPECT_NE(SDL_LoadWAV(file.c_str(), &format, &buf, &len), nullptr) << "sound '" << clip << "': " << SDL_GetError();
    EXPECT_GT(len, 0u) << clip;
    SDL_FreeWAV(buf);
  }
}

// The reference-pixel rectangle of world bounds.
struct PixelRect {
  float left, bottom, width, height;
};
PixelRect on_screen(const engine::Camera& cam, engine::Vec2 min, engine::Vec2 max) {
  const engine::Vec3 a = cam.world_to_screen({min.x, min.y, 0});
  const engine::Vec3 b = cam.world_to_screen({max.x, max.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool has_actions(const engine::UiButton& b) {
  return !b.on_click.empty() || !b.on_press.empty() || !b.on_release.empty();
}

TEST_P(ShippedAssets, WhatIsOnShowIsBigEnoughAndClearOfTheBottomEdge) {
  MenusRun run(dir.path() / "settings.db");
  run.start(GetParam());
  run.seconds(kSettleSeconds);
  const engine::Camera* cam = engine::Camera::main(run.engine());
  ASSERT_NE(cam, nullptr);
  auto check = [&](const engine::SceneObject& o, const PixelRect& r) {
    const float side = std::min(r.width, r.height);
    if (o.has<AdultGate>()) {
      EXPECT_GE(side, kMinParentPixels - 0.5f)
          << "parent control '" << o.name() << "' in " << GetParam() << " is " << r.width << " x " << r.height << " px";
      EXPECT_LT(std::max(r.width, r.height), kMinTapPixels)
          << "parent control '" << o.name() << "' in " << GetParam() << " is as big as a child's button";
    } else {
      EXPECT_GE(side, kMinTapPixels - 0.5f)
          << "'" << o.name() << "' in " << GetParam() << " is " << r.width << " x " << r.height << " px";
    }
    // An entry of a scroll view is on show (and takes presses) only inside the view.
    float bottom = r.bottom;
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) {
      const auto* view_rect = p->get<engine::UiRect>();
      if (!p->has<engine::ScrollView>() || !view_rect) continue;
      const engine::UiWorldRect v = engine::ui_world_rect(*view_rect);
      const PixelRect view = on_screen(*cam, v.min, v.max);
      if (r.bottom + r.height <= view.bottom || r.bottom >= view.bottom + view.height) return;  // out of sight
      bottom = std::max(bottom, view.bottom);
    }
    EXPECT_GE(bottom, kBottomMarginPixels - 0.5f) << "'" << o.name() << "' in " << GetParam() << " reaches "
                                                  << bottom << " px from the bottom";
  };
  for (const auto& o : run.engine().objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    const auto* b = o->get<engine::UiButton>();
    const auto* rect = o->get<engine::UiRect>();
    if (b && b->is_live() && rect && has_actions(*b)) {
      const engine::UiWorldRect w = engine::ui_world_rect(*rect);
      check(*o, on_screen(*cam, w.min, w.max));
    }
    const auto* box = o->get<engine::BoxCollider>();
    const bool tool = (o->get<Drag>() && o->get<Drag>()->is_live()) ||
                      (o->get<DragScript2>() && o->get<DragScript2>()->is_live());
    if (tool && box && box->is_live()) {
      const engine::Vec3 c = o->world_position();
      const engine::Vec3 s = o->world_scale();
      const engine::Vec2 half{std::abs(box->size.x * s.x) / 2, std::abs(box->size.y * s.y) / 2};
      const engine::Vec2 mid{c.x + box->center.x * s.x, c.y + box->center.y * s.y};
      check(*o, on_screen(*cam, {mid.x - half.x, mid.y - half.y}, {mid.x + half.x, mid.y + half.y}));
    }
  }
}

// A sound or a motion of the object's own: a pulse, a glide, an animation.
bool moves_by_itself(const engine::SceneObject& o) {
  return o.has<Scale_script>() || o.has<GlideScaleHelper>() || o.has<engine::AnimController>();
}

TEST_P(ShippedAssets, EveryButtonAndToolAnswersWithASoundOrAMotion) {
  MenusRun run(dir.path() / "settings.db");
  run.start(GetParam());
  for (const auto& o : run.engine().objects()) {
    if (const auto* b = o->get<engine::UiButton>(); b && has_actions(*b)) {
      EXPECT_TRUE(!b->click_sound.empty() || moves_by_itself(*o))
          << "button '" << o->name() << "' in " << GetParam() << " has no sound or motion of its own";
    }
    if (const auto* d = o->get<Drag>()) {
      EXPECT_TRUE(!d->listofaudio.empty() || !d->listofaudio_false.empty() || !d->listofparticle.empty() ||
                  !d->listofanimefun.empty() || moves_by_itself(*o))
          << "tool '" << o->name() << "' in " << GetParam() << " has no sound or motion of its own";
    }
    if (const auto* d = o->get<DragScript2>()) {
      EXPECT_TRUE(!d->listofaudio_false.empty() || !d->listofparticle_false.empty() || !d->listofanimefun.empty() ||
                  moves_by_itself(*o))
          << "tool '" << o->name() << "' in " << GetParam() << " has no sound or motion of its own";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ShippedAssets, ::testing::ValuesIn(shipped_scenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace taxi_test
