#pragma once
// One sticker's place on an album page: a press plays what its clip is set
// to (the customer's greeting on a sticker, a soft pop on an empty frame). A
// finger that swipes from a sticker turns the album's page all the same.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"

class AlbumPages;

class AlbumSticker : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<AlbumSticker>& t);

  engine::Ref<AlbumPages> album;

  void on_pointer_pressed() override;
  void on_pointer_released() override;
};
