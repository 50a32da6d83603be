// Texts are rendered once and kept while drawn; one not drawn for a while
// (a scene left behind) goes, and comes back rendered again when drawn.

#include <gtest/gtest.h>

#include "platform/object/log.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"

namespace taxi_test {
namespace {

using engine::sdl::TextCache;

TEST(TextCache, KeepsTextsWhileDrawnAndDropsIdleOnes) {
  engine::sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(target);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  engine::Log log;
  {
    TextCache texts(*renderer, engine::sdl::default_font_file(), log);
    ASSERT_TRUE(texts.render("12", 40, 0).texture);
    ASSERT_TRUE(texts.render("Left behind", 40, 0).texture);
    texts.end_frame();
    for (std::uint64_t f = 0; f < 2 * TextCache::kIdleFrames; ++f) {
      EXPECT_TRUE(texts.render("12", 40, 0).texture);
      texts.end_frame();
    }
    EXPECT_EQ(texts.size(), 1u);  // the coin total drawn every frame stays
    EXPECT_TRUE(texts.render("Left behind", 40, 0).texture);
    EXPECT_EQ(texts.size(), 2u);
  }
  SDL_DestroyRenderer(renderer);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace taxi_test
