/*
 * Plays the sticker's own sound on a press, then hands both press and release on to the album,
 * which so gets the two ends of a swipe begun on a sticker.
 */
#include "flow/album_sticker.h"

#include "flow/album_pages.h"
#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"

void AlbumSticker::describe(engine::TypeBuilder<AlbumSticker>& t) {
  t.field("album", &AlbumSticker::album);
  t.require_set(&AlbumSticker::album);
  t.require_on_own_object<engine::AudioSource>("a sticker");
}

void AlbumSticker::on_pointer_pressed() {
  object().need<engine::AudioSource>().play();
  album->on_pointer_pressed();
}

void AlbumSticker::on_pointer_released() { album->on_pointer_released(); }
