#pragma once
// At the goodbye the trip is finished: its sticker (the taxi, the customer,
// the map's place, the weather) goes into the album at once, so a game
// killed after this moment still keeps it.

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

class StickerEarned : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<StickerEarned>& t);

  void on_created() override;
};
