// What the shipped scenes ask of the assets and of a child's hands: every
// sprite and sound they name exists and loads; every button and tool on show
// is big enough to tap, clear of the screen's bottom edge and not hidden
// behind something drawn in front of it (the grown-ups' controls exempt; those
// with an AdultGate smaller than a child's, yet big enough for a finger); every button
// and tool answers a touch with a sound or a motion of its own.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <set>

#include "flow/adult_gate.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/scale_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_assets.h"
#include "platform/render/sprite_mask.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scenes/glide_scale_helper.h"
#include "scenes/racing_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

constexpr float kMinTapPixels = 140.0f;
// A parent control (an AdultGate on its object) is not one of the child's
// bright play buttons: smaller than those, but still a finger's width.
constexpr float kMinParentPixels = 96.0f;
constexpr float kBottomMarginPixels = 100.0f;
// What may lie over a target's edge (its neighbour's outline, a shadow).
constexpr float kMostCovered = 0.02f;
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
    const auto file = engine::AudioSystem::clip_path(kAssets, clip);
    if (file.extension() == ".ogg") {
      OggVorbis_File ogg;
      ASSERT_EQ(ov_fopen(file.c_str(), &ogg), 0) << "sound '" << clip << "' is not Ogg Vorbis";
      EXPECT_GT(ov_pcm_total(&ogg, -1), 0) << clip;
      ov_clear(&ogg);
      continue;
    }
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    EXPECT_NE(SDL_LoadWAV(file.c_str(), &format, &buf, &len), nullptr) << "sound '" << clip << "': " << SDL_GetError();
    EXPECT_GT(len, 0u) << clip;
    SDL_FreeWAV(buf);
  }
}

bool has_actions(const engine::UiButton& b) {
  return !b.on_click.empty() || !b.on_press.empty() || !b.on_release.empty();
}

TEST_P(ShippedAssets, WhatIsOnShowIsBigEnoughClearOfTheBottomEdgeAndUncovered) {
  MenusRun run(dir.path() / "settings.db");
  run.start(GetParam());
  run.seconds(kSettleSeconds);
  CoverCheck covers;
  for (const TouchTarget& t : touch_targets(run.engine())) {
    const Covers over = t.in_sight ? covers.covers(run.engine(), t) : Covers{};
    if (over.hidden()) continue;
    const engine::SceneObject& o = *t.object;
    const PixelRect& r = t.rect;
    const float side = std::min(r.width, r.height);
    if (o.has<AdultGate>()) {
      EXPECT_GE(side, kMinParentPixels - 0.5f)
          << "parent control '" << o.name() << "' in " << GetParam() << " is " << r.width << " x " << r.height << " px";
      EXPECT_LT(std::max(r.width, r.height), kMinTapPixels)
          << "parent control '" << o.name() << "' in " << GetParam() << " is as big as a child's button";
    } else if (t.parent_reason.empty()) {
      EXPECT_GE(side, kMinTapPixels - 0.5f)
          << "'" << o.name() << "' in " << GetParam() << " is " << r.width << " x " << r.height << " px";
    }
    if (!t.in_sight) continue;
    if (t.parent_reason.empty()) {
      EXPECT_GE(t.in_view.bottom, kBottomMarginPixels - 0.5f)
          << "'" << o.name() << "' in " << GetParam() << " reaches " << t.in_view.bottom << " px from the bottom";
    }
    for (const Cover& c : over.items) {
      EXPECT_LE(c.drawn, kMostCovered) << "'" << c.item->name() << "' is drawn over " << 100 * c.drawn << " % of '"
                                       << o.name() << "' in " << GetParam();
      EXPECT_LE(c.taken, kMostCovered) << "'" << c.item->name() << "' takes the presses on " << 100 * c.taken
                                       << " % of '" << o.name() << "' in " << GetParam();
      EXPECT_LE(c.under, kMostCovered) << "'" << o.name() << "' in " << GetParam() << " lies over "
                                       << 100 * c.under << " % of '" << c.item->name() << "'";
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
