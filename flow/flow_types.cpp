/*
 * Ties each component class of this folder to the name it is registered under. The include list
 * and the calls below go together: a class needs its header here and one add call, and a new
 * component needs both.
 */
#include "flow/flow_types.h"

#include "flow/adult_check.h"
#include "flow/adult_gate.h"
#include "flow/album_pages.h"
#include "flow/album_sticker.h"
#include "flow/back_key.h"
#include "flow/black_banner_controller.h"
#include "flow/card_answer.h"
#include "flow/coin_bar.h"
#include "flow/coin_flight.h"
#include "flow/game_selection.h"
#include "flow/hides_while_shown.h"
#include "flow/home_scene.h"
#include "flow/idle_prompt.h"
#include "flow/loading_manager.h"
#include "flow/loading_script.h"
#include "flow/main_menu.h"
#include "flow/nxtbtn.h"
#include "flow/opening_curtain.h"
#include "flow/parents_corner.h"
#include "flow/persistent_holder.h"
#include "flow/place_choice.h"
#include "flow/policy_control.h"
#include "flow/sound_btn.h"
#include "flow/splash.h"
#include "flow/sticker_earned.h"
#include "flow/wind_down_sleep.h"
#include "platform/object/type_registry.h"

// The names are spelled exactly like the classes, odd capitals included, as in "splash",
// "loadingScript" and "SOUNDBTN". Keep a name as it is when tidying up, because it is a plain
// string and the compiler will not notice a mismatch.
void register_flow_types(engine::TypeRegistry& r) {
  r.add<splash>("splash");
  r.add<PlaceChoice>("PlaceChoice");
  r.add<StickerEarned>("StickerEarned");
  r.add<AlbumSticker>("AlbumSticker");
  r.add<AlbumPages>("AlbumPages");
  r.add<loadingScript>("loadingScript");
  r.add<PolicyControl>("PolicyControl");
  r.add<HidesWhileShown>("HidesWhileShown");
  r.add<CoinFlight>("CoinFlight");
  r.add<OpeningCurtain>("OpeningCurtain");
  r.add<CardAnswer>("CardAnswer");
  r.add<MainMenu>("MainMenu");
  r.add<HomeScene>("HomeScene");
  r.add<SOUNDBTN>("SOUNDBTN");
  r.add<LoadingManager>("LoadingManager");
  r.add<PersistentHolder>("PersistentHolder");
  r.add<BlackBannerController>("BlackBannerController");
  // The scene check in GameSelection::describe compares a button call's component with this same
  // string, so a rename has to change both places.
  r.add<GameSelection>("GameSelection");
  r.add<nxtbtn>("nxtbtn");
  r.add<CoinBar>("CoinBar");
  r.add<AdultCheck>("AdultCheck");
  r.add<AdultGate>("AdultGate");
  r.add<BackKey>("BackKey");
  r.add<IdlePrompt>("IdlePrompt");
  r.add<ParentsCorner>("ParentsCorner");
  r.add<WindDownSleep>("WindDownSleep");
}
