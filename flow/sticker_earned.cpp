#include "flow/sticker_earned.h"

#include "flow/place_choice.h"
#include "flow/sticker_book.h"
#include "platform/object/engine.h"
#include "scenes/chosen_taxi.h"
#include "scenes/racing_scene.h"
#include "scenes/trip_look.h"

void StickerEarned::describe(engine::TypeBuilder<StickerEarned>&) {}

void StickerEarned::on_created() {
  flow::Sticker s;
  s.taxi = ChosenTaxi::shown_car();
  s.customer = RacingScene::charvalue >= 0 && RacingScene::charvalue <= 2 ? RacingScene::charvalue : 0;
  s.place = PlaceChoice::chosen >= 0 && PlaceChoice::chosen <= 5 ? PlaceChoice::chosen : -1;
  s.weather = TripLook::current();  // 0 sunny, as every sticker kept before the weather came
  if (!flow::add_sticker(engine().settings(), s)) log("album full: the sticker is not kept");
  // The next trip records its own place, or none when it starts without the map.
  PlaceChoice::chosen = -1;
}
