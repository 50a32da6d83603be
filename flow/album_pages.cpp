/*
 * Shows the kept stickers one page at a time in a fixed set of slots that are refilled at each
 * turn. The first frame reads the stickers into shown_ and draws page 0; after that the arrows'
 * actions and a sideways swipe both go through turn, which moves page_ and has show_page rewrite
 * every slot. Pictures and sounds are looked up from the sticker's stored numbers, so the lists'
 * order matters.
 */
#include "flow/album_pages.h"

#include <algorithm>

#include "flow/sticker_book.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/chosen_taxi.h"
#include "scenes/customer_cast.h"

void AlbumPages::describe(engine::TypeBuilder<AlbumPages>& t) {
  t.field("listofframe", &AlbumPages::listofframe);
  t.field("listofplacepic", &AlbumPages::listofplacepic);
  t.field("listoftaxipic", &AlbumPages::listoftaxipic);
  t.field("listofcustomerpic", &AlbumPages::listofcustomerpic);
  t.field("listofplace", &AlbumPages::listofplace);
  t.field("listofcustomer", &AlbumPages::listofcustomer);
  t.field("listofgreeting", &AlbumPages::listofgreeting);
  t.field("listofweatherpic", &AlbumPages::listofweatherpic);
  t.field("listofweather", &AlbumPages::listofweather);
  t.field("empty_sound", &AlbumPages::empty_sound);
  t.field("previous", &AlbumPages::previous);
  t.field("next", &AlbumPages::next);
  t.field("turn_sound", &AlbumPages::turn_sound);
  t.field("swipe", &AlbumPages::swipe);
  t.action("next_page", &AlbumPages::next_page);
  t.action("previous_page", &AlbumPages::previous_page);
  t.require_set(&AlbumPages::previous);
  t.require_set(&AlbumPages::next);
  const auto per_page = static_cast<std::size_t>(flow::kStickersPerPage);
  t.require_min_size(&AlbumPages::listofframe, per_page);
  t.require_min_size(&AlbumPages::listofplacepic, per_page);
  t.require_min_size(&AlbumPages::listoftaxipic, per_page);
  t.require_min_size(&AlbumPages::listofcustomerpic, per_page);
  // Seven because show_page reads entry place + 1: place -1 takes the first picture and place 5
  // the last.
  t.require_min_size(&AlbumPages::listofplace, 7);
  t.require_min_size(&AlbumPages::listofcustomer, 3);
  t.require_min_size(&AlbumPages::listofgreeting, 3);
  t.require_each_has<engine::AudioSource>(&AlbumPages::listofframe);
  t.require_each_has<engine::SpriteRenderer>(&AlbumPages::listofplacepic);
  t.require_each_has<ChosenTaxi>(&AlbumPages::listoftaxipic);
  t.require_each_has<engine::SpriteRenderer>(&AlbumPages::listofcustomerpic);
  t.require_each_has<engine::SpriteRenderer>(&AlbumPages::listofweatherpic);
  // Badges are optional as a whole: an empty list passes, but once one is set there must be one
  // for each frame and a picture for each of the four weathers.
  t.require([per_page](const AlbumPages& c, engine::CheckReport& r) {
    if (c.listofweatherpic.empty()) return;  // an album without the badges
    if (c.listofweatherpic.size() < per_page) {
      r.fail("listofweatherpic", "needs a badge per frame (8), has " + std::to_string(c.listofweatherpic.size()));
    }
    if (c.listofweather.size() < 4) {
      r.fail("listofweather", "needs a picture per weather (4), has " + std::to_string(c.listofweather.size()));
    }
  });
}

// Rounds up, so a part-filled page counts: with eight to a page, 9 stickers give (9 + 7) / 8 = 2.
// An empty album still has one page, which keeps the upper bound in turn from going below 0.
int AlbumPages::pages() const {
  return std::max(1, (stickers_ + flow::kStickersPerPage - 1) / flow::kStickersPerPage);
}

void AlbumPages::on_first_frame() {
  // Read once: the album changes only at a goodbye.
  shown_ = flow::stickers_newest_first(engine().settings());
  stickers_ = static_cast<int>(shown_.size());
  page_ = 0;
  show_page();
}

// Slot k of the page holds sticker page_ * kStickersPerPage + k. With eight to a page and 11
// stickers, slot 2 of the second page shows index 10, and slot 3 would be index 11, so it and the
// slots after it are emptied.
void AlbumPages::show_page() {
  for (int k = 0; k < flow::kStickersPerPage; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const int index = page_ * flow::kStickersPerPage + k;
    const bool filled = index < stickers_;
    listofplacepic.at(slot).set_active(filled);
    listoftaxipic.at(slot).set_active(filled);
    listofcustomerpic.at(slot).set_active(filled);
    engine::SceneObject* badge = slot < listofweatherpic.size() ? &listofweatherpic.at(slot) : nullptr;
    if (badge) badge->set_active(filled);
    auto& sound = listofframe.at(slot).need<engine::AudioSource>();
    if (!filled) {
      // The frame itself stays on, so its clip must be replaced or it would keep the greeting from
      // the page shown before.
      sound.clip = empty_sound;
      continue;
    }
    const flow::Sticker& s = shown_.at(static_cast<std::size_t>(index));
    listofplacepic.at(slot).need<engine::SpriteRenderer>().sprite = listofplace.at(static_cast<std::size_t>(s.place + 1));
    listoftaxipic.at(slot).need<ChosenTaxi>().dress(s.taxi);
    // The sticker keeps its place and customer index: the cast says who that was.
    const scenes::CustomerFigure& figure = scenes::customer_figure(s.place, s.customer);
    listofcustomerpic.at(slot).need<engine::SpriteRenderer>().sprite = scenes::customer_wave(figure);
    sound.clip = std::string(figure.greeting);
    // The cast to an unsigned size turns a negative weather into a huge number, so the one
    // comparison catches it too.
    if (badge) {
      // A weather this album does not know shows as sunny, as every sticker kept before the weather came.
      const auto weather = static_cast<std::size_t>(s.weather) < listofweather.size() ? s.weather : 0;
      badge->need<engine::SpriteRenderer>().sprite = listofweather.at(static_cast<std::size_t>(weather));
    }
  }
  // Each arrow shows only if there is a page on its side; a single page hides both.
  previous->set_active(page_ > 0);
  next->set_active(page_ + 1 < pages());
}

// At either end the clamp gives back the current page, and the call returns without a redraw,
// sound or log line.
void AlbumPages::turn(int by) {
  const int to = std::clamp(page_ + by, 0, pages() - 1);
  if (to == page_) return;
  page_ = to;
  show_page();
  if (turn_sound) turn_sound->play();
  log("album page " + engine::fmt(page_ + 1) + " of " + engine::fmt(pages()));
}

void AlbumPages::next_page() { turn(1); }
void AlbumPages::previous_page() { turn(-1); }

void AlbumPages::on_pointer_pressed() {
  const engine::Vec3 p = engine::pointer(engine()).world_point(engine());
  pressed_at_ = {p.x, p.y};
}

// Only the sideways distance in world units counts. With swipe at 1.5, a press at x = 3 released
// at x = 1 gives -2 and turns forward, while a move of 1 either way does nothing.
void AlbumPages::on_pointer_released() {
  const engine::Vec3 p = engine::pointer(engine()).world_point(engine());
  const float dx = p.x - pressed_at_.x;
  // A finger moving to the left brings the next page, as a book's page turns.
  if (dx <= -swipe) next_page();
  if (dx >= swipe) previous_page();
}
